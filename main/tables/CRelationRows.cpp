/*
 * Derives the rows of a second list from a quantity table. Collect reads each row below the
 * header, looks up its relations by a composed key and computes each related quantity with
 * RelatedQuantity. Region separately supplies the outline for drawing the list.
 */
#include "main/tables/CRelationRows.h"

#include "main/tables/CMaterialItemIndex.h"

#include "appcommon/CCalculateExpresstionUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <memory>

namespace {

constexpr const wchar_t* kRelationQuantityPlaceholder = L"[数量]";

// The design item of a quantity table row: its name, model and quantity
// columns, which the legend column (header "图例" in column 1) moves one to
// the right, and the kind code kept as data of column 3.
struct RelationTableRow {
    std::wstring strName;
    std::wstring strSpec;
    double dQuantity = 0.0;
    int nKindCode = 0;
};

RelationTableRow ReadRelationTableRow(const OstrelDwgTable* pTable, int nRow, bool bLegend)
{
    // With a legend the name, model and quantity are in columns 2, 3 and 5, otherwise in 1, 2 and
    // 4.
    const int nName = bLegend ? 2 : 1;
    RelationTableRow row;
    row.strName = pTable->GetCellText(nRow, nName);
    row.strSpec = pTable->GetCellText(nRow, nName + 1);
    row.dQuantity = CConvertUtil::ToDouble(pTable->GetCellText(nRow, nName + 3));
    // Column 3 is fixed here and does not shift with the legend as the text columns do.
    row.nKindCode = CConvertUtil::ToLong(pTable->GetCellData(nRow, 3));
    return row;
}

} // namespace

double CRelationRows::RelatedQuantity(const std::wstring& strFormula, double dQuantity)
{
    // The formula works on the rounded text, not the full value: for 12.5 the formula "[数量]*2"
    // becomes "12.50*2" and gives 25.
    const std::wstring strQuantity = CConvertUtil::ToString(dQuantity, 2, false);
    const std::wstring strPlaceholder = kRelationQuantityPlaceholder;
    std::wstring strExpression = strFormula;
    // Each search resumes behind the inserted number, so the loop moves forward and ends after the
    // last placeholder.
    for (std::size_t pos = strExpression.find(strPlaceholder); pos != std::wstring::npos;
         pos = strExpression.find(strPlaceholder, pos + strQuantity.size()))
        strExpression.replace(pos, strPlaceholder.size(), strQuantity);
    return CCalculateExpresstionUtil::Calculate(strExpression);
}

void CRelationRows::Collect(const OstrelDwgTable* pTable, const RelationMap& relations,
                            const wchar_t* szMissingFormat, std::vector<CMaterialItem>& rows)
{
    // The column count is tested first, so cell (0, 1) is not read in a table of one column.
    const bool bLegend = pTable->GetColumnCount() > 1 && pTable->GetCellText(0, 1) == L"图例";
    CMaterialItemIndex index(rows, false);
    for (int r = 1; r < pTable->GetRowCount(); ++r) {
        const RelationTableRow row = ReadRelationTableRow(pTable, r, bLegend);
        // Name A, model B and kind code 3 give the key "A#B#3"; the keys of the relation map must
        // be built the same way, or the row counts as missing.
        const auto found =
            relations.find(cad::format(L"%s#%s#%d", row.strName.c_str(), row.strSpec.c_str(), row.nKindCode));
        if (found == relations.end()) {
            cad::print(szMissingFormat, r, row.strName.c_str(), row.strSpec.c_str());
            continue;
        }
        for (const Relation& relation : found->second) {
            // Works on a copy, because the same relation may serve several table rows with
            // different quantities.
            CMaterialItem item = relation.m_item;
            item.m_dQuantity = RelatedQuantity(relation.m_strFormula, row.dQuantity);
            index.Add(item);
        }
    }
}

void CRelationRows::Region(const OstrelDwgTable* pTable, cad::Point2dArray& vertices, cad::DoubleArray& bulges)
{
    const std::unique_ptr<cad::Polyline> outline(CExtentUtil::GetExtentPolyline(pTable));
    // Without an outline both arrays are left untouched, so they should be passed in empty.
    if (outline)
        CPolylineUtil::GetVertsAndBulges(outline.get(), vertices, bulges);
}
