/*
 * Redraws the selected device legend tables from the regions they keep. Execute picks out the
 * tables by name and kind, and Refresh draws a successor from the old table's layout and a new
 * reading of its region before it erases the old one.
 */
#include "main/tables/CUpdateDeviceLegendTableCmd.h"

#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDeviceLegendTableUtil.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CRefreshTableLayout.h"

#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

CUpdateDeviceLegendTableCmd::CUpdateDeviceLegendTableCmd() = default;

CUpdateDeviceLegendTableCmd::~CUpdateDeviceLegendTableCmd() = default;

void CUpdateDeviceLegendTableCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要更新的设备图例表:", ids, OstrelDwgTable::desc()))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forWrite);
        if (!table || table->GetName() != CDeviceLegendTableUtil::kLegendTableName)
            continue;
        // The cast gives null for a table that is not a region table, which is then passed over.
        if (auto* pRegionTable = OstrelDwgRegionTable::cast(table.object()))
            Refresh(pRegionTable);
    }
}

void CUpdateDeviceLegendTableCmd::Refresh(OstrelDwgRegionTable* pTable)
{
    CDrawTableUtil::EraseTitle(pTable);
    // Place, region, sizes and border are taken from the old table, so this must come before its
    // erase.
    const CRefreshTableLayout layout(pTable);
    std::vector<CDeviceLegendItem> items;
    CDeviceLegendTableUtil::GetLegendItems(layout.m_pRegion.get(), items);
    CDrawTableUtil::DrawLegendTable(layout.m_ptLeftTop, items, layout.m_vertices, layout.m_bulges,
                                    CDeviceLegendTableUtil::kLegendTableName,
                                    CDeviceLegendTableUtil::kLegendTableName, layout.m_bShowRegion,
                                    layout.m_rowHeights, layout.m_columnWidths);
    // Comes last, when the successor has been drawn and nothing more is read from the old table.
    pTable->erase();
}
