// A test module over the statistics tables of a drawing. HANDROW stands in
// for the table editor's "add an other item": it appends to the picked
// quantity table a row of a catalog item (item id 7, kind 其他), laid out
// as the table's header is (the legend column moves the texts one to the
// right). LISTTABLES lists every table of model space, cell by cell.

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "CommandModuleEntry.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/ResultCode.h"
#include "host/platform/CommandLineOutput.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kTableRefreshGroup = L"TABLEREFRESHPROBE";

void appendHandRow()
{
    cad::ObjectId id;
    cad::Point3d picked;
    if (cad::entSel(L"\nquantity table: ", id, picked) != cad::rt::normal)
        return;
    cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forWrite);
    if (!table) {
        cad::print(L"\n[tables] not a table\n");
        return;
    }
    table->AppendRow();
    const int r = table->GetRowCount() - 1;
    const int first = table->GetCellText(0, 1) == L"图例" ? 2 : 1;
    const std::vector<std::wstring> texts{L"系统调试", L"弱电系统", L"项", L"1", L"手工添加"};
    table->SetCellText(r, 0, std::to_wstring(r));
    for (std::size_t i = 0; i < texts.size(); ++i)
        table->SetCellText(r, first + static_cast<int>(i), texts[i]);
    table->SetCellData(r, 1, L"其他");
    table->SetCellData(r, 2, L"7");
    table->SetCellData(r, 3, L"5");
    table->SetRowHeight(r, table->GetRowHeight(r - 1));
    cad::print(L"\n[tables] row %d added\n", r);
}

void listTables()
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        if (!id.objectClass() || !id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
            continue;
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        if (!table)
            continue;
        const std::wstring handle = id.handle().toString();
        cad::print(L"\n[tables] table %s %s", handle.c_str(), table->GetName().c_str());
        for (int r = 0; r < table->GetRowCount(); ++r)
            for (int c = 0; c < table->GetColumnCount(); ++c)
                cad::print(L"\n[tables] %s cell %d,%d=%s", handle.c_str(), r, c, table->GetCellText(r, c).c_str());
    }
    cad::print(L"\n[tables] listed\n");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kTableRefreshGroup,
                                     {{L"HANDROW", appendHandRow}, {L"LISTTABLES", listTables}});
}

CAD_DEFINE_API_VERSION()
