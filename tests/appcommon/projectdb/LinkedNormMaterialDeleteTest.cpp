/*
 * Runs deletes of norms and materials against a schema database filled with linked and unlinked
 * rows, and checks the return value, the message boxes and the rows left behind. A delete first
 * depends on the relation tables: if some item still refers to the row, the call returns false,
 * one box lists those items, and nothing is removed. The listing functions behind that text are
 * also called directly, to pin down their order and their handling of absent items.
 */
#include "appcommon/projectdb/CDingEDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"
#include "host/ui/UiDriver.h"

#include "DesignItemRelationRows.h"
#include "SchemaDatabaseTest.h"

// A norm or material that a design item still names is never deleted: the
// user sees the linked items instead.
namespace {

class LinkedNormMaterialDeleteTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        // The base makes the test's folder, which UseSchemaDatabase needs for its file, so it has
        // to run first.
        SchemaDatabaseTest::SetUp();
        cad::UiDriver::install(nullptr);
        UseSchemaDatabase(kDesignItemRelationRows);
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::wstring> MessageBoxTexts()
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box: "))
                shown.push_back(line.substr(std::wstring(L"message box: ").size()));
        return shown;
    }
};

} // namespace

TEST_F(LinkedNormMaterialDeleteTest, ANormUsedByADeviceAndATrayIsRefusedWithTwoLines)
{
    // The seed rows leave norm 4 unlinked; these two tie it to device 5 and tray 1.
    Execute("INSERT INTO RDItemDingERelation(RDItemType, RDItemID, DingEID, Formula) VALUES "
            "(1, 5, 4, '[数量]'), (3, 1, 4, '[数量]');");
    EXPECT_FALSE(CDingEDbUtil::DeleteDingE(4));
    // The adjacent literals join into one string, so exactly one box with a heading and two item
    // lines is expected.
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::wstring>{L"当前定额与以下内容项有关联，请检查后再删除."
                                                           L"\n类型:\"设备\"，名称:\"无关联设备\""
                                                           L"\n类型:\"线槽\"，名称:\"槽式桥架100*50\""});
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DingE WHERE DingEID = 4"), "1");
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM RDItemDingERelation WHERE DingEID = 4"), "2");
}

TEST_F(LinkedNormMaterialDeleteTest, AMaterialUsedByAConduitIsRefusedWithOneLine)
{
    // Seed relation 2 links material 2 to conduit 1, named SC20.
    EXPECT_FALSE(CSBCLDbUtil::DeleteSBCL(2));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::wstring>{L"当前设备材料与以下内容项有关联，请检查后再删除."
                                                           L"\n类型:\"防护管线\"，名称:\"SC20\""});
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM SBCL WHERE SBCLID = 2"), "1");
}

// Other items are named by their material name; every kind has its
// listing text.
TEST_F(LinkedNormMaterialDeleteTest, LinkedItemsAreListedByKindAndName)
{
    // Starting with one blank entry shows that the call replaces old content instead of appending
    // to it.
    std::vector<std::wstring> kinds(1);
    std::vector<std::wstring> names(1);
    EXPECT_TRUE(CRDItemDingERelationDbUtil::GetItemsOfDingE(2, kinds, names));
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"设备", L"线缆", L"其他工程量"}));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"感烟探测器", L"RVS", L"系统调试"}));
    EXPECT_TRUE(CRDItemSBCLRelationDbUtil::GetItemsOfSBCL(1, kinds, names));
    // The order follows the relation ids, not the kinds: relations 1, 3 and 4 have kinds 1, 5 and
    // 3.
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"设备", L"其他工程量", L"线槽"}));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"感烟探测器", L"系统调试", L"槽式桥架100*50"}));
    // Without relations the result is false and both lists are emptied, though they held three
    // entries before.
    EXPECT_FALSE(CRDItemDingERelationDbUtil::GetItemsOfDingE(4, kinds, names));
    EXPECT_TRUE(kinds.empty());
    EXPECT_TRUE(names.empty());
}

// A relation still counts when its item's row is gone or its kind has no
// table: the listing shows it with an empty name, and the delete waits.
TEST_F(LinkedNormMaterialDeleteTest, ARelationWhoseItemIsGoneStillRefusesTheDelete)
{
    // Relation 2 now points to a deleted conduit, and the new one has kind 6, outside the five
    // known kinds.
    Execute("DELETE FROM Pipe WHERE PipeID = 1;"
            "INSERT INTO RDItemSBCLRelation(RDItemType, RDItemID, SBCLID, Formula) VALUES (6, 1, 2, '1');");
    std::vector<std::wstring> kinds;
    std::vector<std::wstring> names;
    EXPECT_TRUE(CRDItemSBCLRelationDbUtil::GetItemsOfSBCL(2, kinds, names));
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"防护管线", L""}));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"", L""}));
    EXPECT_FALSE(CSBCLDbUtil::DeleteSBCL(2));
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM SBCL WHERE SBCLID = 2"), "1");
}

TEST_F(LinkedNormMaterialDeleteTest, AnUnlinkedNormOrMaterialIsDeleted)
{
    EXPECT_TRUE(CDingEDbUtil::DeleteDingE(4));
    EXPECT_TRUE(CSBCLDbUtil::DeleteSBCL(3));
    // Norm 4 is already gone and material 99 never existed: both deletes return false, but with no
    // message box, unlike a refusal.
    EXPECT_FALSE(CDingEDbUtil::DeleteDingE(4));
    EXPECT_FALSE(CSBCLDbUtil::DeleteSBCL(99));
    EXPECT_TRUE(MessageBoxTexts().empty());
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DingE WHERE DingEID = 4"), "0");
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM SBCL WHERE SBCLID = 3"), "0");
}
