/*
 * Checks deleting a cable together with the rows that refer to it, and the cache that finds cables
 * by name and spec. The cache is shared by all tests and changes only when it is refreshed, so a
 * test sets up its database first, then refreshes, then looks up. The fixture empties the cache
 * after each test and counts the message boxes in the transcript of the UI driver.
 */
#include "appcommon/projectdb/CCableDbUtil.h"

#include "SchemaDatabaseTest.h"

#include "host/ui/UiDriver.h"

namespace {

const wchar_t* const kEmptyCableCacheMessage = L"请联系软件开发者:线缆缓存表内容为空, 确认是否需要重新生成?";

class CCableDbUtilTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        cad::UiDriver::install(nullptr);
    }
    void TearDown() override
    {
        // The cache lives for the module; leave it empty for the next test.
        UseMissingDatabase();
        // Refreshing against a missing database is what empties the cache, so the switch to that
        // database has to come before it.
        CCableDbUtil::RefreshCableCache();
        SchemaDatabaseTest::TearDown();
    }

    static int MessageBoxCount()
    {
        int count = 0;
        // Both conditions must hold for a line to add one; other message boxes are not counted.
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            count += line.starts_with(L"message box") && line.find(kEmptyCableCacheMessage) != std::wstring::npos;
        return count;
    }
};

} // namespace

TEST_F(CCableDbUtilTest, DeleteRemovesEveryRowThatNamesTheCable)
{
    // Id 9 stands in three relation tables but has no Cable row. In the RDItem tables only type 2
    // goes with a cable; the row of type 3 has the same item id 1 and must survive.
    UseSchemaDatabase("INSERT INTO Cable (CableID, Name) VALUES (1, 'RVS'), (2, 'SYV');"
                      "INSERT INTO DeviceCableRelation (DeviceID, CableID) VALUES (5, 1), (5, 2), (6, 9);"
                      "INSERT INTO SubSystemCableRelation (SubSystemID, CableID) VALUES (1, 1), (1, 2), (2, 9);"
                      "INSERT INTO RDItemDingERelation (RDItemType, RDItemID, DingEID) VALUES (2, 1, 1), (2, 9, 1);"
                      "INSERT INTO RDItemSBCLRelation (RDItemType, RDItemID, SBCLID) VALUES (2, 1, 1), (3, 1, 1);");
    // Lists each table under its own letter: "D2.1" is a RDItemDingERelation row of type 2 and
    // item 1.
    const auto rows = [this] {
        return QueryCurrent("SELECT 'C' || CableID FROM DeviceCableRelation UNION ALL SELECT 'S' || CableID FROM "
                            "SubSystemCableRelation UNION ALL SELECT 'D' || RDItemType || '.' || RDItemID FROM "
                            "RDItemDingERelation UNION ALL SELECT 'M' || RDItemType || '.' || RDItemID FROM "
                            "RDItemSBCLRelation UNION ALL SELECT 'T' || CableID FROM Cable");
    };
    // The result tells whether a Cable row was deleted. The relation rows of id 9 are removed even
    // though the answer is false.
    EXPECT_FALSE(CCableDbUtil::DeleteCable(9));
    EXPECT_EQ(rows(), "C1|C2|S1|S2|D2.1|M2.1|M3.1|T1|T2");
    EXPECT_TRUE(CCableDbUtil::DeleteCable(1));
    EXPECT_EQ(rows(), "C2|S2|M3.1|T2");

    Execute("CREATE TRIGGER KeepSubSystem BEFORE DELETE ON SubSystemCableRelation "
            "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    // The trigger stops the deletion in one table, and C2 and T2 are still there afterwards: the
    // deletion takes effect as a whole or not at all.
    EXPECT_FALSE(CCableDbUtil::DeleteCable(2));
    EXPECT_EQ(rows(), "C2|S2|M3.1|T2");
}

// Keys are "name-spec": the lowest id owns a key, also one that two
// different pairs share through a hyphen; lookups see disabled rows and
// tell case and blanks apart.
TEST_F(CCableDbUtilTest, TheCacheFindsCablesByNameAndSpec)
{
    UseSchemaDatabase("INSERT INTO Cable (CableID, Name, Spec, MaterialName, Enabled) VALUES "
                      "(1, 'A-B', 'C', '第一', 'Y'), (2, 'A', 'B-C', '第二', 'Y'), (3, 'RVS', '2x1.5', '双绞', 'N'),"
                      "(4, 'RVS', '2x1.5', '重复', 'Y');");
    std::map<std::wstring, CCable> cache;
    CCableDbUtil::BuildCableCache(cache);
    // Rows 1 and 2 both give the key "A-B-C", rows 3 and 4 both "RVS-2x1.5", so four rows make two
    // entries.
    EXPECT_EQ(cache.size(), 2u);

    // BuildCableCache filled only the caller's map; the lookups below read the shared cache, which
    // has to be loaded separately.
    CCableDbUtil::RefreshCableCache();
    struct Case {
        const wchar_t* name;
        const wchar_t* spec;
        int expectedId;
    };
    const Case cases[] = {
        {L"A-B", L"C", 1}, {L"A", L"B-C", 1}, {L"RVS", L"2x1.5", 3},
        {L"rvs", L"2x1.5", 0}, {L"RVS ", L"2x1.5", 0}, {L"RVS", L"2X1.5", 0},
    };
    for (const Case& c : cases) {
        CCable cable;
        // A value no row has, to show that a miss leaves the caller's cable untouched.
        cable.CableID = -1;
        EXPECT_EQ(CCableDbUtil::FindCachedCable(c.name, c.spec, cable), c.expectedId > 0);
        EXPECT_EQ(cable.CableID, c.expectedId > 0 ? c.expectedId : -1);
    }
    std::wstring materialName = L"默认";
    EXPECT_TRUE(CCableDbUtil::GetCachedMaterialName(L"RVS", L"2x1.5", materialName));
    EXPECT_EQ(materialName, L"双绞");
    // A miss keeps the text passed in, here the one from the lookup before, so callers can preset
    // a default.
    EXPECT_FALSE(CCableDbUtil::GetCachedMaterialName(L"SYV", L"75-5", materialName));
    EXPECT_EQ(materialName, L"双绞");

    // The cache keeps the rows of the last refresh.
    Execute("DELETE FROM Cable;");
    CCable cable;
    EXPECT_TRUE(CCableDbUtil::FindCachedCable(L"A", L"B-C", cable));
    // The misses above raised no message, since the cache itself was not empty.
    EXPECT_EQ(MessageBoxCount(), 0);
}

TEST_F(CCableDbUtilTest, AnEmptyCacheIsReportedAtEachLookup)
{
    UseMissingDatabase();
    CCableDbUtil::RefreshCableCache();
    CCable cable;
    std::wstring materialName = L"默认";
    EXPECT_FALSE(CCableDbUtil::FindCachedCable(L"RVS", L"2x1.5", cable));
    EXPECT_FALSE(CCableDbUtil::GetCachedMaterialName(L"RVS", L"2x1.5", materialName));
    EXPECT_EQ(materialName, L"默认");
    // One message for each of the two lookups; the first does not silence the second.
    EXPECT_EQ(MessageBoxCount(), 2);
}
