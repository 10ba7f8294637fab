// A test module listing every table entity of model space, in model-space
// order, with its name, layer, insertion point and cells, so that end-to-end
// tests compare the tables that merges, splits and unit conversions leave.

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "CommandModuleEntry.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

namespace {

const wchar_t* const kMergeTablesProbeGroup = L"MERGETABLESPROBE";

void listTables()
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        if (!id.objectClass() || !id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
            continue;
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        if (!table)
            continue;
        const std::wstring handle = id.handle().toString();
        const cad::Point3d at = table->GetInsertPoint();
        cad::print(L"\n[merge] table %s name=%s layer=%s at=%.3f,%.3f width=%.3f height=%.3f rows=%d cols=%d", handle.c_str(),
                   table->GetName().c_str(), table->layer().c_str(), at.x, at.y, table->GetTableSumWidth(),
                   table->GetTableSumHeight(),
                   table->GetRowCount(), table->GetColumnCount());
        for (int r = 0; r < table->GetRowCount(); ++r)
            for (int c = 0; c < table->GetColumnCount(); ++c)
                cad::print(L"\n[merge] cell %s %d,%d=%s", handle.c_str(), r, c, table->GetCellText(r, c).c_str());
    }
    cad::print(L"\n[merge] listed\n");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kMergeTablesProbeGroup, {{L"MERGETABLESLIST", listTables}});
}

CAD_DEFINE_API_VERSION()
