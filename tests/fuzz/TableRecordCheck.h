#pragma once

#include "fuzz/GroupText.h"

#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/dxf/DxfFieldGroups.h"
#include "host/filer/MemoryFiler.h"
#include "host/geometry/Extents3d.h"

#include <memory>
#include <string>
#include <string_view>

// What reading any fields as a drawing table's record must hold, shared by
// the fuzz target and the test that replays the inputs it found: no crash,
// no hang and no allocation beyond the record (the fuzzer's limits catch
// those); a record is refused, or it reads into a table that writes back
// the same record, and that table sizes and draws itself in a drawing.
//
// Input: the typed groups that follow "100 CadHostFields" in a drawing
// file's table record (one group per filed item, docs/dxf.md), typed as in
// GroupText.h; they are read as a table and as a region table.
namespace tablefuzz {

inline void registerTableClasses()
{
    static const bool registered = [] {
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        return true;
    }();
    static_cast<void>(registered);
}

inline cad::FilerItems writtenFields(const OstrelDwgTable& table)
{
    cad::MemoryFiler out(cad::FilerType::file);
    table.dwgOutFields(&out);
    return out.takeItems();
}

// Sizes the table to its texts and takes the extents of what it draws, in
// a drawing of its own.
inline void drawInADrawing(std::unique_ptr<OstrelDwgTable> table)
{
    cad::Database db;
    struct WorkingDatabase {
        explicit WorkingDatabase(cad::Database* db) { cad::setWorkingDatabase(db); }
        ~WorkingDatabase() { cad::setWorkingDatabase(nullptr); }
    } working(&db);
    cad::ObjectId id;
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::forWrite);
        if (space->appendEntity(id, table.get()) != cad::Status::ok)
            return;
    }
    OstrelDwgTable* posted = table.release();
    posted->AutoSize(true, true);
    cad::Extents3d extents;
    posted->getGeomExtents(extents);
    posted->close();
}

// The table, read, writes back what it read; that record reads again into
// a table that writes the same.
template <class Table> std::string tableFault(const cad::FilerItems& items)
{
    auto table = std::make_unique<Table>();
    cad::MemoryFiler in(items, cad::FilerType::file);
    if (table->dwgInFields(&in) != cad::Status::ok)
        return std::string();
    const cad::FilerItems written = writtenFields(*table);
    Table again;
    cad::MemoryFiler back(written, cad::FilerType::file);
    if (again.dwgInFields(&back) != cad::Status::ok)
        return "the record a table writes back is refused";
    if (writtenFields(again) != written)
        return "the record a table writes back reads otherwise";

    drawInADrawing(std::move(table));
    return std::string();
}

// "" when the fields hold.
inline std::string tableRecordFault(std::string_view bytes)
{
    registerTableClasses();
    cad::FilerItems items;
    if (!cad::DxfFieldGroups::fromGroups(grouptext::parseGroups(bytes), 0, items))
        return std::string();
    if (std::string fault = tableFault<OstrelDwgTable>(items); !fault.empty())
        return fault;
    return tableFault<OstrelDwgRegionTable>(items);
}

} // namespace tablefuzz
