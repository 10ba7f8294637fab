/*
 * Opens the table editor dialog when a drawing table is double-clicked. Attach registers one
 * shared handler with the table class, and startEdit then runs EditTable inside the double-click
 * frame. EditTable copies the table into dialog data with ReadTable and, on OK, puts the result
 * back with WriteTable and shifts the titles. Both copies must use the same label scale, because
 * one divides the text heights by it and the other multiplies them again.
 */
#include "main/tables/COstrelDwgTableDoubleClick.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CEditDwgTableDlg.h"

#include "appcommon/CDoubleClickEditFrame.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/SelectionSets.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>
#include <memory>

namespace {

// An empty pointer means that no handler is attached; Attach and Detach both test and change that
// state through this reference.
std::unique_ptr<COstrelDwgTableDoubleClick>& AttachedHandler()
{
    static std::unique_ptr<COstrelDwgTableDoubleClick> handler;
    return handler;
}

} // namespace

void COstrelDwgTableDoubleClick::Attach()
{
    // A second call must not replace the handler, because the class was given a raw pointer to the
    // first one.
    if (AttachedHandler())
        return;
    AttachedHandler() = std::make_unique<COstrelDwgTableDoubleClick>();
    OstrelDwgTable::desc()->addX(cad::DoubleClickEdit::desc(), AttachedHandler().get());
}

void COstrelDwgTableDoubleClick::Detach()
{
    if (!AttachedHandler())
        return;
    // Unregistering comes before the reset, or the class would keep a pointer to a destroyed
    // handler.
    OstrelDwgTable::desc()->delX(cad::DoubleClickEdit::desc());
    AttachedHandler().reset();
}

void COstrelDwgTableDoubleClick::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* pTable = OstrelDwgTable::cast(pEnt))
        CDoubleClickEditFrame::Run(pTable, [pTable] { EditTable(pTable); });
    // Runs for an entity that is not a table too, since the cast above only guards the edit.
    cad::ssSetFirst(nullptr);
}

void COstrelDwgTableDoubleClick::finishEdit() {}

void COstrelDwgTableDoubleClick::EditTable(OstrelDwgTable* pTable)
{
    const double dScale = CDoubleClickEditFrame::LabelScale();
    // Taken before WriteTable changes the table, because MoveTitles needs the difference between
    // the old and new widths.
    const double dWidthBefore = pTable->GetTableSumWidth();
    CEditDwgTableDlg dialog;
    dialog.SetTableData(ReadTable(pTable, dScale));
    if (dialog.doModal() != cad::Dialog::kOk)
        return;
    CEditDwgTableData data;
    dialog.GetTableData(data);
    // A table of no rows cannot be drawn: such a result leaves the table as it was.
    if (data.cells.empty() || data.cells.front().empty())
        return;
    WriteTable(pTable, data, dScale);
    // The middle of the table moves by half of the width change: from 100 to 140 the titles move
    // 20, and from 140 to 100 they move -20, that is backwards.
    MoveTitles(pTable, (pTable->GetTableSumWidth() - dWidthBefore) * 0.5);
}

CEditDwgTableData COstrelDwgTableDoubleClick::ReadTable(const OstrelDwgTable* pTable, double dScale)
{
    CEditDwgTableData data;
    data.cells = pTable->GetAllCellsInfo();
    for (int r = 0; r < pTable->GetRowCount(); ++r)
        data.rowHeights.push_back(pTable->GetRowHeight(r));
    for (int c = 0; c < pTable->GetColumnCount(); ++c)
        data.columnWidths.push_back(pTable->GetColumnWidth(c));
    // At a scale of 100 a height of 350 reaches the editor as 3.5, and WriteTable turns 3.5 back
    // into 350.
    data.dTitleTextHeight = pTable->GetTitleFontHeight() / dScale;
    data.dBodyTextHeight = pTable->GetFontHeight() / dScale;
    data.dWidthFactor = pTable->GetConstantWidthFactor();
    data.nTextColorIndex = pTable->GetTextColorIndex();
    data.dBorderWidth = pTable->GetBoderWidth();
    data.textStyleId = pTable->GetTextStyleId();
    // The cast gives null for a plain table, which then reports no region display; WriteTable
    // skips the setting in the same way.
    const auto* pRegion = OstrelDwgRegionTable::cast(pTable);
    data.bShowRegion = pRegion && pRegion->GetShowRegion();
    return data;
}

void COstrelDwgTableDoubleClick::WriteTable(OstrelDwgTable* pTable, const CEditDwgTableData& data, double dScale)
{
    const int nRows = static_cast<int>(data.cells.size());
    // The first row sets the column count, so the cells must not be empty; EditTable checks this
    // before the call.
    const int nColumns = static_cast<int>(data.cells.front().size());
    pTable->SetRowColumnCount(nRows, nColumns);
    // A row shorter than the first one is copied only as far as it goes.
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
    // Auto size drops the fixed sizes and returns early, so the row heights and column widths from
    // the editor are not applied.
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

void COstrelDwgTableDoubleClick::MoveTitles(const OstrelDwgTable* pTable, double dDistance)
{
    std::vector<std::wstring> handles;
    if (!CDrawTableUtil::GetTitleHandles(pTable, handles))
        return;
    const double dAngle = pTable->GetRotation();
    // The shift follows the table's own row direction: at a rotation of 90 degrees a distance of
    // 20 moves the titles by (0, 20).
    const cad::Matrix3d move =
        cad::Matrix3d::translation(cad::Vector3d(std::cos(dAngle), std::sin(dAngle), 0.0) * dDistance);
    for (const std::wstring& handle : handles) {
        cad::ObjectGuard<cad::Entity> title(
            CDwgDatabaseUtil::HandleToObjectId(cad::Handle(handle), cad::workingDatabase()), cad::OpenMode::forWrite);
        // A handle whose entity could not be opened is passed over, and the other titles still
        // move.
        if (title)
            title->transformBy(move);
    }
}
