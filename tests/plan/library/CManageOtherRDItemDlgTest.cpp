/*
 * Drives the dialog that manages the other weak-current items by script and then checks the
 * database, the logged messages and the ini file. RunScript queues the answers, opens dialog 2254
 * modally and ends it with cancel. Within a script, nested blocks answer the windows that open on
 * top: 2256 edits one item and 323 picks a material for it. Blocks must stand in the order in
 * which the windows appear, and Failures() counts the expectations that did not hold.
 */
#include "plan/library/CManageOtherRDItemDlg.h"

#include "LibraryTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

#include <gtest/gtest.h>

// The other weak-current items on a fresh copy of the staged database,
// answered by scripts; 单系统调试 (2) holds 火灾自动报警系统调试 ≤256点.
class CManageOtherRDItemDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseStagedDatabaseCopy();
        // The edit dialog takes its starting values from this ini section, which outlives a test.
        // Without the reset, values remembered by an earlier run would show up in the expect
        // lines.
        const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
        for (const wchar_t* key : {L"unit", L"spec", L"remark"})
            ini.SetValueOfKey(L"AddEditOtherRdItemDlg", key, L"");
        ini.SetValueOfKey(L"AddEditOtherRdItemDlg", L"formula", L"[数量]");
    }
    void RunScript(const std::wstring& actions)
    {
        // The answers must be queued before doModal, which returns only once the script has closed
        // the dialog. The closing cancel is added here, so scripts leave it out.
        answers(L"[dialog 2254]\n" + actions + L"press cancel\n[end]\n");
        CManageOtherRDItemDlg dialog;
        dialog.doModal();
    }
    // Reads the ini file afresh, after the dialog has written it.
    static std::wstring Remembered(const std::wstring& key)
    {
        std::wstring value;
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"AddEditOtherRdItemDlg", key, value);
        return value;
    }
};

TEST_F(CManageOtherRDItemDlgTest, ItemsAreUniqueByNameAndSpecWithinTheirCategory)
{
    // The first OK closes 2256 before the duplicate is refused, so nothing is stored, yet its unit
    // 系统 is already remembered and greets the second add. There the same spec passes, because the
    // name is new and the category is another one. An empty material formula is refused with 2256
    // still open, so the script corrects the cell and presses OK again.
    RunScript(L"press 372\n"
              L"[message] press ok\n" // the root takes no item
              L"press 429\n"
              L"[message] press ok\n" // 未选择条目
              L"tree 207 select 所有分类/系统调试/单系统调试\n"
              L"press 372\n"
              L"[dialog 2256]\n"
              L"expect 444 = [数量]\n"
              L"set 435 = 火灾自动报警系统调试\n"
              L"set 394 = ≤256点\n"
              L"set 440 = 系统\n"
              L"press ok\n"
              L"[end]\n"
              L"[message] press ok\n" // the same name and spec in the category
              L"tree 207 select 所有分类/系统调试/联动调试\n"
              L"press 372\n"
              L"[dialog 2256]\n"
              L"expect 440 = 系统\n"
              L"set 435 = 新设火灾自动报警系统调试\n"
              L"set 394 = ≤256点\n"
              L"press 653\n"
              L"[dialog 323]\n"
              L"expect 646 = 火灾自动报警系统调试\n"
              L"set 646 = 护套软线\n"
              L"press 647\n"
              L"grid 247 select 1,1\n"
              L"press ok\n"
              L"[end]\n"
              L"grid 651 edit 1,4 = \n"
              L"set 441 = 备注一\n"
              L"press ok\n"
              L"[message] press ok\n" // the material formula
              L"grid 651 edit 1,4 = [数量]*2\n"
              L"press ok\n"
              L"[end]\n");
    EXPECT_EQ(Failures(), 0);
    for (const wchar_t* message :
         {L"请选择合理分类", L"未选择条目", L"已经存在重复的工程名称与规格", L"设备材料关系的公式不允许为空"})
        EXPECT_TRUE(Logged(message)) << message;
    EXPECT_EQ(QueryCurrent("SELECT Count(*) FROM OtherRDItem WHERE MaterialName = '火灾自动报警系统调试'"), "2");
    const std::string added = QueryCurrent("SELECT OtherRDItemID FROM OtherRDItem WHERE MaterialName = "
                                           "'新设火灾自动报警系统调试' AND OtherRDItemCatalogID = 3");
    // The id goes into the next query's text, which would be broken SQL if it were empty, so the
    // test stops here.
    ASSERT_FALSE(added.empty());
    // Relations are told apart by item type as well as by id; type 5 marks those of the items
    // managed here.
    EXPECT_EQ(QueryCurrent("SELECT RDItemType || '|' || Formula FROM RDItemSBCLRelation WHERE RDItemID = " + added +
                           " AND RDItemType = 5"),
              "5|[数量]*2");
    // Remembered at the OK that the relation check refused.
    EXPECT_EQ(Remembered(L"remark"), L"备注一");
}

TEST_F(CManageOtherRDItemDlgTest, EditKeepsTheCategoryAndDeleteAsks)
{
    // Delete is answered twice, first with cancel and then with ok, so item 2 goes only on the
    // second try. The category delete is confirmed with yes and then refused, because item 1 is
    // still in it.
    RunScript(L"tree 207 select 所有分类/系统调试/单系统调试\n"
              L"grid 206 dblclick 1,1\n"
              L"[dialog 2256]\n"
              L"expect caption = 编辑其他弱电项\n"
              L"expect 435 = 火灾自动报警系统调试\n"
              L"set 441 = 改\n"
              L"press ok\n"
              L"[end]\n"
              L"grid 206 select 2,1\n"
              L"press 373\n"
              L"[message] press cancel\n"
              L"press 373\n"
              L"[message] press ok\n"
              L"press 375\n"
              L"[message] press yes\n"
              L"[message] press ok\n");
    EXPECT_EQ(Failures(), 0);
    // The edit changed the remark and left the item in category 2.
    EXPECT_EQ(QueryCurrent("SELECT Remark || '|' || OtherRDItemCatalogID FROM OtherRDItem WHERE OtherRDItemID = 1"),
              "改|2");
    EXPECT_EQ(QueryCurrent("SELECT Count(*) FROM OtherRDItem WHERE OtherRDItemID = 2"), "0");
    EXPECT_TRUE(Logged(L"删除分类失败，该分类已经在使用中，不能删除！"));
}
