/*
 * Asks for a name, a base point and a selection, adds a block record under that name, copies the
 * selected entities into it and erases the originals. The name is tested for duplicates before the
 * remaining questions are asked. Erasing comes last, as the copies are made from the originals.
 */
#include "host/editor/commands/BlockCommand.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/editor/CommandLine.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"

namespace cad {

namespace {

void listBlocks(Database* db)
{
    BlockTable* table = nullptr;
    if (db->getBlockTable(table, OpenMode::forRead) != Status::ok)
        return;
    std::wstring text = L"\nDefined blocks.";
    for (const ObjectId& id : table->recordIds()) {
        BlockTableRecord* block = nullptr;
        if (openObject(block, id, OpenMode::forRead) != Status::ok)
            continue;
        // Layouts and anonymous blocks are left out of the list, but they were opened too, so the
        // close below applies to them as well.
        if (!block->isLayout() && !block->isAnonymous())
            text += L"\n  \"" + block->name() + L"\"";
        block->close();
    }
    table->close();
    CommandSupport::print(text + L"\n");
}

} // namespace

void BlockCommand::run()
{
    Database* db = CommandSupport::database();
    std::wstring name;
    for (;;) {
        if (getString(true, L"\nEnter block name or [?]: ", name) != rt::normal || name.empty())
            return;
        if (name != L"?")
            break;
        listBlocks(db);
    }
    BlockTable* table = nullptr;
    if (db->getBlockTable(table, OpenMode::forRead) != Status::ok)
        return;
    const bool exists = table->has(name);
    // Closed before the next prompts and opened again for writing afterwards, so the table is not
    // held open while the user answers.
    table->close();
    if (exists) {
        CommandSupport::print(L"\nBlock \"" + name + L"\" already exists.\n");
        return;
    }
    Point3d base;
    if (getPoint(nullptr, L"\nSpecify insertion base point: ", base) != rt::normal)
        return;
    SelectionSet ss;
    if (!CommandSupport::selectObjects(ss))
        return;
    // This function owns the record until add() succeeds, so both failure paths delete it. After
    // that it is only closed.
    auto* record = new BlockTableRecord();
    record->setName(name);
    ObjectId blockId;
    if (db->getBlockTable(table, OpenMode::forWrite) != Status::ok) {
        delete record;
        return;
    }
    const Status added = table->add(blockId, record);
    table->close();
    if (added != Status::ok) {
        delete record;
        CommandLine::instance().refuse(L"\nInvalid block name.\n");
        return;
    }
    record->close();
    const Point3d worldBase = CommandSupport::toWorld(base);
    // The shift takes the base point to the block's origin: with base (10,5,0), a point at
    // (12,5,0) ends up at (2,0,0). The base is converted to world coordinates first, to match the
    // entities.
    CommandSupport::cloneInto(ss.ids(), blockId, Matrix3d::translation(Point3d() - worldBase));
    CommandSupport::erase(ss.ids());
}

} // namespace cad
