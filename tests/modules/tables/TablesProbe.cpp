// A test module over the shared library's workbook export of a drawing
// table: the last table of model space is listed cell by cell on the
// command line and handed to the export, so that end-to-end tests compare
// the written workbook with the table's cells.

#include "common/base/CExcelUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "CommandModuleEntry.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

namespace {

const wchar_t* const kTablesProbeGroup = L"TABLESPROBE";

cad::ObjectId lastTable()
{
    cad::ObjectId found;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (id.objectClass() && id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
            found = id;
    return found;
}

void exportTable()
{
    cad::ObjectGuard<OstrelDwgTable> table(lastTable(), cad::OpenMode::forRead);
    if (!table) {
        cad::print(L"\n[tables] no table\n");
        return;
    }
    for (int r = 0; r < table->GetRowCount(); ++r)
        for (int c = 0; c < table->GetColumnCount(); ++c)
            cad::print(L"\n[tables] cell %d,%d=%s", r, c, table->GetCellText(r, c).c_str());
    cad::print(L"\n[tables] listed\n");
    CExcelUtil::DwgTableToExcel(table.object(), 1);
    cad::print(L"\n[tables] exported\n");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kTablesProbeGroup, {{L"TABLESEXCEL", exportTable}});
}

CAD_DEFINE_API_VERSION()
