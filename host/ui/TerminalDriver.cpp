#include "host/ui/TerminalDriver.h"

#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DockPanel.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiText.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/LineEditor.h"
#include "host/ui/ScriptSyntax.h"

#include <algorithm>
#include <utility>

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

// A button of the box as the person names it: "ok", or as a script presses
// it, "press ok"; 0 for anything else.
int typedButton(const std::wstring& typed)
{
    const auto words = ScriptSyntax::words(typed);
    if (words.size() == 2 && UiText::equalsNoCase(words[0], L"press"))
        return MessageBox::answerOf(words[1]);
    return words.size() == 1 ? MessageBox::answerOf(words[0]) : 0;
}

// Esc or Ctrl+C, as the line editor gives them: what is asked is cancelled.
bool isCancelKey(const std::wstring& typed)
{
    return typed == std::wstring(1, LineEditor::kEscape) || typed == std::wstring(1, LineEditor::kInterrupt);
}

// A file, folder or colour dialog or a menu left without a choice: the
// input ended, Esc or Ctrl+C, an empty line or "*cancel*".
bool choosesNothing(const std::optional<std::wstring>& given)
{
    return !given || isCancelKey(*given) || given->empty() || UiText::equalsNoCase(*given, L"*cancel*");
}

bool isTag(const ScriptSyntax::Bracket& bracket, const wchar_t* tag) { return bracket.tag == tag; }

// A line that is no action at all (a point, a command, an answer meant for
// the editor): the person may not know that the dialog still asks, nor how
// to leave it.
std::wstring whereTheDialogStands(const Dialog& dialog, const ScriptLine& line, bool typedBlock)
{
    const auto words = ScriptSyntax::words(line.text);
    if (!words.empty() && DialogActions::isAction(words.front()))
        return L"";
    const std::wstring still = L"; dialog " + std::to_wstring(dialog.resourceId()) + L" still shows and takes actions: ";
    if (typedBlock)
        return still + L"[end] (or Esc) ends its block, and the prompt it interrupted asks again";
    return still + L"press ok or press cancel closes it (Esc cancels it)";
}

// A dialog without a caption of its own (a dock panel's content, a page of
// it) is headed by the window it shows in: the nearest caption above it,
// or the title of the panel that holds it.
std::wstring heading(const Dialog& dialog)
{
    for (const Dialog* d = &dialog; d; d = d->parent()) {
        if (!d->caption().empty())
            return d->caption();
        for (const DockPanel* panel : DockPanel::all())
            if (panel->dialog() == d)
                return panel->title();
    }
    return L"";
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

TerminalDriver::TerminalDriver(Reader reader, Writer writer, TypedAhead dropTypedAhead)
    : reader_(reader ? std::move(reader) : Reader(readTerminalLine)),
      writer_(writer ? std::move(writer) : Writer(printToCommandLine)),
      dropTypedAhead_(reader || dropTypedAhead ? std::move(dropTypedAhead)
                                               : TypedAhead([] { return LineEditor::standard().dropTypedAhead(); }))
{
}

void TerminalDriver::beforeLog() { printToCommandLine(L"\n"); }

TerminalDriver* TerminalDriver::installed() { return dynamic_cast<TerminalDriver*>(&UiDriver::current()); }

std::wstring TerminalDriver::describe(const Dialog& dialog)
{
    std::wstring out = L"[" + heading(dialog) + L"] (dialog " + std::to_wstring(dialog.resourceId()) + L")\n";
    describeControls(dialog, 0, out);
    return out;
}

void TerminalDriver::show(const Dialog& dialog)
{
    // What the command line printed last may not have ended its line.
    writer_(L"\n" + describe(dialog));
}

std::optional<std::wstring> TerminalDriver::ask(const std::wstring& prompt, const std::wstring& tag,
                                                const std::function<bool(const std::wstring&)>& namesIt)
{
    for (;;) {
        writer_(L"\n");
        const auto typed = reader_(prompt);
        if (!typed || isCancelKey(*typed))
            return typed;
        const auto line = ScriptSyntax::line(*typed);
        if (!line || endsClosedBlock(*line))
            continue;
        const auto b = ScriptSyntax::bracket(*line);
        if (!b)
            return line->text;
        if (b->tag == tag && (b->argument.empty() || !namesIt || namesIt(b->argument)))
            return b->rest;
        writer_(L"  not an answer here: " + line->text + L"\n");
    }
}

std::optional<ScriptLine> TerminalDriver::peekLine()
{
    while (!buffered_) {
        const auto typed = reader_(prompt_);
        if (!typed)
            return std::nullopt;
        buffered_ = ScriptSyntax::line(*typed);
    }
    return buffered_;
}

std::optional<ScriptLine> TerminalDriver::nextLine()
{
    auto line = peekLine();
    buffered_.reset();
    return line;
}

bool TerminalDriver::endsClosedBlock(const ScriptLine& line)
{
    const auto b = ScriptSyntax::bracket(line);
    if (b && isTag(*b, L"end") && !blocks_.empty() && !blocks_.back().dialogOpen) {
        blocks_.pop_back();
        return true;
    }
    dropClosedBlocks();
    return false;
}

void TerminalDriver::dropClosedBlocks()
{
    while (!blocks_.empty() && !blocks_.back().dialogOpen)
        blocks_.pop_back();
}

bool TerminalDriver::takesTypedLine(const ScriptLine& line)
{
    if (endsClosedBlock(line) || (!line.literal && line.text == L"?" && describeShownDialogs()))
        return true;
    const auto b = ScriptSyntax::bracket(line);
    if (!b || !ScriptSyntax::endsAnswers(line) || conversing_ > 0)
        return false;
    fail(L"nothing is waiting for [" + b->tag + L"] here");
    return true;
}

bool TerminalDriver::describeShownDialogs()
{
    bool any = false;
    for (const Dialog* dialog : Dialog::openDialogs())
        if (!dialog->isModal() && !dialog->isChild() && dialog->isVisible()) {
            show(*dialog);
            any = true;
        }
    return any;
}

void TerminalDriver::runModal(Dialog& dialog)
{
    show(dialog);
    converse(dialog, false);
}

void TerminalDriver::runBlock(Dialog& dialog) { converse(dialog, true); }

void TerminalDriver::converse(Dialog& dialog, bool typedBlock)
{
    DialogActions actions(*this);
    const std::wstring previousPrompt =
        std::exchange(prompt_, L"dialog " + std::to_wstring(dialog.resourceId()) + L"> ");
    ++conversing_;
    // Blocks of dialogs that still ask lie below its own; closed ones above
    // them go with the first line read.
    const auto ownBlock = static_cast<size_t>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const TypedBlock& b) { return b.dialogOpen; }));
    if (typedBlock) {
        dropClosedBlocks();
        blocks_.push_back({dialog.resourceId()});
    }
    const auto asking = [&] { return dialog.isOpen() && !dialog.isEnded(); };
    while (asking()) {
        const auto line = nextLine();
        if (!line) {
            // Nobody can answer any more: the dialog is not confirmed.
            if (dialog.isModal())
                pressCancel(dialog);
            break;
        }
        // Esc cancels a modal dialog; a modeless one stays as it is, its block ends.
        if (isCancelKey(line->text)) {
            if (dialog.isModal())
                pressCancel(dialog);
            break;
        }
        if (endsClosedBlock(*line))
            continue;
        const auto b = ScriptSyntax::bracket(*line);
        if (b && (isTag(*b, L"dialog") || isTag(*b, L"end") || isTag(*b, L"resume"))) {
            if (!takeBracket(dialog, *b, ownBlock, typedBlock))
                break;
            continue;
        }
        if (passesOver(*line))
            continue;
        if (!line->literal && (line->text.empty() || line->text == L"?")) {
            if (!line->text.empty())
                show(dialog);
            continue;
        }
        const int handOffs = dialog.editorHandOffs();
        std::wstring error;
        if (!actions.apply(dialog, *line, error))
            fail(L"dialog " + std::to_wstring(dialog.resourceId()) + L": " + line->text + L": " + error +
                 whereTheDialogStands(dialog, *line, typedBlock));
        else if (dialog.editorHandOffs() == handOffs && asking())
            show(dialog);
    }
    // The block's [end] may still come, at whatever asks next.
    if (blocks_.size() > ownBlock)
        blocks_[ownBlock].dialogOpen = false;
    --conversing_;
    prompt_ = previousPrompt;
}

bool TerminalDriver::takeBracket(Dialog& dialog, const ScriptSyntax::Bracket& bracket, size_t ownBlock,
                                 bool typedBlock)
{
    const bool ownOpen = blocks_.size() > ownBlock;
    if (isTag(bracket, L"dialog")) {
        if (!blockMatches(bracket.argument, dialog))
            fail(L"dialog " + std::to_wstring(dialog.resourceId()) + L" is asking, not " + bracket.argument);
        else if (!ownOpen)
            blocks_.push_back({dialog.resourceId()});
        return true;
    }
    if (isTag(bracket, L"end")) {
        if (!ownOpen) {
            fail(L"nothing is waiting for [end] here");
            return true;
        }
        // A modal dialog still open after its block asks on.
        blocks_.pop_back();
        return !typedBlock;
    }
    // [resume]: the editor's turn, when an action gave it one, is over.
    return true;
}

void TerminalDriver::dialogCreated(Dialog& dialog)
{
    if (dialog.isVisible())
        show(dialog);
}

void TerminalDriver::dialogShown(Dialog& dialog) { show(dialog); }

void TerminalDriver::frameTitleChanged(const std::wstring& title)
{
    writer_(L"\n[" + title + L"]\n");
    UiDriver::frameTitleChanged(title);
}

int TerminalDriver::messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                               const std::wstring& kind)
{
    // Keys typed while the host worked were meant for something else: a
    // question takes only what is typed once it shows.
    const bool dropped = dropTypedAhead_ && dropTypedAhead_();
    const auto buttons = MessageBox::buttons(type);
    std::wstring choices;
    for (int b : buttons)
        choices += (choices.empty() ? L"" : L"/") + MessageBox::buttonName(b);
    writer_(L"\n" + (caption.empty() ? L"" : L"[" + caption + L"] ") + text + L"\n");
    if (dropped)
        writer_(L"  (what was typed before this question is not its answer: dropped)\n");
    lastBoxUnanswered_ = false;
    const auto namesThisBox = [&](const std::wstring& key) { return MessageBox::isNamedBy(key, text, kind); };
    for (;;) {
        const auto given = ask(L"(" + choices + L")> ", L"message", namesThisBox);
        if (!given) {
            // Nobody can answer any more: the box is not confirmed.
            lastBoxUnanswered_ = true;
            return MessageBox::cancelButton(type);
        }
        if (isCancelKey(*given))
            return MessageBox::cancelButton(type);
        if (given->empty())
            return MessageBox::defaultButton(type);
        const int chosen = typedButton(*given);
        if (std::find(buttons.begin(), buttons.end(), chosen) != buttons.end())
            return chosen;
        writer_(L"  not a button of this box: " + *given + L"\n");
    }
}

std::optional<std::vector<std::wstring>> TerminalDriver::fileDialog(const FileDialog& dialog)
{
    std::wstring filters;
    for (const auto& f : dialog.filters())
        filters += (filters.empty() ? L"" : L", ") + f.description;
    const auto given = ask(dialog.title() + (filters.empty() ? L"" : L" (" + filters + L")") +
                               (dialog.mode() == FileDialog::Mode::openMultiple ? L", several separated by |" : L"") +
                               L": ",
                           L"file");
    if (choosesNothing(given))
        return std::nullopt;
    std::vector<std::wstring> paths;
    for (const auto& p : UiText::split(*given, L'|'))
        if (const std::wstring t = UiText::trim(p); !t.empty())
            paths.push_back(t);
    return paths;
}

std::optional<std::wstring> TerminalDriver::folderDialog(const std::wstring& title, const std::wstring&)
{
    const auto given = ask(title + L": ", L"folder");
    return choosesNothing(given) ? std::nullopt : given;
}

std::optional<int> TerminalDriver::colorDialog(int current, bool)
{
    const auto given = ask(L"颜色索引 <" + std::to_wstring(current) + L">: ", L"color");
    if (given && given->empty())
        return current;
    return choosesNothing(given) ? std::nullopt : std::optional<int>(colorIndex(*given));
}

std::optional<std::wstring> TerminalDriver::askMenu(const Menu& menu)
{
    writer_(L"\n" + listMenu(menu, L""));
    const auto given = ask(L"menu> ", L"menu");
    return choosesNothing(given) ? std::nullopt : given;
}

} // namespace cad
