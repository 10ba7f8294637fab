#include "main/tables/CRelationListCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItemIndex.h"

#include "appcommon/CCalculateExpresstionUtil.h"
#include "appcommon/CSelectUtility.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <memory>

namespace {

constexpr const wchar_t* kRelationQuantityTableName = L"工程数量表";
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
    const int nName = bLegend ? 2 : 1;
    RelationTableRow row;
    row.strName = pTable->GetCellText(nRow, nName);
    row.strSpec = pTable->GetCellText(nRow, nName + 1);
    row.dQuantity = CConvertUtil::ToDouble(pTable->GetCellText(nRow, nName + 3));
    row.nKindCode = CConvertUtil::ToLong(pTable->GetCellData(nRow, 3));
    return row;
}

// The vertices and bulges of the table's outline, empty when it has none.
void RelationListRegion(const OstrelDwgTable* pTable, cad::Point2dArray& vertices, cad::DoubleArray& bulges)
{
    const std::unique_ptr<cad::Polyline> outline(CExtentUtil::GetExtentPolyline(pTable));
    if (outline)
        CPolylineUtil::GetVertsAndBulges(outline.get(), vertices, bulges);
}

} // namespace

CRelationListCmd::CRelationListCmd(const wchar_t* szMissingFormat, const wchar_t* szEmptyMessage,
                                   const wchar_t* szListName, CDrawTableUtil::ListKind listKind)
    : m_szMissingFormat(szMissingFormat), m_szEmptyMessage(szEmptyMessage), m_szListName(szListName),
      m_listKind(listKind)
{
}

CRelationListCmd::~CRelationListCmd() = default;

double CRelationListCmd::RelatedQuantity(const std::wstring& strFormula, double dQuantity)
{
    const std::wstring strQuantity = CConvertUtil::ToString(dQuantity, 2, false);
    const std::wstring strPlaceholder = kRelationQuantityPlaceholder;
    std::wstring strExpression = strFormula;
    for (std::size_t pos = strExpression.find(strPlaceholder); pos != std::wstring::npos;
         pos = strExpression.find(strPlaceholder, pos + strQuantity.size()))
        strExpression.replace(pos, strPlaceholder.size(), strQuantity);
    return CCalculateExpresstionUtil::Calculate(strExpression);
}

void CRelationListCmd::CollectRows(const OstrelDwgTable* pTable, const RelationMap& relations,
                                   const wchar_t* szMissingFormat, std::vector<CMaterialItem>& rows)
{
    const bool bLegend = pTable->GetColumnCount() > 1 && pTable->GetCellText(0, 1) == L"图例";
    CMaterialItemIndex index(rows, false);
    for (int r = 1; r < pTable->GetRowCount(); ++r) {
        const RelationTableRow row = ReadRelationTableRow(pTable, r, bLegend);
        const auto found =
            relations.find(cad::format(L"%s#%s#%d", row.strName.c_str(), row.strSpec.c_str(), row.nKindCode));
        if (found == relations.end()) {
            cad::print(szMissingFormat, r, row.strName.c_str(), row.strSpec.c_str());
            continue;
        }
        for (const Relation& relation : found->second) {
            CMaterialItem item = relation.m_item;
            item.m_dQuantity = RelatedQuantity(relation.m_strFormula, row.dQuantity);
            index.Add(item);
        }
    }
}

void CRelationListCmd::Execute()
{
    cad::ObjectId tableId;
    if (!CSelectUtility::PickEntityIdOfClass(L"\n请选择一个工程数量表:", tableId, OstrelDwgRegionTable::desc()))
        return;
    cad::ObjectGuard<OstrelDwgRegionTable> table(tableId, cad::OpenMode::forRead);
    if (!table)
        return;
    if (table->GetName() != kRelationQuantityTableName) {
        cad::print(L"\n您选择的不是工程数量表!");
        return;
    }
    RelationMap relations;
    LoadRelations(relations);
    std::vector<CMaterialItem> rows;
    CollectRows(table.object(), relations, m_szMissingFormat, rows);
    if (rows.empty()) {
        cad::print(m_szEmptyMessage);
        return;
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定图例表的插入点:", ptInsert))
        return;
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    RelationListRegion(table.object(), vertices, bulges);
    CDrawTableUtil::DrawDingESbclTable(ptInsert, rows, vertices, bulges, m_szListName, m_szListName, false, {}, {},
                                       m_listKind);
}
