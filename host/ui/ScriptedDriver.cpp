/*
 * Plays the user's part from the current script. Each question is logged, then the next line is
 * peeked at and taken only if its tag addresses that question; otherwise it stays for whatever
 * reads next. Modal dialogs hand their blocks to runBlock until they end, while message boxes also
 * check that the line was meant for them. An unanswered question gets a cancelling reply, except
 * that a modal dialog facing some other line has its default button pressed.
 */
#include "host/ui/ScriptedDriver.h"

#include "host/ui/Dialog.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/UiText.h"

#include <algorithm>

namespace cad {

namespace {

std::wstring dialogName(const Dialog& dialog)
{
    return L"dialog " + std::to_wstring(dialog.resourceId()) + L" (" + dialog.className() + L") \"" +
           dialog.caption() + L"\"";
}

bool isCancel(const std::wstring& text) { return UiText::equalsNoCase(text, L"*cancel*"); }

// Why a "[message KEY]" line does not answer the box; empty when it does.
std::wstring misfit(const std::wstring& key, const std::wstring& text, const std::wstring& kind)
{
    // A box without a kind accepts a bare [message]; a box with a kind must be named, so a stray
    // answer cannot confirm it.
    if (key.empty())
        return kind.empty() ? L""
                            : L"this box (" + kind + L") takes only an answer that names it, [message " + kind +
                                  L"] press ...";
    if (MessageBox::isNamedBy(key, text, kind))
        return L"";
    // Words that also fit another kind's question identify neither, so the reply names that other
    // kind to help the script's writer.
    if (const std::wstring other = MessageBox::kindSharing(key, text, kind); !other.empty())
        return L"the " + other + L" question holds these words too, so they name neither; name this one [message " +
               kind + L"] or by words of its own";
    return L"written for another box, not this one";
}

} // namespace

std::optional<ScriptLine> ScriptedDriver::peekLine()
{
    // Having no script installed looks the same as a script at its end: both give nothing.
    ScriptInput* input = ScriptInput::current();
    return input ? input->peek() : std::nullopt;
}

std::optional<ScriptLine> ScriptedDriver::nextLine()
{
    ScriptInput* input = ScriptInput::current();
    return input ? input->next() : std::nullopt;
}

void ScriptedDriver::passOverUnasked()
{
    ScriptInput* input = ScriptInput::current();
    // peek is asked afresh each round because next changes the head of the script.
    while (input && input->peek() && passesOver(*input->peek()))
        input->next();
}

// The tag must be given in lower case, as bracket yields it. An empty rest is still an answer;
// nullopt means that the line was not for this question and was left in place.
std::optional<std::wstring> ScriptedDriver::answer(const wchar_t* tag)
{
    passOverUnasked();
    const auto line = peekLine();
    const auto b = line ? ScriptSyntax::bracket(*line) : std::nullopt;
    if (!b || b->tag != tag)
        return std::nullopt;
    // line and b are copies, so b->rest stays valid after the line is taken.
    nextLine();
    return b->rest;
}

void ScriptedDriver::runModal(Dialog& dialog)
{
    log(dialogName(dialog) + L" shown");
    // A block may finish without ending the dialog; the loop then looks for a further block
    // addressed to the same dialog.
    while (!dialog.isEnded()) {
        passOverUnasked();
        const auto line = peekLine();
        if (!line) {
            cancelUnanswered(dialog, L"the script ended");
            break;
        }
        const auto b = ScriptSyntax::bracket(*line);
        // The line is not taken here: it belongs to what comes after this dialog, which reads it
        // next.
        if (!b || b->tag != L"dialog" || !blockMatches(b->argument, dialog)) {
            pressDefault(dialog);
            break;
        }
        nextLine();
        runBlock(dialog);
    }
    log(dialogName(dialog) + L" closed with " + std::to_wstring(dialog.result()));
}

void ScriptedDriver::dialogCreated(Dialog& dialog) { log(dialogName(dialog) + L" opened (modeless)"); }

void ScriptedDriver::dialogRaised(Dialog& dialog) { log(dialogName(dialog) + L" brought to front"); }

void ScriptedDriver::logBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                            const std::wstring& kind)
{
    const std::wstring icon = MessageBox::iconName(type);
    log(L"message box" + (icon.empty() ? L"" : L" (" + icon + L")") + (caption.empty() ? L"" : L" \"" + caption + L"\"") +
        (kind.empty() ? L"" : L" [" + kind + L"]") + L": " + text);
}

int ScriptedDriver::messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                               const std::wstring& kind)
{
    logBox(text, caption, type, kind);
    // passOverUnasked is not called first, unlike in answer: the named box answers it would
    // discard may be the very answer to this box.
    const auto line = peekLine();
    const auto given = line ? ScriptSyntax::bracket(*line) : std::nullopt;
    // A line with another tag stays in the script; only a [message] line is consumed below.
    if (!given || given->tag != L"message")
        return unanswered(type, line ? lineText(*line) + L" is no answer to it" : L"the script ended");
    nextLine();
    const std::wstring why = misfit(given->argument, text, kind);
    const auto words = ScriptSyntax::words(given->rest);
    // Only exactly two words starting with a lower-case "press" choose a button; anything else
    // yields 0.
    const int chosen = words.size() == 2 && words[0] == L"press" ? MessageBox::answerOf(words[1]) : 0;
    const auto buttons = MessageBox::buttons(type);
    // The button must also be one this box shows, so pressing Yes on a box of OK alone is refused.
    if (why.empty() && std::find(buttons.begin(), buttons.end(), chosen) != buttons.end()) {
        log(L"message box answered: " + MessageBox::buttonName(chosen));
        return chosen;
    }
    // A line that does not fit is taken all the same: it was written for
    // this place, and the box does not take what it did not ask.
    const int refused = MessageBox::cancelButton(type);
    // A misfit is reported ahead of a wrong button, since the choice means nothing if the line was
    // for another box.
    fail(line->text + L": " + (why.empty() ? L"not a button of this box" : why) + L"; " +
         MessageBox::buttonName(refused) + L" taken");
    return refused;
}

// Shared end for a box without an answer. It returns the cancelling button and records a failure
// only if the box asked something.
int ScriptedDriver::unanswered(unsigned type, const std::wstring& why)
{
    // Never the default: a confirmation's default may delete or replace.
    const int refused = MessageBox::cancelButton(type);
    const std::wstring said = L"message box unanswered (" + why + L"): " + MessageBox::buttonName(refused);
    // A box of OK alone asks nothing; a question left open is not done.
    if (MessageBox::asks(type))
        fail(said + L" taken, nothing confirmed");
    else
        log(said);
    return refused;
}

std::optional<std::vector<std::wstring>> ScriptedDriver::fileDialog(const FileDialog& dialog)
{
    // The name offered is part of what the user sees.
    log(L"file dialog \"" + dialog.title() + L"\"" +
        (dialog.initialName().empty() ? std::wstring() : L" offering \"" + dialog.initialName() + L"\""));
    const auto given = answer(L"file");
    if (!given || isCancel(*given)) {
        // given is set for an explicit *cancel* and empty when the script had no [file] line; the
        // log tells the two apart.
        log(given ? L"file dialog cancelled" : L"file dialog unanswered: cancelled");
        return std::nullopt;
    }
    std::vector<std::wstring> paths;
    // '|' separates several files, and blanks around each are dropped: "a.dwg | b.dwg" gives two
    // paths. Empty parts are skipped, so a [file] line with nothing after it returns an empty
    // list, not nullopt.
    for (const auto& p : UiText::split(*given, L'|'))
        if (const std::wstring t = UiText::trim(p); !t.empty())
            paths.push_back(t);
    log(L"file dialog answered: " + *given);
    return paths;
}

std::optional<std::wstring> ScriptedDriver::folderDialog(const std::wstring& title, const std::wstring&)
{
    log(L"folder dialog \"" + title + L"\"");
    const auto given = answer(L"folder");
    if (!given || isCancel(*given)) {
        log(given ? L"folder dialog cancelled" : L"folder dialog unanswered: cancelled");
        return std::nullopt;
    }
    // The text is returned as written, without a check that the folder exists; the initial folder
    // is not used as a fallback.
    return given;
}

std::optional<int> ScriptedDriver::colorDialog(int current, bool)
{
    log(L"colour dialog, current " + std::to_wstring(current));
    const auto given = answer(L"color");
    if (!given || isCancel(*given)) {
        log(given ? L"colour dialog cancelled" : L"colour dialog unanswered: cancelled");
        return std::nullopt;
    }
    return colorIndex(*given);
}

// Returns the text after [menu] for the caller to match against the menu; nullopt chooses nothing.
// The menu itself is not consulted here.
std::optional<std::wstring> ScriptedDriver::askMenu(const Menu&) { return answer(L"menu"); }

} // namespace cad
