/*
 * Undo and redo on the current database's UndoHistory, which holds the groups and marks; the
 * functions here only ask, call it and report. The number form and U share undoGroups, while the
 * keywords of UNDO go through undoOption. Each command fetches the history anew and does nothing
 * when there is no database.
 */
#include "host/editor/commands/UndoCommands.h"

#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"

namespace cad {

namespace {

UndoHistory* currentHistory()
{
    Database* db = CommandSupport::database();
    return db ? &db->undoHistory() : nullptr;
}

// The count belongs to the last apply only, so it has to be read after each undo or redo and
// before the next one.
void reportSkipped(const UndoHistory& history)
{
    if (const std::size_t n = history.skippedByLastApply(); n > 0)
        CommandSupport::print(L"\n" + std::to_wstring(n) + L" object(s) open elsewhere kept their state.");
}

// Undoes up to `count` groups, naming each; false when nothing was left.
bool undoGroups(UndoHistory& history, int count)
{
    // Stops at the first undo that returns no name. With a count of 3 and two groups left, two
    // names are printed, then the message, and the result is still true because something was
    // undone; it is false only when the first step finds nothing.
    for (int i = 0; i < count; ++i) {
        const auto name = history.undo();
        if (!name) {
            CommandSupport::print(L"\nEverything has been undone.");
            return i > 0;
        }
        CommandSupport::print(L"\nUndo: " + *name);
        reportSkipped(history);
    }
    return true;
}

void undoBack(UndoHistory& history)
{
    // Without a mark, going back means undoing the whole history, hence the question. Enter counts
    // as Yes: only a cancel or an explicit No stops here.
    if (!history.hasMark()) {
        initGet(0, L"Yes No");
        std::wstring answer;
        const int rc = getKword(L"\nThis will undo everything. OK? [Yes/No] <Y>: ", answer);
        if (rc == rt::cancel || answer == L"No")
            return;
    }
    for (const std::wstring& name : history.undoToMark())
        CommandSupport::print(L"\nUndo: " + name);
    if (!history.hasMark() && history.undoCount() == 0)
        CommandSupport::print(L"\nEverything has been undone.");
}

// The option must be spelled with the same capitals as in the initGet list of undo(), since the
// comparison is exact.
void undoOption(UndoHistory& history, const std::wstring& option)
{
    if (option == L"BEgin") {
        history.beginGroup(L"Group");
    } else if (option == L"End") {
        if (history.isGroupOpen())
            history.endGroup();
        else
            CommandSupport::print(L"\nNo group is open.");
    } else if (option == L"Mark") {
        history.addMark();
    } else if (option == L"Back") {
        undoBack(history);
    }
}

} // namespace

void UndoCommands::u()
{
    if (UndoHistory* history = currentHistory())
        undoGroups(*history, 1);
}

void UndoCommands::undo()
{
    UndoHistory* history = currentHistory();
    if (!history)
        return;
    CommandSupport::print(L"\nCurrent settings: Groups kept = " + std::to_wstring(UndoHistory::groupLimit()));
    // Zero and negative numbers are refused at the prompt, so undoGroups gets a count of at least
    // 1.
    initGet(initget::noZero | initget::noNegative, L"BEgin End Mark Back");
    int count = 1;
    const int rc = getInt(L"\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: ", count);
    // getInt only signals that a keyword was given; its text has to be fetched with getInput
    // before another prompt.
    if (rc == rt::keyword) {
        std::wstring option;
        getInput(option);
        undoOption(*history, option);
    } else if (rc == rt::normal || rc == rt::none) {
        undoGroups(*history, rc == rt::none ? 1 : count);
    }
}

void UndoCommands::redo()
{
    UndoHistory* history = currentHistory();
    if (!history)
        return;
    if (const auto name = history->redo()) {
        CommandSupport::print(L"\nRedo: " + *name);
        reportSkipped(*history);
    } else
        CommandSupport::print(L"\nNothing to redo: REDO follows U or UNDO.");
}

} // namespace cad
