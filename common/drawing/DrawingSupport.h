#pragma once

// Small pieces shared by the drawing utilities of the library; not exported.

#include "host/database/ObjectGuard.h"
#include "host/database/SymbolTable.h"

#include <string>
#include <vector>

namespace cad {
class ComboBox;
class Database;
class GiTextStyle;
} // namespace cad

namespace drawing_support {

// The database given, or the working database when none is.
cad::Database* DatabaseOrWorking(cad::Database* db);

// Whether two drawing file names name the same drawing: letter case is
// ignored, '\' and '/' count alike, and ".dwg" names the ".dxf" the host
// keeps it in.
bool SameDrawingFileName(const std::wstring& a, const std::wstring& b);

// The names replace the box's content; the first entry is selected when
// there is one.
void ReplaceComboItems(cad::ComboBox& comboBox, const std::vector<std::wstring>& names);

// Fills a drawing-time style from a text style record; a null id means
// the working database's current text style. False when the record cannot
// be read.
bool LoadTextStyle(cad::ObjectId styleId, cad::GiTextStyle& style);

// Calls fn for every record of a symbol table in table order, erased
// records skipped, each opened for read while fn runs. Records that do not
// open are passed over; nothing happens when the table does not open.
template <class Record, class Fn> void ForEachRecord(cad::ObjectId tableId, Fn&& fn)
{
    cad::ObjectIdArray ids;
    {
        cad::ObjectGuard<cad::SymbolTable> table(tableId, cad::OpenMode::forRead);
        if (!table)
            return;
        ids = table->recordIds();
    }
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<Record> record(id, cad::OpenMode::forRead);
        if (record)
            fn(*record.object());
    }
}

} // namespace drawing_support
