/*
 * Collects the rows of several tables and builds one table from them. AddTable is called once per
 * source, and the first call also settles the columns and widths; CreateTable then passes
 * everything gathered to the table builder. The quantities are already multiplied by the floors
 * when they are stored.
 */
#include "main/tables/CMergeTableRows.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/platform/CommandLineOutput.h"

#include <cstdint>

CMergeTableRows::~CMergeTableRows() = default;

int CMergeTableRows::GetStandardFloorCount(const OstrelDwgTable* pTable)
{
    // With no readable record both floors stay 0, which gives 0 - 0 + 1 = 1, so the quantities are
    // unchanged.
    CMaterialTableXData options;
    CMaterialTableXDataUtil::GetTakeOffOptions(pTable, options);
    // Worked out in long long so that extreme floor numbers cannot overflow. Floors 3 to 12 give
    // 10; floors 12 to 3 give -8, which falls back to 1.
    const long long nFloors =
        static_cast<long long>(options.m_nLastStandardFloor) - options.m_nFirstStandardFloor + 1;
    // A damaged record must not turn quantities negative or wipe them out.
    return nFloors >= 1 && nFloors <= INT32_MAX ? static_cast<int>(nFloors) : 1;
}

void CMergeTableRows::AddTable(const OstrelDwgTable* pTable)
{
    std::vector<CMaterialItem> rows;
    // The reader has said why; the merge goes on without the table.
    if (!CMaterialTableUtil::ReadTable(pTable, rows))
        CRefusalUtil::Report(L"the rows of the table " + pTable->objectId().handle().toString() +
                             L" were not merged: it has fewer than six columns");
    if (!m_bColumnsTaken) {
        CDrawTableUtil::GetOutputColumns(pTable, m_outputColumns);
        CDrawTableUtil::GetColumnWidths(pTable, m_columnWidths);
        m_bColumnsTaken = true;
        cad::print(L"\n注意:合并表格遵守第一表格的列, 并考虑了标准楼层数");
    }
    const int nFloors = GetStandardFloorCount(pTable);
    for (CMaterialItem& row : rows) {
        // Each table is scaled by its own floor count before its rows join the others: 4.5 over 10
        // floors is stored as 45.
        row.m_dQuantity *= nFloors;
        m_items.push_back(std::move(row));
    }
}

cad::ObjectId CMergeTableRows::CreateTable(ItemSortMode sortMode, const std::wstring& strTitle, const std::wstring& strLayer,
                                           const cad::Point3d& ptInsert)
{
    return CMaterialTableUtil::CreateTable(m_items, sortMode, strTitle, strLayer, ptInsert, m_outputColumns,
                                           m_columnWidths);
}
