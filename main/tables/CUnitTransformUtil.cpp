/*
 * Rewrites the unit and quantity cells of a table in place, after working out from the header
 * which columns they are.
 */
#include "main/tables/CUnitTransformUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/table/OstrelDwgTable.h"

namespace {

constexpr int kUnitTransformDecimals = 3;

} // namespace

CUnitTransformUtil::~CUnitTransformUtil() = default;

int CUnitTransformUtil::GetUnitColumn(const OstrelDwgTable* pTable)
{
    // The column count is tested first, so cell (0, 1) is not read in a table of one column.
    return pTable->GetColumnCount() > 1 && pTable->GetCellText(0, 1) == L"图例" ? 4 : 3;
}

int CUnitTransformUtil::CompareFirstChar(const std::wstring& a, const std::wstring& b)
{
    // c_str() ends with the terminating zero, the first character of "".
    return static_cast<int>(a.c_str()[0]) - static_cast<int>(b.c_str()[0]);
}

void CUnitTransformUtil::Transform(OstrelDwgTable* pTable, const std::vector<CUnitTransformItem>& items)
{
    const int nUnitColumn = GetUnitColumn(pTable);
    const int nQuantityColumn = nUnitColumn + 1;
    // The unit in column 3 needs at least five columns, the unit in column 4 at least six.
    if (pTable->GetColumnCount() <= nQuantityColumn)
        return;
    for (int r = 1; r < pTable->GetRowCount(); ++r) {
        // Read once before the items are tried, so a unit just written is not converted again by a
        // later item.
        const std::wstring strUnit = pTable->GetCellText(r, nUnitColumn);
        for (const CUnitTransformItem& item : items) {
            if (item.m_strOldUnit != strUnit)
                continue;
            pTable->SetCellText(r, nUnitColumn, item.m_strNewUnit);
            // Read back from the cell each time, so factors multiply up: 10 with matching factors
            // 2 and 3 becomes 20, then 60.
            const double dQuantity = CConvertUtil::ToDouble(pTable->GetCellText(r, nQuantityColumn)) * item.m_dFactor;
            pTable->SetCellText(r, nQuantityColumn,
                                CConvertUtil::ToString(dQuantity, kUnitTransformDecimals, true));
        }
    }
}
