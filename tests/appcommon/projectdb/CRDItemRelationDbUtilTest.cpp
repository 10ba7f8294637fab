/*
 * Checks the relations that tie a design item to its norms and materials, in the tables and in the
 * grids where they are edited. An item is known by its id and its kind code, and the functions
 * take them in that order. The database tests start from the rows of kDesignItemRelationRows and
 * cover reading, deleting, work inside a caller's transaction, and the maps keyed by item name,
 * spec and kind. The grid tests need no database: relations are shown by FillGrid, and
 * IsGridComplete carries edited formulas back into the same list.
 */
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTransaction.h"
#include "host/platform/CodePage.h"
#include "host/ui/Grid.h"

#include "DesignItemRelationRows.h"
#include "SchemaDatabaseTest.h"

#include <gmock/gmock.h>

#include <utility>

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

class CRDItemRelationDbUtilTest : public SchemaDatabaseTest {};

// Name and relation formula of each norm or material of a map entry.
template <class Record>
std::vector<std::pair<std::wstring, std::wstring>> NamesAndFormulas(const std::vector<Record>& records)
{
    // Works for CDingE and CSBCL alike because both have the members Name and RFormula.
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (const Record& record : records)
        out.emplace_back(record.Name, record.RFormula);
    return out;
}

bool IsReadOnly(const cad::Grid& grid, int row, int column)
{
    // The state is a set of flags, so the read-only bit is tested alone.
    return (grid.itemState(row, column) & cad::GridCell::kReadOnly) != 0;
}

} // namespace

TEST(CRDItemDingERelationDbUtilKinds, NamesAndCodesOfTheDesignItemKinds)
{
    const struct {
        const wchar_t* name;
        int itemType;
    } names[] = {{L"设备", 1}, {L"线缆", 2}, {L"线槽", 3}, {L"防护管", 4}, {L"防护材料", 4},
                 {L"其他", 5}, {L"机柜", 6}, {L"连通件", 7}, {L"其他工程量", 0}, {L"", 0}};
    // Two names lead to code 4, and an unknown or empty name gives 0. The comparison is with the
    // whole name: the longer one that starts with 其他 does not become 5.
    for (const auto& entry : names)
        EXPECT_EQ(CRDItemDingERelationDbUtil::GetItemType(entry.name), entry.itemType) << cad::toUtf8(entry.name);
    EXPECT_EQ(CRDItemDingERelationDbUtil::GetItemType(nullptr), 0);
    // The way back is narrower: 4 gives only the first of its two names, and 6 and 7 give an empty
    // text although their names are recognised above.
    const wchar_t* const typeNames[] = {L"", L"设备", L"线缆", L"线槽", L"防护管", L"其他", L"", L""};
    for (int itemType = 0; itemType < 8; ++itemType)
        EXPECT_EQ(CRDItemDingERelationDbUtil::GetItemTypeName(itemType), typeNames[itemType]) << itemType;
}

// Each value of a joined row comes from its own part: the relation's
// formula from the relation, the material's own formula and spec from the
// material.
TEST_F(CRDItemRelationDbUtilTest, RelationsOfAnItemCarryTheirNormOrMaterial)
{
    UseSchemaDatabase(kDesignItemRelationRows);
    std::vector<CRDItemDingERelation> norms;
    ASSERT_TRUE(CRDItemDingERelationDbUtil::GetRelationsOfItem(1, 1, norms));
    // Device 1 has two norms, and they come back in the order of their relations.
    ASSERT_EQ(norms.size(), 2u);
    EXPECT_EQ(norms[0].RDItemDingERelationID, 1);
    EXPECT_EQ(norms[0].RDItemID, 1);
    EXPECT_EQ(norms[0].RDItemType, 1);
    EXPECT_EQ(norms[0].Formula, L"[数量]");
    EXPECT_EQ(norms[0].DingE.DingEID, 1);
    EXPECT_EQ(norms[0].DingE.Name, L"探测器安装");
    EXPECT_EQ(norms[0].DingE.Number, L"WD-01-001");
    EXPECT_EQ(norms[0].DingE.Price, 12.5);
    EXPECT_EQ(norms[0].DingE.Spec, L"normspec");
    EXPECT_EQ(norms[0].DingE.Unit, L"个");
    EXPECT_EQ(norms[0].DingE.Remark, L"r1");
    EXPECT_EQ(norms[1].Formula, L"[数量]*2");

    std::vector<CRDItemSBCLRelation> materials;
    ASSERT_TRUE(CRDItemSBCLRelationDbUtil::GetRelationsOfItem(1, 1, materials));
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].RDItemSBCLRelationID, 1);
    EXPECT_EQ(materials[0].RDItemType, 1);
    EXPECT_EQ(materials[0].RDItemID, 1);
    // Relation and material both have a Formula. Here they differ, *3 against *1.1 below, so a
    // mix-up in the join would show.
    EXPECT_EQ(materials[0].Formula, L"[数量]*3");
    EXPECT_EQ(materials[0].SBCL.SBCLID, 1);
    EXPECT_EQ(materials[0].SBCL.Name, L"膨胀螺栓");
    EXPECT_EQ(materials[0].SBCL.Spec, L"M8");
    EXPECT_EQ(materials[0].SBCL.Unit, L"套");
    EXPECT_EQ(materials[0].SBCL.Formula, L"[数量]*1.1");
    EXPECT_EQ(materials[0].SBCL.Remark, L"own");
}

TEST_F(CRDItemRelationDbUtilTest, AnItemWithoutRelations)
{
    UseSchemaDatabase(kDesignItemRelationRows);
    // Each list starts with one element to show that a search without result empties it.
    std::vector<CRDItemDingERelation> norms(1);
    std::vector<CRDItemSBCLRelation> materials(1);
    // This is item 5 of kind 1. Swapped, the arguments would mean item 1 of kind 5, which does
    // have relations.
    EXPECT_FALSE(CRDItemDingERelationDbUtil::GetRelationsOfItem(5, 1, norms));
    EXPECT_TRUE(norms.empty());
    EXPECT_FALSE(CRDItemSBCLRelationDbUtil::GetRelationsOfItem(5, 1, materials));
    EXPECT_TRUE(materials.empty());
    EXPECT_FALSE(CRDItemDingERelationDbUtil::HasRelations(5, 1));
    EXPECT_FALSE(CRDItemSBCLRelationDbUtil::HasRelations(5, 1));
    // Deleting nothing is reported as false.
    EXPECT_FALSE(CRDItemDingERelationDbUtil::DeleteRelationsOfItem(5, 1));
    EXPECT_FALSE(CRDItemSBCLRelationDbUtil::DeleteRelationsOfItem(5, 1));
}

// An item is its kind and its id: deleting the relations of device 1 keeps
// those of cable 1, tray 1, conduit 1 and other item 1.
TEST_F(CRDItemRelationDbUtilTest, DeletingRelationsOfAnItemKeepsOtherKindsWithTheSameId)
{
    UseSchemaDatabase(kDesignItemRelationRows);
    EXPECT_TRUE(CRDItemDingERelationDbUtil::HasRelations(1, 1));
    EXPECT_TRUE(CRDItemDingERelationDbUtil::DeleteRelationsOfItem(1, 1));
    EXPECT_TRUE(CRDItemSBCLRelationDbUtil::DeleteRelationsOfItem(1, 1));
    EXPECT_FALSE(CRDItemDingERelationDbUtil::HasRelations(1, 1));
    // What is left under item id 1 belongs to the other kinds; a delete by id alone would return
    // an empty text here.
    EXPECT_EQ(QueryCurrent("SELECT RDItemDingERelationID FROM RDItemDingERelation WHERE RDItemID = 1 ORDER BY 1"),
              "6|7|8|9");
    EXPECT_EQ(QueryCurrent("SELECT RDItemSBCLRelationID FROM RDItemSBCLRelation WHERE RDItemID = 1 ORDER BY 1"),
              "2|3|4");
}

// The forms that take a database work inside the caller's transaction.
TEST_F(CRDItemRelationDbUtilTest, DatabaseFormsRunInTheCallersTransaction)
{
    UseSchemaDatabase(kDesignItemRelationRows);
    {
        // The inner block closes the transaction and this connection before the checks after it,
        // which open the database anew.
        CSqliteDatabase database(g_strDatabasePath);
        ASSERT_TRUE(database.Open());
        CSqliteTransaction transaction(database);
        EXPECT_TRUE(CRDItemDingERelationDbUtil::DeleteRelationsOfItem(1, 1, &database));
        // The same connection sees its own uncommitted delete, so the relations are already gone
        // here.
        EXPECT_FALSE(CRDItemDingERelationDbUtil::HasRelations(1, 1, &database));
        CRDItemSBCLRelation relation;
        relation.RDItemType = 2;
        relation.RDItemID = 1;
        relation.SBCL.SBCLID = 3;
        EXPECT_GT(relation.Insert(&database), 0);
        // Both the delete and the insert have to vanish with the rollback. Had either used a
        // connection of its own, its change would remain and a check below would fail.
        transaction.Rollback();
    }
    EXPECT_TRUE(CRDItemDingERelationDbUtil::HasRelations(1, 1));
    // Item 1 of kind 2 is where the material relation was inserted, and it must not be there any
    // more.
    EXPECT_FALSE(CRDItemSBCLRelationDbUtil::HasRelations(1, 2));

    CRDItemDingERelation relation;
    relation.RDItemType = 2;
    relation.RDItemID = 1;
    relation.Formula = L"[数量]'𝄞";
    relation.DingE.DingEID = 4;
    const int id = CRDItemDingERelationDbUtil::InsertRelation(relation);
    // The new id is only returned; the record keeps 0, so a caller that needs the id must take it
    // from the result.
    EXPECT_EQ(relation.RDItemDingERelationID, 0);
    EXPECT_EQ(QueryCurrent("SELECT RDItemType || ',' || RDItemID || ',' || DingEID || ',' || Formula FROM "
                           "RDItemDingERelation WHERE RDItemDingERelationID = " +
                           std::to_string(id)),
              "2,1,4,[数量]'𝄞");
}

// Keys name the item (its material name and spec, then the kind); the
// records are the norms with their own specs and the relation formulas.
TEST_F(CRDItemRelationDbUtilTest, ItemMapsCollectTheNormsAndMaterialsOfEveryKind)
{
    UseSchemaDatabase(kDesignItemRelationRows);
    // The old entry must be dropped by the load: kept, it would make the count eight instead of
    // seven.
    std::map<std::wstring, std::vector<CDingE>> norms = {{L"stale", {}}};
    CRDItemDingERelationDbUtil::LoadItemDingEMap(norms);
    // The size is checked before the lookups because operator[] adds an empty entry for a key that
    // is not there.
    EXPECT_EQ(norms.size(), 7u);
    // The key joins name, spec and kind with #, so M1 with spec S1 and kind 1 becomes M1#S1#1. The
    // two norms keep their order.
    EXPECT_THAT(NamesAndFormulas(norms[L"M1#S1#1"]),
                ElementsAre(Pair(L"探测器安装", L"[数量]"), Pair(L"线缆敷设", L"[数量]*2")));
    EXPECT_EQ(norms[L"M1#S1#1"][0].Spec, L"normspec");
    EXPECT_EQ(norms[L"M1#S1#1"][0].Price, 12.5);
    EXPECT_EQ(norms[L"M1#S1#1"][0].Number, L"WD-01-001");
    // Both records are the same norm under two relations, told apart only by the relation formula;
    // their order is left open.
    EXPECT_THAT(NamesAndFormulas(norms[L"M2#S2#1"]),
                UnorderedElementsAre(Pair(L"桥架安装", L"a"), Pair(L"桥架安装", L"b")));
    // An empty spec still leaves its place in the key, hence the two # in a row.
    EXPECT_THAT(NamesAndFormulas(norms[L"M3##1"]), ElementsAre(Pair(L"探测器安装", L"[数量]")));
    EXPECT_THAT(NamesAndFormulas(norms[L"RVS线#2x1.5#2"]), ElementsAre(Pair(L"线缆敷设", L"[数量]*1.05")));
    EXPECT_THAT(NamesAndFormulas(norms[L"桥架#100*50#3"]), ElementsAre(Pair(L"探测器安装", L"[数量]")));
    EXPECT_THAT(NamesAndFormulas(norms[L"钢管#20#4"]), ElementsAre(Pair(L"桥架安装", L"[数量]")));
    EXPECT_THAT(NamesAndFormulas(norms[L"系统调试#系统#5"]), ElementsAre(Pair(L"线缆敷设", L"1")));

    std::map<std::wstring, std::vector<CSBCL>> materials;
    CRDItemSBCLRelationDbUtil::LoadItemSBCLMap(materials);
    // Only items that have materials get an entry, so this map is smaller than the one of the
    // norms.
    EXPECT_EQ(materials.size(), 4u);
    ASSERT_EQ(materials[L"M1#S1#1"].size(), 1u);
    const CSBCL& material = materials[L"M1#S1#1"][0];
    EXPECT_EQ(material.SBCLID, 1);
    EXPECT_EQ(material.Name, L"膨胀螺栓");
    EXPECT_EQ(material.Spec, L"M8");
    EXPECT_EQ(material.Unit, L"套");
    // In the map a material carries both formulas: its own in Formula and that of the relation in
    // RFormula.
    EXPECT_EQ(material.Formula, L"[数量]*1.1");
    EXPECT_EQ(material.RFormula, L"[数量]*3");
    EXPECT_EQ(material.Remark, L"own");
    EXPECT_THAT(NamesAndFormulas(materials[L"钢管#20#4"]), ElementsAre(Pair(L"管卡", L"[数量]*2")));
    EXPECT_THAT(NamesAndFormulas(materials[L"桥架#100*50#3"]), ElementsAre(Pair(L"膨胀螺栓", L"[数量]")));
    EXPECT_THAT(NamesAndFormulas(materials[L"系统调试#系统#5"]), ElementsAre(Pair(L"膨胀螺栓", L"2")));
}

TEST(CRDItemRelationGrids, TheNormGridShowsTheRelationsAndTakesOnlyFormulas)
{
    cad::Grid grid;
    // The result is the number of columns. The one row there is so far holds the headers and is
    // fixed, as is the first column.
    EXPECT_EQ(CRDItemDingERelationDbUtil::InitGrid(&grid), 8);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedRowCount(), 1);
    EXPECT_EQ(grid.fixedColumnCount(), 1);
    const wchar_t* const headers[] = {L"序号", L"编号", L"名称", L"规格", L"单位", L"公式", L"价格", L"定额备注"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grid.itemText(0, column), headers[column]);

    std::vector<CRDItemDingERelation> relations(3);
    const double prices[] = {12.50, 30.00, 7.25};
    for (int i = 0; i < 3; ++i) {
        relations[i].Formula = L"[数量]*" + std::to_wstring(i + 1);
        relations[i].DingE.Number = L"WD-" + std::to_wstring(i);
        relations[i].DingE.Name = L"定额";
        relations[i].DingE.Price = prices[i];
        relations[i].DingE.Remark = L"备注";
    }
    CRDItemDingERelationDbUtil::FillGrid(relations, &grid);
    ASSERT_EQ(grid.rowCount(), 4);
    // Row 0 is the header, so relation i stands in row i + 1 and shows that number in the first
    // column: row 2 holds relations[1].
    EXPECT_EQ(grid.itemText(2, 0), L"2");
    EXPECT_EQ(grid.itemText(2, 1), L"WD-1");
    EXPECT_EQ(grid.itemText(2, 5), L"[数量]*2");
    // Prices are shown without trailing zeros: 12.50 becomes 12.5 and 30.00 becomes 30.
    EXPECT_EQ(grid.itemText(1, 6), L"12.5");
    EXPECT_EQ(grid.itemText(2, 6), L"30");
    EXPECT_EQ(grid.itemText(3, 6), L"7.25");
    EXPECT_EQ(grid.itemText(3, 7), L"备注");
    // Column 5, the relation's formula, is the only one open to editing; the number, name and
    // price belong to the norm.
    for (int column = 1; column < 8; ++column)
        EXPECT_EQ(IsReadOnly(grid, 1, column), column != 5) << column;

    grid.setItemText(1, 5, L"[数量]*9");
    grid.setItemText(2, 5, L"");
    // The check also copies. Row 1 goes back into relations[0] although the whole grid is refused
    // for the empty formula in row 2, and relations[1] keeps its old formula. A caller must
    // therefore expect a partly changed list when the result is false.
    EXPECT_FALSE(CRDItemDingERelationDbUtil::IsGridComplete(&grid, relations));
    EXPECT_EQ(relations[0].Formula, L"[数量]*9");
    EXPECT_EQ(relations[1].Formula, L"[数量]*2");
    // With a formula in every row the grid passes, and the new text reaches relations[1].
    grid.setItemText(2, 5, L"1");
    EXPECT_TRUE(CRDItemDingERelationDbUtil::IsGridComplete(&grid, relations));
    EXPECT_EQ(relations[1].Formula, L"1");
}

TEST(CRDItemRelationGrids, TheMaterialGridShowsBothFormulas)
{
    cad::Grid grid;
    // There is no price column here, and the relation's formula stands in column 4, not 5 as in
    // the norm grid.
    EXPECT_EQ(CRDItemSBCLRelationDbUtil::InitGrid(&grid), 7);
    EXPECT_EQ(grid.itemText(0, 4), L"关系公式");
    EXPECT_EQ(grid.itemText(0, 5), L"材料公式");
    // The second relation keeps an empty formula, which is what makes the grid incomplete further
    // down.
    std::vector<CRDItemSBCLRelation> relations(2);
    relations[0].Formula = L"[数量]*3";
    relations[0].SBCL.Name = L"膨胀螺栓";
    relations[0].SBCL.Formula = L"[数量]*1.1";
    CRDItemSBCLRelationDbUtil::FillGrid(relations, &grid);
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.itemText(1, 1), L"膨胀螺栓");
    EXPECT_EQ(grid.itemText(1, 4), L"[数量]*3");
    EXPECT_EQ(grid.itemText(1, 5), L"[数量]*1.1");
    // The material's own formula in column 5 is shown but cannot be changed here; only the
    // relation's can.
    for (int column = 1; column < 7; ++column)
        EXPECT_EQ(IsReadOnly(grid, 2, column), column != 4) << column;
    EXPECT_FALSE(CRDItemSBCLRelationDbUtil::IsGridComplete(&grid, relations));
    grid.setItemText(2, 4, L"[数量]");
    EXPECT_TRUE(CRDItemSBCLRelationDbUtil::IsGridComplete(&grid, relations));
    EXPECT_EQ(relations[1].Formula, L"[数量]");
}
