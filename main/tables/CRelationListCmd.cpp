/*
 * Draws a second list derived from a quantity table the user picks. Execute checks the table, gets
 * the relations from the subclass through LoadRelations and lets CRelationRows work out the rows
 * and the outline. A cancelled pick, a wrong table or an empty result ends the command before
 * anything is drawn.
 */
#include "main/tables/CRelationListCmd.h"

#include "main/tables/CDrawTableUtil.h"

#include "appcommon/CSelectUtility.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

namespace {

constexpr const wchar_t* kRelationQuantityTableName = L"工程数量表";

} // namespace

CRelationListCmd::CRelationListCmd(const wchar_t* szMissingFormat, const wchar_t* szEmptyMessage,
                                   const wchar_t* szListName, CDrawTableUtil::ListKind listKind)
    : m_szMissingFormat(szMissingFormat), m_szEmptyMessage(szEmptyMessage), m_szListName(szListName),
      m_listKind(listKind)
{
}

CRelationListCmd::~CRelationListCmd() = default;

void CRelationListCmd::Execute()
{
    cad::ObjectId tableId;
    if (!CSelectUtility::PickEntityIdOfClass(L"\n请选择一个工程数量表:", tableId, OstrelDwgRegionTable::desc()))
        return;
    // The table stays open for reading to the end, because its outline is read after the insertion
    // point is picked.
    cad::ObjectGuard<OstrelDwgRegionTable> table(tableId, cad::OpenMode::forRead);
    if (!table)
        return;
    // The pick only limits the class, and other region tables share it, so the name tells a
    // quantity table apart.
    if (table->GetName() != kRelationQuantityTableName) {
        CRefusalUtil::Print(L"\n您选择的不是工程数量表!", L"no list was made: the table picked is no quantity table");
        return;
    }
    RelationMap relations;
    LoadRelations(relations);
    std::vector<CMaterialItem> rows;
    CRelationRows::Collect(table.object(), relations, m_szMissingFormat, rows);
    if (rows.empty()) {
        cad::print(m_szEmptyMessage);
        return;
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定图例表的插入点:", ptInsert))
        return;
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    CRelationRows::Region(table.object(), vertices, bulges);
    CDrawTableUtil::DrawDingESbclTable(ptInsert, rows, vertices, bulges, m_szListName, m_szListName, false, {}, {},
                                       m_listKind);
}
