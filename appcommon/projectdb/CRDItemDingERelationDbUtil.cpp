/*
 * Manages the links between design items and pricing norms, and shows and collects them through a
 * grid. Most of the work is done by CRDItemRelationTable, to which this code supplies the norm
 * side: the target, the row reader, the headings and the formula column. Relations read by
 * GetRelationsOfItem can go to FillGrid, and IsGridComplete later brings the edited formulas back
 * into such a vector.
 */
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDingEDbUtil.h"
#include "appcommon/projectdb/CRDItemRelationTable.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"

namespace {

const CRDItemRelationTable::Target& DingETarget()
{
    return CRDItemRelationTable::kDingE;
}

} // namespace

CRDItemDingERelationDbUtil::~CRDItemDingERelationDbUtil() = default;

int CRDItemDingERelationDbUtil::InsertRelation(const CRDItemDingERelation& relation)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return relation.Insert(&database);
}

bool CRDItemDingERelationDbUtil::DeleteRelationsOfItem(int itemId, int itemType, CSqliteDatabase* pDatabase)
{
    return CRDItemRelationTable::DeleteRelationsOfItem(DingETarget(), itemId, itemType, pDatabase);
}

// Works on a second connection, so code that already holds a write transaction must use the form
// taking a database; SQLite lets only one connection write at a time.
bool CRDItemDingERelationDbUtil::DeleteRelationsOfItem(int itemId, int itemType)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return DeleteRelationsOfItem(itemId, itemType, &database);
}

bool CRDItemDingERelationDbUtil::HasRelations(int itemId, int itemType, CSqliteDatabase* pDatabase)
{
    return CRDItemRelationTable::HasRelations(DingETarget(), itemId, itemType, pDatabase);
}

// Does not see relations that another connection has written but not yet committed; inside a
// transaction the form taking a database is the one to ask.
bool CRDItemDingERelationDbUtil::HasRelations(int itemId, int itemType)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return HasRelations(itemId, itemType, &database);
}

bool CRDItemDingERelationDbUtil::GetRelationsOfItem(int itemId, int itemType,
                                                    std::vector<CRDItemDingERelation>& relations)
{
    relations.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The inner join leaves out a relation whose norm no longer exists. Each row carries the
    // columns of both tables, so one pass fills the relation and its norm. The statement is
    // declared after the database and is thus destroyed before it.
    CSqliteStatement statement(L"Select r.*, d.* From RDItemDingERelation As r Inner Join DingE As d On r.DingEID = "
                               L"d.DingEID Where RDItemType = @RDItemType And RDItemID = @RDItemID",
                               &database);
    statement.AddIntParameter(L"@RDItemType", itemType);
    statement.AddIntParameter(L"@RDItemID", itemId);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CRDItemDingERelation relation;
        relation.RDItemDingERelationID = reader[L"RDItemDingERelationID"].ToLong();
        relation.RDItemID = reader[L"RDItemID"].ToLong();
        relation.RDItemType = reader[L"RDItemType"].ToInteger();
        relation.Formula = reader[L"Formula"].ToString();
        // Reads the norm from the same row, which is why the statement selects d.* as well.
        relation.DingE = CDingEDbUtil::ReadDingE(reader);
        relations.push_back(relation);
    }
    return !relations.empty();
}

void CRDItemDingERelationDbUtil::LoadItemDingEMap(std::map<std::wstring, std::vector<CDingE>>& out)
{
    out.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The kinds share one connection and add to one map. The kind is part of the key, so a cable
    // and a tray of equal name and spec keep separate entries, ending in #2 and #3.
    for (int itemType = CRDItemRelationTable::kFirstItemType; itemType <= CRDItemRelationTable::kLastItemType;
         ++itemType)
        LoadItemDingEMapOfType(CRDItemRelationTable::GetItemMapSql(DingETarget(), itemType), itemType, &database,
                               out);
}

void CRDItemDingERelationDbUtil::LoadItemDingEMapOfType(const std::wstring& sql, int itemType,
                                                        CSqliteDatabase* pDatabase,
                                                        std::map<std::wstring, std::vector<CDingE>>& out)
{
    // ReadDingE turns each row into the norm that is filed in the map.
    CRDItemRelationTable::LoadItemMapOfType(sql, itemType, pDatabase, out, &CDingEDbUtil::ReadDingE);
}

int CRDItemDingERelationDbUtil::InitGrid(cad::Grid* pGrid)
{
    // The position of a heading is its column number: 序号 is 0 and 公式 is 5, the number that
    // FillGrid and IsGridComplete pass. Moving a heading means changing both of them and the order
    // of the row texts.
    return CRDItemRelationTable::InitGrid(pGrid, {L"序号", L"编号", L"名称", L"规格", L"单位", L"公式", L"价格", L"定额备注"});
}

void CRDItemDingERelationDbUtil::FillGrid(const std::vector<CRDItemDingERelation>& relations, cad::Grid* pGrid)
{
    std::vector<std::vector<std::wstring>> rows;
    for (const CRDItemDingERelation& relation : relations) {
        const CDingE& dingE = relation.DingE;
        // Seven texts stand for eight columns, because 序号 is not among them. The formula is
        // therefore at index 4 here but in column 5 of the grid.
        rows.push_back({dingE.Number, dingE.Name, dingE.Spec, dingE.Unit, relation.Formula,
                        CConvertUtil::ToString(dingE.Price, 2, true), dingE.Remark});
    }
    CRDItemRelationTable::FillGrid(pGrid, rows, 5);
}

bool CRDItemDingERelationDbUtil::IsGridComplete(cad::Grid* pGrid, std::vector<CRDItemDingERelation>& relations)
{
    // The vector should be the one the grid was filled from, since the formulas go back into its
    // relations.
    return CRDItemRelationTable::IsGridComplete(pGrid, 5, relations);
}

std::wstring CRDItemDingERelationDbUtil::GetItemTypeName(int itemType)
{
    return CRDItemRelationTable::GetItemTypeName(itemType);
}

int CRDItemDingERelationDbUtil::GetItemType(const wchar_t* name)
{
    // Two names lead to kind 4, 防护管 and 防护材料, so a name turned into a kind cannot always be
    // recovered from it. Kinds 6 and 7 are known here although GetItemTypeName has no name for
    // them.
    static const struct {
        const wchar_t* name;
        int itemType;
    } kItemTypeNames[] = {{L"设备", 1}, {L"线缆", 2}, {L"线槽", 3}, {L"防护管", 4}, {L"防护材料", 4},
                          {L"其他", 5}, {L"机柜", 6}, {L"连通件", 7}};
    if (!name)
        return 0;
    // The whole name has to match apart from case; a longer text that merely contains 设备 gives 0,
    // which is no kind.
    for (const auto& entry : kItemTypeNames)
        if (CStringUtil::CompareNoCase(name, entry.name) == 0)
            return entry.itemType;
    return 0;
}

bool CRDItemDingERelationDbUtil::GetItemsOfDingE(int dingEId, std::vector<std::wstring>& kinds,
                                                 std::vector<std::wstring>& names)
{
    return CRDItemRelationTable::GetItemsOfTarget(DingETarget(), dingEId, kinds, names);
}
