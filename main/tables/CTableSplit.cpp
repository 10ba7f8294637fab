/*
 * Copies a table's rows and layout in the constructor and later draws runs of those rows as new
 * tables. Draw walks m_rows with one iterator by the sizes from GetPartSizes; these add up to the
 * row count, so the iterator ends exactly at the end.
 */
#include "main/tables/CTableSplit.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialTableUtil.h"

#include "common/table/OstrelDwgTable.h"
#include "host/database/ObjectGuard.h"

#include <algorithm>

namespace {

// The height is taken from the drawn table itself. If it cannot be opened the result is 0, and the
// next table moves down by the gap alone.
double SplitPartHeight(const cad::ObjectId& tableId)
{
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    return table ? table->GetTableSumHeight() : 0.0;
}

} // namespace

CTableSplit::CTableSplit(const OstrelDwgTable* pSource) : m_strName(pSource->GetName()), m_strLayer(pSource->layer())
{
    CMaterialTableUtil::ReadTable(pSource, m_rows);
    CDrawTableUtil::GetOutputColumns(pSource, m_outputColumns);
    CDrawTableUtil::GetColumnWidths(pSource, m_columnWidths);
}

// 25 rows in parts of 10 start at 0, 10 and 20 and give 10, 10 and 5. No rows give no parts; a
// step of 0 would never reach the end.
std::vector<int> CTableSplit::GetPartSizes(int nRows, int nPartRows)
{
    std::vector<int> sizes;
    for (int nFirst = 0; nFirst < nRows; nFirst += nPartRows)
        sizes.push_back(std::min(nPartRows, nRows - nFirst));
    return sizes;
}

void CTableSplit::Draw(int nPartRows, cad::Point3d ptInsert, double dGap) const
{
    auto itFirst = m_rows.begin();
    int nPart = 0;
    for (const int nSize : GetPartSizes(static_cast<int>(m_rows.size()), nPartRows)) {
        const std::vector<CMaterialItem> partRows(itFirst, itFirst + nSize);
        itFirst += nSize;
        const std::wstring strTitle = m_strName + L"-" + std::to_wstring(++nPart);
        const cad::ObjectId tableId = CDrawTableUtil::DrawQuantityTable(ptInsert, m_strName, strTitle, partRows,
                                                                        m_strLayer, m_outputColumns, m_columnWidths);
        // Moves this call's own copy of the point, so the caller's stays put. A table 3000 high
        // with a gap of 875 puts the next one 3875 lower.
        ptInsert.y -= SplitPartHeight(tableId) + dGap;
    }
}
