// The tray and cable type tables share their behaviour; each case runs on
// both through their public classes.

#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "SchemaDatabaseTest.h"

#include "host/platform/CodePage.h"

namespace {

// Maps the names of the tray functions to the common ones the typed tests call. CableTable must
// offer the same members, or the suite does not compile for it.
struct BridgeTable {
    using Row = CBridge;
    static constexpr const char* table = "Bridge";
    // Value of RDItemType that marks relations of this table; the cable table uses 2. Both kinds
    // share the relation tables, so an id alone does not identify an item.
    static constexpr int itemType = 3;
    static int& Id(Row& row) { return row.BridgeID; }
    static void Get(bool all, std::vector<Row>& rows) { CBridgeDbUtil::GetBridges(all, rows); }
    static bool GetById(int id, Row& row) { return CBridgeDbUtil::GetBridgeById(id, row); }
    static int Insert(const Row& row) { return CBridgeDbUtil::InsertBridge(row); }
    // Returns the new id, or 0 on failure. The relation lists are not const because the insert
    // writes the new id into them.
    static int Insert(const Row& row, std::vector<CRDItemDingERelation>& d, std::vector<CRDItemSBCLRelation>& s)
    {
        return CBridgeDbUtil::InsertBridge(row, d, s);
    }
    static bool Update(const Row& row, std::vector<CRDItemDingERelation>& d, std::vector<CRDItemSBCLRelation>& s)
    {
        return CBridgeDbUtil::UpdateBridge(row, d, s);
    }
    static bool UpdateName(const Row& row) { return CBridgeDbUtil::UpdateBridgeName(row); }
    static bool Delete(int id) { return CBridgeDbUtil::DeleteBridge(id); }
};

struct CableTable {
    using Row = CCable;
    static constexpr const char* table = "Cable";
    static constexpr int itemType = 2;
    static int& Id(Row& row) { return row.CableID; }
    static void Get(bool all, std::vector<Row>& rows) { CCableDbUtil::GetCables(all, rows); }
    static bool GetById(int id, Row& row) { return CCableDbUtil::GetCableById(id, row); }
    static int Insert(const Row& row) { return CCableDbUtil::InsertCable(row); }
    static int Insert(const Row& row, std::vector<CRDItemDingERelation>& d, std::vector<CRDItemSBCLRelation>& s)
    {
        return CCableDbUtil::InsertCable(row, d, s);
    }
    static bool Update(const Row& row, std::vector<CRDItemDingERelation>& d, std::vector<CRDItemSBCLRelation>& s)
    {
        return CCableDbUtil::UpdateCable(row, d, s);
    }
    static bool UpdateName(const Row& row) { return CCableDbUtil::UpdateCableName(row); }
    static bool Delete(int id) { return CCableDbUtil::DeleteCable(id); }
};

// Fixture for both tables. Its base class depends on the template argument, so the tests must
// reach inherited members through this->.
template <class Table> class CDesignItemTableTest : public SchemaDatabaseTest {
protected:
    using Row = typename Table::Row;

    // Rows 1 to 3 enabled "Y", "N" and "y"; relations of row 1 of this kind
    // and of another kind.
    void UseRows() { UseSchemaDatabase(RowsSql()); }
    // Kept apart from UseRows so that a test can look at the empty tables first and add the rows
    // later. The ids 1 to 3 come from the insert order. The relation of item 9 has no item row,
    // which lets tests see what happens to strays.
    static std::string RowsSql()
    {
        const std::string table = Table::table;
        const std::string kind = std::to_string(Table::itemType);
        return ("INSERT INTO " + table +
                          " (Name, Spec, Enabled) VALUES ('甲', 'S1', 'Y'), ('乙', 'S2', 'N'), ('丙', 'S3', 'y');"
                          "INSERT INTO RDItemDingERelation (RDItemType, RDItemID, DingEID) VALUES (" +
                          kind + ", 1, 11), (1, 1, 12);"
                                 "INSERT INTO RDItemSBCLRelation (RDItemType, RDItemID, SBCLID) VALUES (" +
                          kind + ", 1, 21), (" + kind + ", 9, 22);");
    }

    // Flattens both relation tables into one text, such as "D3.1=11" for tray 1 with DingEID 11. A
    // NULL Formula would turn the whole entry into NULL, hence ifnull. There is no ORDER BY, so
    // the expected texts rely on rows coming back in insertion order, D entries before S entries.
    std::string Relations()
    {
        return QueryCurrent("SELECT 'D' || RDItemType || '.' || RDItemID || '=' || DingEID || ifnull(Formula, '') FROM "
                            "RDItemDingERelation UNION ALL SELECT 'S' || RDItemType || '.' || RDItemID || '=' || "
                            "SBCLID || ifnull(Formula, '') FROM RDItemSBCLRelation");
    }

    // Gives each listed row as id, name and a plus or minus for enabled, in list order, such as
    // "2乙-".
    std::string Names(bool all)
    {
        // The list starts with one default row; if Get appended instead of starting afresh, that
        // row would show up at the front of the result.
        std::vector<Row> rows(1);
        Table::Get(all, rows);
        std::wstring names;
        for (Row& row : rows)
            names += std::to_wstring(Table::Id(row)) + row.Name + (row.Enabled ? L"+" : L"-");
        return cad::toUtf8(names);
    }

    // Fills the text columns with quotes and a character beyond the basic plane, so that text
    // pasted into SQL or cut in conversion would show. The id is left for the caller to set.
    static Row NewRow(const std::wstring& name)
    {
        Row row;
        row.Name = name;
        row.MaterialName = L"新设'" + name + L"' \U0001F50C";
        row.Spec = L"2x1.5";
        row.Unit = L"m";
        row.Formula = L"[数量]*1.05";
        row.Remark = L"it's";
        return row;
    }

    // Builds relations without an RDItemID, since the insert or update under test has to fill it
    // in. The formula holds quotes to check that it is bound as well.
    static std::vector<CRDItemDingERelation> DingEs(std::initializer_list<int> ids)
    {
        std::vector<CRDItemDingERelation> relations;
        for (int id : ids) {
            relations.emplace_back();
            relations.back().RDItemType = Table::itemType;
            relations.back().DingE.DingEID = id;
            relations.back().Formula = L"'f'";
        }
        return relations;
    }

    // Leaves Formula unset, so these entries appear in Relations() without a suffix.
    static std::vector<CRDItemSBCLRelation> Sbcls(std::initializer_list<int> ids)
    {
        std::vector<CRDItemSBCLRelation> relations;
        for (int id : ids) {
            relations.emplace_back();
            relations.back().RDItemType = Table::itemType;
            relations.back().SBCL.SBCLID = id;
        }
        return relations;
    }
};

using DesignItemTables = ::testing::Types<BridgeTable, CableTable>;
// Runs each TYPED_TEST below once for trays and once for cables.
TYPED_TEST_SUITE(CDesignItemTableTest, DesignItemTables);

} // namespace

// Without disabled rows only "Y" is kept; read back, a lower-case y is
// enabled. Rows come in ascending id.
TYPED_TEST(CDesignItemTableTest, ListsAndLookUps)
{
    this->UseSchemaDatabase();
    EXPECT_EQ(this->Names(true), "");
    this->Execute(this->RowsSql());
    EXPECT_EQ(this->Names(true), "1甲+2乙-3丙+");
    // Row 3 is missing although it reads back as enabled: the filter compares with an upper-case
    // "Y", while reading accepts both cases.
    EXPECT_EQ(this->Names(false), "1甲+");

    typename TypeParam::Row row;
    row.Name = L"untouched";
    EXPECT_FALSE(TypeParam::GetById(42, row));
    EXPECT_EQ(row.Name, L"untouched");
    ASSERT_TRUE(TypeParam::GetById(2, row));
    EXPECT_EQ(TypeParam::Id(row), 2);
    EXPECT_EQ(row.Spec, L"S2");
    EXPECT_FALSE(row.Enabled);
}

// Follows one item from insert through reading back to renaming, and checks that the relations
// already there stay as they were.
TYPED_TEST(CDesignItemTableTest, InsertWithRelationsReadsBackWhole)
{
    this->UseRows();
    auto row = this->NewRow(L"新'型 \U0001F50C");
    row.Enabled = false;
    auto dingEs = this->DingEs({31, 32});
    auto sbcls = this->Sbcls({41});
    const int id = TypeParam::Insert(row, dingEs, sbcls);
    EXPECT_EQ(id, 4);
    // The row is passed as const and keeps its own id; the new id reaches the caller through the
    // return value and these relation lists.
    EXPECT_EQ(dingEs[1].RDItemID, id);
    EXPECT_EQ(sbcls[0].RDItemID, id);
    const std::string kind = std::to_string(TypeParam::itemType);
    // For trays this reads "D3.1=11|D1.1=12|D3.4=31'f'|D3.4=32'f'|S3.1=21|S3.9=22|S3.4=41": the
    // new entries of item 4 follow the seeded ones of each table.
    EXPECT_EQ(this->Relations(), "D" + kind + ".1=11|D1.1=12|D" + kind + ".4=31'f'|D" + kind + ".4=32'f'|S" + kind +
                                     ".1=21|S" + kind + ".9=22|S" + kind + ".4=41");

    typename TypeParam::Row read;
    ASSERT_TRUE(TypeParam::GetById(id, read));
    EXPECT_EQ(read.Name, row.Name);
    EXPECT_EQ(read.MaterialName, row.MaterialName);
    EXPECT_EQ(read.Spec, row.Spec);
    EXPECT_EQ(read.Unit, row.Unit);
    EXPECT_EQ(read.Formula, row.Formula);
    EXPECT_EQ(read.Remark, row.Remark);
    EXPECT_FALSE(read.Enabled);
    EXPECT_EQ(TypeParam::Insert(row), 5);

    read.Name = L"改'名";
    EXPECT_TRUE(TypeParam::UpdateName(read));
    // No row has id 42, so the rename reports false and the check below still finds the name given
    // to row 4.
    TypeParam::Id(read) = 42;
    EXPECT_FALSE(TypeParam::UpdateName(read));
    ASSERT_TRUE(TypeParam::GetById(id, read));
    EXPECT_EQ(read.Name, L"改'名");
}

// An update replaces the item's relations of its own kind exactly; a row
// not in the table touches none.
TYPED_TEST(CDesignItemTableTest, UpdateReplacesRelationsOfExistingRowsOnly)
{
    this->UseRows();
    const std::string before = this->Relations();
    auto missing = this->NewRow(L"无");
    // Item 9 has no row but does own a seeded SBCL relation. The update must find out that the row
    // is absent before it deletes or adds relations.
    TypeParam::Id(missing) = 9;
    auto dingEs = this->DingEs({31});
    auto sbcls = this->Sbcls({41});
    EXPECT_FALSE(TypeParam::Update(missing, dingEs, sbcls));
    EXPECT_EQ(this->Relations(), before);

    auto row = this->NewRow(L"甲'");
    TypeParam::Id(row) = 1;
    EXPECT_TRUE(TypeParam::Update(row, dingEs, sbcls));
    const std::string kind = std::to_string(TypeParam::itemType);
    // The old entries 11 and 21 of item 1 are gone. The kind 1 relation with the same item id
    // stays, and so does the stray of item 9, which now precedes the newly added 41.
    EXPECT_EQ(this->Relations(), "D1.1=12|D" + kind + ".1=31'f'|S" + kind + ".9=22|S" + kind + ".1=41");
    typename TypeParam::Row read;
    ASSERT_TRUE(TypeParam::GetById(1, read));
    EXPECT_EQ(read.Name, L"甲'");
    EXPECT_EQ(read.Remark, L"it's");

    // Empty lists mean "no relations", not "leave them as they are", so callers must pass the full
    // set on each update.
    std::vector<CRDItemDingERelation> noDingEs;
    std::vector<CRDItemSBCLRelation> noSbcls;
    EXPECT_TRUE(TypeParam::Update(row, noDingEs, noSbcls));
    EXPECT_EQ(this->Relations(), "D1.1=12|S" + kind + ".9=22");
}

// The return value speaks of the item row alone. Deleting item 9 gives false, yet its stray
// relation 22 is removed.
TYPED_TEST(CDesignItemTableTest, DeleteRemovesRelationsAlsoOfAMissingRow)
{
    this->UseRows();
    const std::string kind = std::to_string(TypeParam::itemType);
    EXPECT_FALSE(TypeParam::Delete(9));
    EXPECT_EQ(this->Relations(), "D" + kind + ".1=11|D1.1=12|S" + kind + ".1=21");
    EXPECT_TRUE(TypeParam::Delete(1));
    EXPECT_EQ(this->Relations(), "D1.1=12");
    EXPECT_EQ(this->Names(true), "2乙-3丙+");
}

// Each write spans several tables and must be all or nothing. The triggers use RAISE(ABORT), which
// undoes only the failing statement and leaves the transaction open, so the rollback has to come
// from the code under test.
TYPED_TEST(CDesignItemTableTest, AFailingRelationWriteLeavesTheTablesAsTheyWere)
{
    this->UseRows();
    this->Execute("CREATE TRIGGER RefuseDingE BEFORE INSERT ON RDItemDingERelation WHEN NEW.DingEID = 666 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                  "CREATE TRIGGER KeepSbcl BEFORE DELETE ON RDItemSBCLRelation WHEN OLD.SBCLID = 21 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    const std::string names = this->Names(true);
    const std::string relations = this->Relations();

    auto row = this->NewRow(L"新");
    // Relation 31 is acceptable and 666 is refused, so the item row and a relation may already be
    // written when the insert fails.
    auto dingEs = this->DingEs({31, 666});
    auto sbcls = this->Sbcls({41});
    EXPECT_EQ(TypeParam::Insert(row, dingEs, sbcls), 0);
    TypeParam::Id(row) = 1;
    EXPECT_FALSE(TypeParam::Update(row, dingEs, sbcls));
    // A delete inserts nothing, so only KeepSbcl can stop it, through relation 21 of item 1.
    EXPECT_FALSE(TypeParam::Delete(1));
    EXPECT_EQ(this->Names(true), names);
    EXPECT_EQ(this->Relations(), relations);
}

// Each call has to report failure in its own way: an empty list, id 0 or false.
TYPED_TEST(CDesignItemTableTest, AMissingDatabaseYieldsNothing)
{
    this->UseMissingDatabase();
    EXPECT_EQ(this->Names(true), "");
    auto row = this->NewRow(L"x");
    auto dingEs = this->DingEs({1});
    auto sbcls = this->Sbcls({1});
    EXPECT_EQ(TypeParam::Insert(row), 0);
    EXPECT_EQ(TypeParam::Insert(row, dingEs, sbcls), 0);
    EXPECT_FALSE(TypeParam::Update(row, dingEs, sbcls));
    EXPECT_FALSE(TypeParam::UpdateName(row));
    EXPECT_FALSE(TypeParam::Delete(1));
    EXPECT_FALSE(TypeParam::GetById(1, row));
}

namespace {

class CBridgeNameTest : public SchemaDatabaseTest {};

} // namespace

// Disabled rows count; names compare exactly, case and blanks included.
TEST_F(CBridgeNameTest, ANameIsInUseByAnyRow)
{
    UseSchemaDatabase();
    CBridge bridge;
    bridge.Name = L"槽式桥架100*50";
    EXPECT_TRUE(CBridgeDbUtil::IsNameUnused(bridge));
    Execute("INSERT INTO Bridge (Name, Enabled) VALUES ('槽式桥架100*50', 'N'), ('Tray''s', 'Y');");
    // The names differ from stored ones by a trailing blank or by the case of one letter, and such
    // near matches count as unused. The first name belongs to a disabled row and is still taken.
    const struct {
        const wchar_t* name;
        bool unused;
    } cases[] = {{L"槽式桥架100*50", false}, {L"槽式桥架100*50 ", true}, {L"Tray's", false}, {L"tray's", true}};
    for (const auto& c : cases) {
        bridge.Name = c.name;
        EXPECT_EQ(CBridgeDbUtil::IsNameUnused(bridge), c.unused) << cad::toUtf8(c.name);
    }
}
