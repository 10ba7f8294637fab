/*
 * Copies what a redraw needs out of a region table in the constructor, so that later steps can
 * work without reading the table again.
 */
#include "main/tables/CRefreshTableLayout.h"

#include "main/tables/CDrawTableUtil.h"

#include "common/geometry/CPolylineUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/entities/Polyline.h"

CRefreshTableLayout::CRefreshTableLayout(const OstrelDwgRegionTable* pTable)
    : m_pRegion(pTable->GetRegionPolyline()), m_ptLeftTop(pTable->ComputeLeftTopPoint()),
      m_bShowRegion(pTable->GetShowRegion())
{
    // A table without a region polyline leaves the vertices and bulges empty.
    if (m_pRegion)
        CPolylineUtil::GetVertsAndBulges(m_pRegion.get(), m_vertices, m_bulges);
    for (int r = 0; r < pTable->GetRowCount(); ++r)
        m_rowHeights.push_back(pTable->GetRowHeight(r));
    CDrawTableUtil::GetColumnWidths(pTable, m_columnWidths);
}

CRefreshTableLayout::~CRefreshTableLayout() = default;
