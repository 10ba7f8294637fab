/*
 * Counts the selected quantity tables anew and replaces each by a fresh one. Refresh first makes
 * sure that the table has a region and a take-off record, then draws the new table from the new
 * count, the old table's hand-made rows and its layout, and hands the record on.
 */
#include "main/tables/CUpdateGCSLBCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"
#include "main/tables/CRefreshTableLayout.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

CUpdateGCSLBCmd::CUpdateGCSLBCmd() = default;

CUpdateGCSLBCmd::~CUpdateGCSLBCmd() = default;

void CUpdateGCSLBCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要更新的工程数量表:", ids, OstrelDwgTable::desc()))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forWrite);
        // The order of the tests matters: Refresh runs only on an open table of the right name, so
        // the message appears only for a quantity table that was refused.
        if (table && table->GetName() == kQuantityTableName && !Refresh(table.object()))
            CRefusalUtil::Print(L"\n该表格无法进行刷新, 请删除重新创建.",
                                L"the table " + id.handle().toString() + L" was not refreshed: it keeps no take-off record");
    }
}

bool CUpdateGCSLBCmd::Refresh(OstrelDwgTable* pTable)
{
    // The record is read before anything is erased, so that a table that
    // cannot be refreshed keeps its title. Only a region table knows where
    // to count again.
    CMaterialTableXData options;
    options.Reset();
    auto* pRegionTable = OstrelDwgRegionTable::cast(pTable);
    if (!pRegionTable || !CMaterialTableXDataUtil::GetTakeOffOptions(pTable, options))
        return false;
    CDrawTableUtil::EraseTitle(pTable);
    const CRefreshTableLayout layout(pRegionTable);
    std::vector<CMaterialItem> rows;
    CMaterialTableUtil::StatRegion(layout.m_pRegion.get(), options, rows);
    std::vector<CMaterialItem> oldRows;
    CMaterialTableUtil::ReadTable(pTable, oldRows);
    // Rows with a positive item id are carried over behind the counted ones; the others were just
    // counted again and would otherwise appear twice. Old rows with ids 0, 0 and 7 add just the
    // last.
    for (const CMaterialItem& row : oldRows)
        if (row.m_nItemId > 0)
            rows.push_back(row);
    COutputColumnMap outputColumns;
    CDrawTableUtil::GetOutputColumns(pTable, outputColumns);
    const cad::ObjectId newId = CDrawTableUtil::DrawQuantityRegionTable(
        layout.m_ptLeftTop, rows, layout.m_vertices, layout.m_bulges, kQuantityTableName, kQuantityTableName,
        layout.m_bShowRegion, layout.m_rowHeights, layout.m_columnWidths, outputColumns);
    // The successor needs the record too, or the next refresh would refuse it.
    CMaterialTableXDataUtil::SetTakeOffOptions(newId, options);
    pTable->erase();
    return true;
}
