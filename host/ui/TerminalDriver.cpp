#include "host/ui/TerminalDriver.h"

#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiText.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/LineEditor.h"
#include "host/ui/ScriptSyntax.h"

#include <algorithm>

namespace cad {

namespace {

// F1 has no help for a dialog or a box: the line asks again, with what was
// typed before it.
std::optional<std::wstring> readTerminalLine(const std::wstring& prompt)
{
    for (;;) {
        auto line = LineEditor::standard().readLine(prompt);
        if (line != std::wstring(1, LineEditor::kHelp))
            return line;
    }
}

// A button of the box as the person names it: "ok", or as a script answers
// it, "press ok" or "[message] press ok"; 0 for anything else.
int typedButton(const std::wstring& typed)
{
    std::wstring text = typed;
    if (const auto b = ScriptSyntax::bracket(ScriptLine{text, false, 0}); b && b->tag == L"message")
        text = b->rest;
    const auto words = ScriptSyntax::words(text);
    if (words.size() == 2 && UiText::equalsNoCase(words[0], L"press"))
        return MessageBox::answerOf(words[1]);
    return words.size() == 1 ? MessageBox::answerOf(words[0]) : 0;
}

// Esc or Ctrl+C, as the line editor gives them: what is asked is cancelled.
bool isCancelKey(const std::wstring& typed)
{
    return typed == std::wstring(1, LineEditor::kEscape) || typed == std::wstring(1, LineEditor::kInterrupt);
}

// The button that cancels a box: 取消, else 否, else its default.
int cancelButton(unsigned type)
{
    const auto buttons = MessageBox::buttons(type);
    for (int b : {static_cast<int>(Dialog::kCancel), static_cast<int>(Dialog::kNo)})
        if (std::find(buttons.begin(), buttons.end(), b) != buttons.end())
            return b;
    return MessageBox::defaultButton(type);
}

void describeControls(const Dialog& dialog, int depth, std::wstring& out)
{
    const std::wstring indent(depth * 2, L' ');
    for (const Control* c : dialog.controls()) {
        if (!c->isVisible())
            continue;
        out += indent + L"  " + std::to_wstring(c->id()) + L" " + controlKindName(c->kind()) +
               (c->isEnabled() ? L"" : L" (disabled)") + L": " + c->describe() + L"\n";
    }
    for (const Dialog* page : dialog.children())
        if (page->isVisible()) {
            out += indent + L"  page " + std::to_wstring(page->resourceId()) + L":\n";
            describeControls(*page, depth + 1, out);
        }
}

std::wstring listMenu(const Menu& menu, const std::wstring& prefix)
{
    std::wstring out;
    for (int i = 0; i < menu.itemCount(); ++i) {
        const auto& item = menu.item(i);
        if (item.separator)
            continue;
        const std::wstring path = prefix + Menu::plainText(item.text);
        if (item.popup)
            out += listMenu(*item.popup, path + L">");
        else
            out += L"  " + path + (item.grayed ? L" (grayed)" : L"") + L"\n";
    }
    return out;
}

} // namespace

TerminalDriver::TerminalDriver(Reader reader, Writer writer)
    : reader_(reader ? std::move(reader) : Reader(readTerminalLine)),
      writer_(writer ? std::move(writer) : Writer(printToCommandLine))
{
}

std::wstring TerminalDriver::describe(const Dialog& dialog)
{
    std::wstring out = L"[" + dialog.caption() + L"] (dialog " + std::to_wstring(dialog.resourceId()) + L")\n";
    describeControls(dialog, 0, out);
    return out;
}

std::optional<std::wstring> TerminalDriver::ask(const std::wstring& prompt)
{
    buffered_.reset();
    writer_(L"\n");
    return reader_(prompt);
}

std::optional<ScriptLine> TerminalDriver::peekLine()
{
    if (!buffered_) {
        const auto text = reader_(prompt_);
        if (!text)
            return std::nullopt;
        buffered_ = ScriptLine{UiText::trim(*text), false, 0};
    }
    return buffered_;
}

std::optional<ScriptLine> TerminalDriver::nextLine()
{
    auto line = peekLine();
    buffered_.reset();
    return line;
}

void TerminalDriver::runModal(Dialog& dialog)
{
    writer_(describe(dialog));
    DialogActions actions(*this);
    const std::wstring previousPrompt = prompt_;
    prompt_ = L"dialog " + std::to_wstring(dialog.resourceId()) + L"> ";
    while (!dialog.isEnded()) {
        const auto line = nextLine();
        if (!line) {
            pressDefault(dialog);
            break;
        }
        if (isCancelKey(line->text)) {
            pressCancel(dialog);
            break;
        }
        if (line->text.empty())
            continue;
        if (line->text == L"?") {
            writer_(describe(dialog));
            continue;
        }
        const int handOffs = dialog.editorHandOffs();
        std::wstring error;
        if (!actions.apply(dialog, *line, error))
            writer_(L"  " + error + L"\n");
        else if (dialog.editorHandOffs() == handOffs && !dialog.isEnded())
            writer_(describe(dialog));
    }
    prompt_ = previousPrompt;
}

void TerminalDriver::dialogCreated(Dialog& dialog) { writer_(describe(dialog)); }

void TerminalDriver::frameTitleChanged(const std::wstring& title)
{
    writer_(L"\n[" + title + L"]\n");
    UiDriver::frameTitleChanged(title);
}

int TerminalDriver::messageBox(const std::wstring& text, const std::wstring& caption, unsigned type)
{
    const auto buttons = MessageBox::buttons(type);
    std::wstring choices;
    for (int b : buttons)
        choices += (choices.empty() ? L"" : L"/") + MessageBox::buttonName(b);
    writer_((caption.empty() ? L"" : L"[" + caption + L"] ") + text + L"\n");
    lastBoxUnanswered_ = false;
    for (;;) {
        const auto given = ask(L"(" + choices + L")> ");
        if (!given) {
            lastBoxUnanswered_ = true;
            return MessageBox::defaultButton(type);
        }
        if (isCancelKey(*given))
            return cancelButton(type);
        const std::wstring t = UiText::trim(*given);
        if (t.empty())
            return MessageBox::defaultButton(type);
        const int chosen = typedButton(t);
        if (std::find(buttons.begin(), buttons.end(), chosen) != buttons.end())
            return chosen;
        writer_(L"  not a button of this box: " + t + L"\n");
    }
}

std::optional<std::vector<std::wstring>> TerminalDriver::fileDialog(const FileDialog& dialog)
{
    std::wstring filters;
    for (const auto& f : dialog.filters())
        filters += (filters.empty() ? L"" : L", ") + f.description;
    const auto given = ask(dialog.title() + (filters.empty() ? L"" : L" (" + filters + L")") +
                           (dialog.mode() == FileDialog::Mode::openMultiple ? L", several separated by |" : L"") +
                           L": ");
    if (!given || isCancelKey(*given) || UiText::trim(*given).empty())
        return std::nullopt;
    std::vector<std::wstring> paths;
    for (const auto& p : UiText::split(*given, L'|'))
        if (const std::wstring t = UiText::trim(p); !t.empty())
            paths.push_back(t);
    return paths;
}

std::optional<std::wstring> TerminalDriver::folderDialog(const std::wstring& title, const std::wstring&)
{
    const auto given = ask(title + L": ");
    if (!given || isCancelKey(*given) || UiText::trim(*given).empty())
        return std::nullopt;
    return UiText::trim(*given);
}

std::optional<int> TerminalDriver::colorDialog(int current, bool)
{
    const auto given = ask(L"颜色索引 <" + std::to_wstring(current) + L">: ");
    if (!given || isCancelKey(*given))
        return std::nullopt;
    return UiText::trim(*given).empty() ? current : UiText::toInt(*given, -1);
}

std::optional<std::wstring> TerminalDriver::askMenu(const Menu& menu)
{
    writer_(listMenu(menu, L""));
    const auto given = ask(L"menu> ");
    if (!given || isCancelKey(*given) || UiText::trim(*given).empty())
        return std::nullopt;
    return UiText::trim(*given);
}

} // namespace cad
