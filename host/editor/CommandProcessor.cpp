/*
 * Reads command names at the prompt, looks them up and runs them with the notices, locks and undo
 * group that belong to a command. The prompt loop, transparent calls and host calls with tokens
 * all end in the private run, which pushes a frame for the command and pops it when it is done.
 * The top frame carries the cancelled mark that prompts set meanwhile, and lastRunCancelled_
 * passes the outcome to command. Text sent while a command runs its own code is held until the
 * last frame is gone.
 */
#include "host/editor/CommandProcessor.h"

#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/Autosave.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandStack.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/HostErrors.h"
#include "host/editor/PickedEntities.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/UndoCheck.h"
#include "host/ui/UiDriver.h"

#include <algorithm>

namespace cad {

CommandProcessor& CommandProcessor::instance()
{
    static CommandProcessor processor;
    return processor;
}

void CommandProcessor::run()
{
    quit_ = false;
    CommandLine& line = CommandLine::instance();
    while (!quit_) {
        // A script with no line left ends the loop before another prompt is printed; typed text
        // still waiting keeps it going.
        if (!line.isInteractive() && !line.hasTypedText() && !line.source().peek())
            break;
        Autosave::instance().atCommandPrompt();
        line.print(L"\nCommand: ");
        const auto answer = line.read(true, CommandLine::Asking::command);
        if (answer.kind == CommandLine::Answer::Kind::endOfInput)
            break;
        // read leaves the stopping line in the source, so it has to be taken here: otherwise each
        // pass would stop at the same line again.
        if (answer.kind == CommandLine::Answer::Kind::stop) {
            // [end] or [resume] with no dialog or prompt to take it.
            const auto stray = line.source().next();
            UiDriver::current().fail(L"line not taken by the editor: " + (stray ? stray->text : L""));
            line.print(L"\n");
            continue;
        }
        if (answer.kind == CommandLine::Answer::Kind::cancel) {
            // Esc between commands also drops the pick-first selection.
            line.print(L"*Cancel*\n");
            clearPickFirst(DocumentManager::instance().curDocument());
            continue;
        }
        // Enter repeats the last command.
        const std::wstring name = answer.text.empty() ? lastCommand_ : answer.text;
        // Enter before any command has been given has nothing to repeat.
        if (name.empty())
            continue;
        lastCommand_ = name;
        execute(name);
    }
    line.finishLine();
}

// False means only that the name is unknown. A command that was found but failed or was cancelled
// still gives true; lastRunCancelled_ holds that outcome.
bool CommandProcessor::execute(const std::wstring& name)
{
    // Between commands "'ZOOM" is ZOOM.
    const auto transparent = transparentCall(name);
    const auto command = CommandStack::instance().lookupCmd(transparent ? *transparent : name);
    if (!command) {
        CommandLine::instance().refuse(L"\nUnknown command \"" + name + L"\".  Press F1 for help.\n");
        Editor::instance().notify([&](EditorReactor* r) { r->unknownCommand(name); });
        return false;
    }
    run(*command);
    return true;
}

std::optional<std::wstring> CommandProcessor::transparentCall(std::wstring_view typed)
{
    // "'ZOOM" gives "ZOOM" when that command is registered. A lone apostrophe, a text with a blank
    // or tab in it, or an unregistered name gives nothing.
    if (typed.size() < 2 || typed.front() != L'\'' || typed.find_first_of(L" \t") != std::wstring_view::npos)
        return std::nullopt;
    const std::wstring name(typed.substr(1));
    if (!CommandStack::instance().lookupCmd(name))
        return std::nullopt;
    return name;
}

bool CommandProcessor::runTransparent(const std::wstring& name)
{
    // With no command running there is nothing to interrupt, so the transparent flag is not asked
    // for.
    if (frames_.empty())
        return execute(name);
    const auto command = CommandStack::instance().lookupCmd(name);
    CommandLine& line = CommandLine::instance();
    if (!command) {
        line.refuse(L"\nUnknown command \"" + name + L"\".  Press F1 for help.\n");
        return false;
    }
    // Only one transparent command may be open at a time: a transparent frame anywhere on the
    // stack refuses the next one, not just one on top.
    if (!(command->flags & cmdflag::transparent) || std::ranges::any_of(frames_, &Frame::transparent)) {
        line.refuse(L"\n** That command may not be invoked transparently **\n");
        return false;
    }
    // The name is copied because run pushes to and pops from frames_, which could leave a
    // reference dangling.
    const std::wstring resumed = frames_.back().name;
    run(*command, true);
    line.print(L"\nResuming " + resumed + L" command.\n");
    return true;
}

void CommandProcessor::run(const RegisteredCommand& command, bool transparently)
{
    DocumentManager& docs = DocumentManager::instance();
    const bool session = (command.flags & cmdflag::session) != 0;
    Document* doc = docs.curDocument();
    if (!doc && !session) {
        CommandLine::instance().print(L"\n" + command.globalName + L" needs an open drawing.\n");
        return;
    }
    // What the command's prompts pick is highlighted until it ends.
    const PickedEntities::Scope picks;
    Database* db = doc ? doc->database() : nullptr;
    frames_.push_back({command.globalName, false, transparently, db, doc ? doc->modifiedFlags() : 0});
    names_.push_back(command.globalName);
    // One undo group per command; a command run inside another joins its group.
    UndoHistory* undo = session || (command.flags & cmdflag::noUndoMarker) ? nullptr : &doc->database()->undoHistory();
    // A command that joins an open group is not checked by itself; the check belongs to the
    // command that opened the group. Commands without an undo group get none either.
    UndoCheck* check = undo && !undo->isGroupOpen() ? UndoCheck::active() : nullptr;
    if (check)
        check->before(*doc);
    if (undo)
        undo->beginGroup(command.globalName);
    if (session) {
        docs.enterApplicationContext();
    } else {
        doc->enterCommand();
        docs.notifyCommandLock(doc, true, command.globalName);
        // Only the outermost command clears the pick-first set, and only if it has neither flag
        // that keeps it.
        if (!(command.flags & (cmdflag::usePickSet | cmdflag::redraw)) && frames_.size() == 1)
            clearPickFirst(doc);
    }
    Editor::instance().notify([&](EditorReactor* r) { r->commandWillStart(command.globalName); });
    const bool finished = guarded((L"command " + command.globalName).c_str(), command.function);
    // Read after the function has returned, since cancelPrompt sets the mark on this frame while
    // it runs. A failure outranks it in the notice below, so reactors get exactly one of the three
    // endings.
    const bool cancelled = frames_.back().cancelled;
    Editor::instance().notify([&](EditorReactor* r) {
        if (!finished)
            r->commandFailed(command.globalName);
        else if (cancelled)
            r->commandCancelled(command.globalName);
        else
            r->commandEnded(command.globalName);
    });
    if (session) {
        docs.leaveApplicationContext();
    } else if (docs.document(db)) {
        // The command may have closed its drawing, so doc is used here only after a document was
        // found for its database.
        docs.notifyCommandLock(doc, false, command.globalName);
        doc->leaveCommand();
        // The check looks once while the group is still open and once after it has ended, so these
        // calls must stay around endGroup in this order.
        if (check)
            check->closing(*doc);
        if (undo)
            undo->endGroup();
        if (check)
            check->after(*doc, command.globalName);
    }
    frames_.pop_back();
    names_.pop_back();
    lastRunCancelled_ = cancelled || !finished;
    // A failed inner command also marks the one that called it as cancelled; an inner command that
    // was merely cancelled does not.
    if (!finished && !frames_.empty())
        frames_.back().cancelled = true;
    if (frames_.empty())
        flushDeferred();
}

bool CommandProcessor::revertRunningCommand()
{
    // Only a command running alone can be reverted: a nested one shares the outer command's undo
    // group, and reverting that would take back the outer command's work too.
    Document* doc = frames_.size() == 1 ? DocumentManager::instance().document(frames_.back().database) : nullptr;
    if (!doc || !doc->database()->undoHistory().revertOpenGroup())
        return false;
    // The drawing is back in its state from before the command, so its modified flags return to
    // the values saved in the frame.
    doc->setModifiedFlags(frames_.back().modifiedBefore);
    return true;
}

void CommandProcessor::cancelPrompt()
{
    CommandLine::instance().print(L"*Cancel*\n");
    if (!frames_.empty())
        frames_.back().cancelled = true;
}

int CommandProcessor::command(const std::vector<CommandToken>& tokens)
{
    std::vector<std::wstring> texts;
    for (const auto& t : tokens)
        texts.push_back(t.text());
    CommandLine& line = CommandLine::instance();
    line.pushTokens(std::move(texts));
    int status = rt::normal;
    // The prompts of the commands run here draw on the same frame. With the tokens A, 1 and 2, a
    // command A that asks twice uses up all three, and the loop ends after one pass.
    while (line.hasTokens()) {
        line.print(L"\nCommand: ");
        const auto answer = line.read(true, CommandLine::Asking::command);
        if (!answer.isText())
            break;
        // An empty token between commands is skipped; unlike Enter in the prompt loop it does not
        // repeat the last command.
        if (answer.text.empty())
            continue;
        const auto found = CommandStack::instance().lookupCmd(answer.text);
        if (!found) {
            execute(answer.text);
            status = rt::error;
            break;
        }
        run(*found);
        if (lastRunCancelled_) {
            status = rt::cancel;
            break;
        }
    }
    // The frame is dropped after an early break as well, so leftover tokens cannot answer the
    // caller's prompts.
    line.popTokens();
    line.finishLine();
    return status;
}

void CommandProcessor::sendString(const std::wstring& text, bool echo)
{
    // While a command runs its own code the text waits for it to return;
    // a prompt waiting for input takes it at once.
    if (!frames_.empty() && !CommandLine::instance().isWaitingForInput())
        deferred_.emplace_back(text, echo);
    else
        CommandLine::instance().type(text, echo);
}

void CommandProcessor::flushDeferred()
{
    // The list is emptied before the texts are handed on, and they are typed in the order they
    // were sent.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& [text, echo] : pending)
        CommandLine::instance().type(text, echo);
}

} // namespace cad
