/*
 * Checks which cables a subsystem offers and how its relation rows are added, removed and
 * replaced. Each test fills a new database from the same rows, calls the utility and then reads
 * the relation table directly with RowsOf, so the stored rows are checked apart from what the
 * utility returns. The failure cases use a trigger that refuses one cable, and a database that
 * does not exist.
 */
#include "appcommon/projectdb/CCableRelationDbUtil.h"

#include "SchemaDatabaseTest.h"

#include <filesystem>

namespace {

// Subsystem 1 has four relations, of which cable 2 is disabled and cable 99 has no Cable row, so
// two are left to offer.
const char* const kSubSystemCableRows =
    "INSERT INTO Cable(CableID, Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
    "(1, 'ZR-RVS', '阻燃双绞线', '2x1.5', 'm', '[数量]', 'r', 'Y'), (2, 'SYV', '同轴电缆', '75-5', 'm', '', '', 'N'), "
    "(3, 'UTP', '网线', 'CAT6', 'm', '', '', 'Y');"
    "INSERT INTO SubSystemCableRelation(SubSystemID, CableID) VALUES (1, 1), (1, 2), (1, 3), (2, 3), (1, 99);";

class CCableRelationDbUtilTest : public SchemaDatabaseTest {
protected:
    std::string RowsOf(int subSystemId)
    {
        std::string sql = "SELECT CableID FROM SubSystemCableRelation WHERE SubSystemID = ";
        sql += std::to_string(subSystemId);
        // Ordering by the row's own id shows the order of insertion, which the tests on adding and
        // replacing compare.
        sql += " ORDER BY SubSystemCableRelationID";
        return QueryCurrent(sql);
    }
};

} // namespace

// Disabled cables and relations whose cable is gone are not offered; the
// relation rows stay.
TEST_F(CCableRelationDbUtilTest, ASubSystemOffersItsEnabledCables)
{
    UseSchemaDatabase(kSubSystemCableRows);
    // Starts with one blank cable, which must not be left in the result.
    std::vector<CCable> cables(1);
    CCableRelationDbUtil::GetCablesOfSubSystem(1, cables);
    ASSERT_EQ(cables.size(), 2u);
    EXPECT_EQ(cables[0].CableID, 1);
    EXPECT_EQ(cables[0].Name, L"ZR-RVS");
    EXPECT_EQ(cables[0].Spec, L"2x1.5");
    EXPECT_EQ(cables[0].Unit, L"m");
    EXPECT_EQ(cables[0].Remark, L"r");
    EXPECT_TRUE(cables[0].Enabled);
    // The row of cable 1 has a material name and a formula, but this query does not fill them;
    // they are not to be taken as empty in the database.
    EXPECT_TRUE(cables[0].MaterialName.empty());
    EXPECT_TRUE(cables[0].Formula.empty());
    EXPECT_EQ(cables[1].CableID, 3);
    EXPECT_EQ(RowsOf(1), "1|2|3|99");

    CCableRelationDbUtil::GetCablesOfSubSystem(5, cables);
    EXPECT_TRUE(cables.empty());
}

TEST_F(CCableRelationDbUtilTest, RelationsAreAddedAndRemovedOneByOne)
{
    UseSchemaDatabase(kSubSystemCableRows);
    // The cable comes first and the subsystem second, the reverse of the column order in the
    // table. Success gives a number above 0, failure gives 0.
    EXPECT_GT(CCableRelationDbUtil::InsertRelation(1, 2), 0);
    EXPECT_EQ(RowsOf(2), "3|1");
    EXPECT_TRUE(CCableRelationDbUtil::DeleteRelation(3, 2));
    // The row is already gone, and deleting nothing counts as false.
    EXPECT_FALSE(CCableRelationDbUtil::DeleteRelation(3, 2));
    EXPECT_EQ(RowsOf(2), "1");
}

TEST_F(CCableRelationDbUtilTest, SettingTheCablesOfASubSystemReplacesItsRows)
{
    UseSchemaDatabase(kSubSystemCableRows);
    // The given order and the repeated 3 are both kept. The rows of subsystem 2 are not touched.
    EXPECT_TRUE(CCableRelationDbUtil::SetCablesOfSubSystem(1, {3, 1, 3}));
    EXPECT_EQ(RowsOf(1), "3|1|3");
    EXPECT_EQ(RowsOf(2), "3");
    EXPECT_TRUE(CCableRelationDbUtil::SetCablesOfSubSystem(1, {}));
    EXPECT_EQ(RowsOf(1), "");
    EXPECT_EQ(RowsOf(2), "3");
}

// Nothing written is no success: a failing insert keeps the old rows, and
// a missing database gives false.
TEST_F(CCableRelationDbUtilTest, AFailedSettingKeepsTheRowsAsTheyWere)
{
    UseSchemaDatabase(kSubSystemCableRows);
    Execute("CREATE TRIGGER FailCable BEFORE INSERT ON SubSystemCableRelation WHEN NEW.CableID = 2 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Cable 1 would be accepted before cable 2 is refused, yet the old four rows remain: removing
    // the old rows and inserting the new ones stand or fall together.
    EXPECT_FALSE(CCableRelationDbUtil::SetCablesOfSubSystem(1, {1, 2, 3}));
    EXPECT_EQ(RowsOf(1), "1|2|3|99");
    EXPECT_EQ(CCableRelationDbUtil::InsertRelation(2, 4), 0);

    UseMissingDatabase();
    // An empty list is a success on a real database, as shown above, so the false here comes from
    // the missing file. The attempt must not create that file either.
    EXPECT_FALSE(CCableRelationDbUtil::SetCablesOfSubSystem(1, {}));
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(g_strDatabasePath)));
}
