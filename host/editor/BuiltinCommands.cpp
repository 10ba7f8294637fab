/*
 * Fills the shared command stack with the host's own commands from one table. Each row ties a name
 * to its flags and to the function that runs it, and the loop after the table hands the rows over
 * in order. A name the stack already knows is left as it is, so commands registered earlier keep
 * their place.
 */
#include "host/editor/BuiltinCommands.h"

#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/commands/ArcCommand.h"
#include "host/editor/commands/AttdefCommand.h"
#include "host/editor/commands/BlockCommand.h"
#include "host/editor/commands/BoundaryCommand.h"
#include "host/editor/commands/CircleCommand.h"
#include "host/editor/commands/FileCommands.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/editor/commands/InsertCommand.h"
#include "host/editor/commands/LayerCommand.h"
#include "host/editor/commands/LineCommand.h"
#include "host/editor/commands/ModifyCommands.h"
#include "host/editor/commands/ModuleCommands.h"
#include "host/editor/commands/PolylineCommand.h"
#include "host/editor/commands/SetvarCommand.h"
#include "host/editor/commands/TextCommand.h"
#include "host/editor/commands/TransformCommands.h"
#include "host/editor/commands/UndoCommands.h"
#include "host/editor/commands/ViewCommands.h"

namespace cad {

void BuiltinCommands::registerAll()
{
    struct Entry {
        const wchar_t* name;
        int flags;
        // A plain function pointer that takes and returns nothing, so a command has to fetch its
        // input and report its outcome itself.
        void (*run)();
    };
    using namespace cmdflag;
    // The table lives only during this call, but its names are literals, so pointers to them stay
    // valid afterwards. Names may share a function: SAVE and SAVEAS both run FileCommands::save.
    // U, UNDO and REDO go without an undo marker like the saves: with one, the command itself
    // would become a step to take back.
    const Entry entries[] = {
        {L"NEW", session, FileCommands::newDrawing},
        {L"OPEN", session, FileCommands::open},
        // Saving is not a change to take back.
        {L"SAVE", noUndoMarker, FileCommands::save},
        {L"SAVEAS", noUndoMarker, FileCommands::save},
        {L"QSAVE", noUndoMarker, FileCommands::quickSave},
        {L"CLOSE", session, FileCommands::close},
        {L"QUIT", session, FileCommands::quit},
        {L"SETVAR", transparent, SetvarCommand::run},
        {L"LINE", modal, LineCommand::run},
        {L"PLINE", modal, PolylineCommand::run},
        {L"CIRCLE", modal, CircleCommand::run},
        {L"ARC", modal, ArcCommand::run},
        {L"TEXT", modal, TextCommand::run},
        {L"-ATTDEF", modal, AttdefCommand::run},
        {L"BLOCK", modal, BlockCommand::run},
        {L"INSERT", modal, InsertCommand::run},
        {L"-INSERT", modal, InsertCommand::run},
        {L"-LAYER", modal, LayerCommand::run},
        {L"ERASE", usePickSet, ModifyCommands::erase},
        {L"MOVE", usePickSet, ModifyCommands::move},
        {L"COPY", usePickSet, ModifyCommands::copy},
        {L"EXPLODE", usePickSet, ModifyCommands::explode},
        {L"LIST", usePickSet, ModifyCommands::list},
        {L"ZOOM", transparent, ViewCommands::zoom},
        {L"PAN", transparent, ViewCommands::pan},
        {L"REDRAW", transparent, ViewCommands::redrawView},
        {L"HELP", transparent, HelpCommand::run},
        {L"REGEN", modal, ViewCommands::regen},
        {L"-VIEW", modal, ViewCommands::view},
        {L"PLAN", modal, ViewCommands::plan},
        {L"SHADEMODE", modal, ViewCommands::shadeMode},
        {L"-BOUNDARY", modal, BoundaryCommand::run},
        {L"APPLOAD", session, ModuleCommands::appload},
        {L"ARX", session, ModuleCommands::arx},
        {L"COMMANDS", session, ModuleCommands::commands},
        {L"U", noUndoMarker, UndoCommands::u},
        {L"UNDO", noUndoMarker, UndoCommands::undo},
        {L"REDO", noUndoMarker, UndoCommands::redo},
        {L"ROTATE", usePickSet, TransformCommands::rotate},
        {L"SCALE", usePickSet, TransformCommands::scale},
        {L"MIRROR", usePickSet, TransformCommands::mirror},
        // A grip edit keeps the pick-first selection and its grips.
        {L"GRIP", redraw, TransformCommands::grip},
    };
    // The reference is needed: commands added to a copy of the stack would be gone at the end of
    // this method.
    auto& stack = CommandStack::instance();
    // The check is by global name, and the same text serves as global and local name. If LINE is
    // already there, its row is skipped whole, flags and function too, and PLINE is still looked
    // up and added.
    for (const auto& e : entries)
        if (!stack.lookupGlobalCmd(e.name))
            stack.addCommand(L"ACAD", e.name, e.name, e.flags, e.run);
}

} // namespace cad
