/*
 * Applies the shared relation code to equipment materials by passing the kSBCL target, and adds
 * what needs the record types: relations joined to their materials, the item map and the grid
 * rows. For editing, InitGrid sets the columns, FillGrid writes the relations, and IsGridComplete
 * copies the formulas back by row position, so the vector must keep its order in between.
 */
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CRDItemRelationTable.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"

namespace {

const CRDItemRelationTable::Target& SBCLTarget()
{
    return CRDItemRelationTable::kSBCL;
}

} // namespace

CRDItemSBCLRelationDbUtil::~CRDItemSBCLRelationDbUtil() = default;

int CRDItemSBCLRelationDbUtil::InsertRelation(const CRDItemSBCLRelation& relation)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return relation.Insert(&database);
}

bool CRDItemSBCLRelationDbUtil::DeleteRelationsOfItem(int itemId, int itemType, CSqliteDatabase* pDatabase)
{
    return CRDItemRelationTable::DeleteRelationsOfItem(SBCLTarget(), itemId, itemType, pDatabase);
}

bool CRDItemSBCLRelationDbUtil::DeleteRelationsOfItem(int itemId, int itemType)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Runs on a connection opened here, so it takes no part in a transaction that the caller has
    // open on another one; inside a transaction the overload with the database is needed.
    return DeleteRelationsOfItem(itemId, itemType, &database);
}

bool CRDItemSBCLRelationDbUtil::HasRelations(int itemId, int itemType, CSqliteDatabase* pDatabase)
{
    return CRDItemRelationTable::HasRelations(SBCLTarget(), itemId, itemType, pDatabase);
}

bool CRDItemSBCLRelationDbUtil::HasRelations(int itemId, int itemType)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return HasRelations(itemId, itemType, &database);
}

// The relation and the material both have a Formula: the relation's comes
// under an alias of its own.
bool CRDItemSBCLRelationDbUtil::GetRelationsOfItem(int itemId, int itemType,
                                                   std::vector<CRDItemSBCLRelation>& relations)
{
    relations.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The inner join leaves out a relation whose material row is gone, so HasRelations can be true
    // while this finds none.
    CSqliteStatement statement(L"Select r.RDItemSBCLRelationID, r.RDItemType, r.RDItemID, r.[Formula] As "
                               L"RelationFormula, s.* From (RDItemSBCLRelation As r Inner Join SBCL As s On r.SBCLID "
                               L"= s.SBCLID) Where RDItemType = @RDItemType And RDItemID = @RDItemID",
                               &database);
    statement.AddIntParameter(L"@RDItemType", itemType);
    statement.AddIntParameter(L"@RDItemID", itemId);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CRDItemSBCLRelation relation;
        relation.RDItemSBCLRelationID = reader[L"RDItemSBCLRelationID"].ToLong();
        relation.RDItemType = reader[L"RDItemType"].ToInteger();
        relation.RDItemID = reader[L"RDItemID"].ToLong();
        relation.Formula = reader[L"RelationFormula"].ToString();
        relation.SBCL = CSBCLDbUtil::ReadSBCL(reader);
        relations.push_back(relation);
    }
    return !relations.empty();
}

void CRDItemSBCLRelationDbUtil::LoadItemSBCLMap(std::map<std::wstring, std::vector<CSBCL>>& out)
{
    out.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Each kind has its own item table and so its own statement. The passes add to the same map,
    // and the kind in the key keeps their entries apart.
    for (int itemType = CRDItemRelationTable::kFirstItemType; itemType <= CRDItemRelationTable::kLastItemType;
         ++itemType)
        LoadItemSBCLMapOfType(CRDItemRelationTable::GetItemMapSql(SBCLTarget(), itemType), itemType, &database, out);
}

void CRDItemSBCLRelationDbUtil::LoadItemSBCLMapOfType(const std::wstring& sql, int itemType,
                                                      CSqliteDatabase* pDatabase,
                                                      std::map<std::wstring, std::vector<CSBCL>>& out)
{
    // ReadSBCL leaves RFormula empty; LoadItemMapOfType fills it from the relation before storing
    // the record. A material linked to two items is therefore stored twice, each copy with its own
    // relation formula.
    CRDItemRelationTable::LoadItemMapOfType(sql, itemType, pDatabase, out, &CSBCLDbUtil::ReadSBCL);
}

int CRDItemSBCLRelationDbUtil::InitGrid(cad::Grid* pGrid)
{
    return CRDItemRelationTable::InitGrid(pGrid, {L"序号", L"名称", L"规格", L"单位", L"关系公式", L"材料公式", L"备注"});
}

void CRDItemSBCLRelationDbUtil::FillGrid(const std::vector<CRDItemSBCLRelation>& relations, cad::Grid* pGrid)
{
    std::vector<std::vector<std::wstring>> rows;
    for (const CRDItemSBCLRelation& relation : relations) {
        const CSBCL& sbcl = relation.SBCL;
        // The order must match the headers in InitGrid from the second one on; the first, 序号, is
        // filled by the shared FillGrid.
        rows.push_back({sbcl.Name, sbcl.Spec, sbcl.Unit, relation.Formula, sbcl.Formula, sbcl.Remark});
    }
    // Column 4 is the relation formula: column 0 holds the number, 1 to 3 the name, spec and unit.
    // IsGridComplete reads the same column, so the two must change together.
    CRDItemRelationTable::FillGrid(pGrid, rows, 4);
}

bool CRDItemSBCLRelationDbUtil::IsGridComplete(cad::Grid* pGrid, std::vector<CRDItemSBCLRelation>& relations)
{
    return CRDItemRelationTable::IsGridComplete(pGrid, 4, relations);
}

bool CRDItemSBCLRelationDbUtil::GetItemsOfSBCL(int sbclId, std::vector<std::wstring>& kinds,
                                               std::vector<std::wstring>& names)
{
    return CRDItemRelationTable::GetItemsOfTarget(SBCLTarget(), sbclId, kinds, names);
}
