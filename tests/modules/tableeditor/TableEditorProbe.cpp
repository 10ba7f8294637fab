// A test module that opens the main module's table editor on the drawing's
// last table the way the table's double-click handler does: the table's cells,
// sizes and text settings (heights in paper units) go into the dialog, and
// after OK everything comes back into the table, which then sizes itself
// or takes the returned sizes, its title moved by half the change of its
// width. The editor's sources come from the objects the main module is
// made of; its dialogs from the module's resources. Placed in the release
// folder, it takes the application folder (settings, project database) as
// the modules do. Commands print
// "[tableeditor] ..." lines for the end-to-end tests.

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CEditDwgTableDlg.h"

#include "CommandModuleEntry.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CAppDirectoryUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <cmath>

namespace {

const wchar_t* const kTableEditorGroup = L"TABLEEDITORPROBE";

double LabelScale()
{
    int nScale = 100;
    if (!CDwgScaleUtil::GetCurDwgLabelScale(nScale) || nScale <= 0)
        nScale = 100;
    return nScale;
}

CEditDwgTableData ReadTable(const OstrelDwgTable* pTable, double dScale)
{
    CEditDwgTableData data;
    data.cells = pTable->GetAllCellsInfo();
    for (int r = 0; r < pTable->GetRowCount(); ++r)
        data.rowHeights.push_back(pTable->GetRowHeight(r));
    for (int c = 0; c < pTable->GetColumnCount(); ++c)
        data.columnWidths.push_back(pTable->GetColumnWidth(c));
    data.dTitleTextHeight = pTable->GetTitleFontHeight() / dScale;
    data.dBodyTextHeight = pTable->GetFontHeight() / dScale;
    data.dWidthFactor = pTable->GetConstantWidthFactor();
    data.nTextColorIndex = pTable->GetTextColorIndex();
    data.dBorderWidth = pTable->GetBoderWidth();
    data.textStyleId = pTable->GetTextStyleId();
    const auto* pRegion = OstrelDwgRegionTable::cast(pTable);
    data.bShowRegion = pRegion && pRegion->GetShowRegion();
    return data;
}

void WriteTable(OstrelDwgTable* pTable, const CEditDwgTableData& data, double dScale)
{
    const int nRows = static_cast<int>(data.cells.size());
    const int nColumns = nRows > 0 ? static_cast<int>(data.cells.front().size()) : 0;
    pTable->SetRowColumnCount(nRows, nColumns);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns && c < static_cast<int>(data.cells[r].size()); ++c)
            pTable->SetCellInfo(r, c, data.cells[r][c]);
    pTable->SetTitleFontHeight(data.dTitleTextHeight * dScale);
    pTable->SetFontHeight(data.dBodyTextHeight * dScale);
    pTable->SetConstantWidthFactor(data.dWidthFactor);
    pTable->SetTextColorIndex(data.nTextColorIndex);
    pTable->SetTextStyleId(data.textStyleId);
    pTable->SetBoderWidth(data.dBorderWidth);
    if (auto* pRegion = OstrelDwgRegionTable::cast(pTable))
        pRegion->SetShowRegion(data.bShowRegion);
    if (data.bAutoSize) {
        pTable->ClearFixedRowHeightsAndColWidths();
        pTable->AutoSize(true, true);
        pTable->UnifyRowHeights();
        return;
    }
    for (int r = 0; r < static_cast<int>(data.rowHeights.size()); ++r)
        pTable->SetRowHeight(r, data.rowHeights[r]);
    for (int c = 0; c < static_cast<int>(data.columnWidths.size()); ++c)
        pTable->SetColumnWidth(c, data.columnWidths[c]);
}

void MoveTitle(const OstrelDwgTable* pTable, double dDistance)
{
    std::vector<std::wstring> handles;
    if (!CDrawTableUtil::GetTitleHandles(pTable, handles))
        return;
    const double dAngle = pTable->GetRotation();
    const cad::Matrix3d move =
        cad::Matrix3d::translation(cad::Vector3d(std::cos(dAngle), std::sin(dAngle), 0.0) * dDistance);
    for (const std::wstring& handle : handles) {
        cad::ObjectGuard<cad::Entity> title(
            CDwgDatabaseUtil::HandleToObjectId(cad::Handle(handle), cad::workingDatabase()), cad::OpenMode::forWrite);
        if (title)
            title->transformBy(move);
    }
}

cad::ObjectId LastTable()
{
    cad::ObjectId found;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (id.objectClass() && id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
            found = id;
    return found;
}

void EditTable()
{
    cad::ObjectGuard<OstrelDwgTable> table(LastTable(), cad::OpenMode::forWrite);
    if (!table) {
        cad::print(L"\n[tableeditor] no table\n");
        return;
    }
    OstrelDwgTable* pTable = table.object();
    // The other-item picker reads the project database of this module's
    // copy of the library, as the main module's reads its own.
    g_strDatabasePath = CAppDirectoryUtility::GetDatabaseDirectory() + L"WeakCurrent.db";
    const double dScale = LabelScale();
    CEditDwgTableDlg dialog;
    dialog.SetTableData(ReadTable(pTable, dScale));
    int nResult = 0;
    {
        cad::ResourceScope resources(L"OstrelWeakCurrent_x64");
        nResult = dialog.doModal();
    }
    if (nResult == cad::Dialog::kOk) {
        CEditDwgTableData data;
        dialog.GetTableData(data);
        const double dWidthBefore = pTable->GetTableSumWidth();
        WriteTable(pTable, data, dScale);
        MoveTitle(pTable, (pTable->GetTableSumWidth() - dWidthBefore) / 2.0);
    }
    cad::print(nResult == cad::Dialog::kOk ? L"\n[tableeditor] applied\n" : L"\n[tableeditor] cancelled\n");
}

// Every cell of the last table as "cell R,C=TEXT|DATA", then its name.
void ListTable()
{
    cad::ObjectGuard<OstrelDwgTable> table(LastTable(), cad::OpenMode::forRead);
    if (!table) {
        cad::print(L"\n[tableeditor] no table\n");
        return;
    }
    for (int r = 0; r < table->GetRowCount(); ++r)
        for (int c = 0; c < table->GetColumnCount(); ++c)
            cad::print(L"\n[tableeditor] cell %d,%d=%s|%s", r, c, table->GetCellText(r, c).c_str(),
                       table->GetCellData(r, c).c_str());
    cad::print(L"\n[tableeditor] table %s %s\n", table->GetName().c_str(), table->objectId().handle().toString().c_str());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kTableEditorGroup, {{L"EDITDWGTABLE", EditTable}, {L"LISTDWGTABLE", ListTable}});
}

CAD_DEFINE_API_VERSION()
