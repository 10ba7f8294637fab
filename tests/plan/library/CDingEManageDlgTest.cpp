/*
 * Covers adding, editing, moving and deleting pricing norms and the category buttons beside them.
 * RunScript plays a script in dialog 321, with inner dialogs 322 for a norm, 341 for the target
 * category of a move and 340 for a category. After the dialog closes, the tests read the rows back
 * from the database and look for the refusal messages in the log. The steps of a script build on
 * one another, since selections and new rows carry over from one to the next.
 */
#include "plan/library/CDingEManageDlg.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

// The pricing-norm catalog on a fresh copy of the staged database,
// answered by scripts: norm 1 (点型探测器安装) is related to design items,
// norm 2 (按钮安装) to none; both are filed under 火灾报警设备安装 (2).
class CDingEManageDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseStagedDatabaseCopy();
        // A norm without category, as an import leaves them.
        Execute("INSERT INTO DingE (Name, Number, Price) VALUES ('无分类定额', 'X-1', 1.5);");
    }
    // Appends the cancel that ends the modal dialog, so the actions have to finish with the
    // manager itself in front.
    void RunScript(const std::wstring& actions)
    {
        answers(L"[dialog 321]\n" + actions + L"press cancel\n[end]\n");
        CDingEManageDlg dialog;
        dialog.doModal();
    }
    std::string CatalogOf(const std::string& name)
    {
        // The name goes into the SQL unescaped, so it must not contain a single quote.
        return QueryCurrent("SELECT DingECatalogID FROM DingE WHERE Name = '" + name + "'");
    }
};

TEST_F(CDingEManageDlgTest, NormsAreAddedToACategoryEditedAndMoved)
{
    // The count includes the norm SetUp added, which is expected in the last row: with 20 norms in
    // the table the script checks row 20. The detour through int turns the narrow query result
    // into wide text.
    const std::wstring all = std::to_wstring(std::stoi(QueryCurrent("SELECT Count(*) FROM DingE")));
    // The move is first tried onto the root, which is refused with a message while dialog 341
    // stays open. Once norm 1 is moved to another category it leaves the list, so 按钮安装 rises from
    // row 2 to row 1.
    RunScript(L"expect 247 " + all + L",2 = 无分类定额\n"
              L"press 372\n"
              L"[message] press ok\n" // the root takes no norm
              L"tree 207 select 所有分类/设备安装/火灾报警设备安装\n"
              L"press 372\n"
              L"[dialog 322]\n"
              L"expect caption = 添加定额\n"
              L"set 393 = 03-9-9\n"
              L"set 434 = 新定额\n"
              L"set 643 = abc\n" // refused: the price box takes a number
              L"set 643 = 12.5\n"
              L"press ok\n"
              L"[end]\n"
              L"grid 247 dblclick 1,1\n"
              L"[dialog 322]\n"
              L"expect caption = 编辑定额\n"
              L"expect 434 = 点型探测器安装\n"
              L"set 441 = 改\n"
              L"press ok\n"
              L"[end]\n"
              L"grid 247 select 1,1\n"
              L"press 431\n"
              L"[dialog 341]\n"
              L"tree 207 select 所有分类\n"
              L"press ok\n"
              L"[message] press ok\n"
              L"tree 207 select 所有分类/线缆敷设/光缆敷设及接续\n"
              L"press ok\n"
              L"[end]\n"
              L"expect 247 1,2 = 按钮安装\n");
    // The refused "abc" counts as one failure of the script. A total of exactly 1 therefore means
    // that the other steps went through.
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(Logged(L"box 643 (价格) takes a number: 请输入一个数字。"));
    EXPECT_TRUE(Logged(L"请选择合理分类"));
    // The price is 12.5, so the refused text left nothing behind, and category 2 is the one
    // selected in the tree when the norm was added.
    EXPECT_EQ(QueryCurrent("SELECT Number || '|' || Price || '|' || DingECatalogID FROM DingE WHERE Name = '新定额'"),
              "03-9-9|12.5|2");
    // The remark comes from the edit in dialog 322 and category 11 from the move, so the move must
    // not undo the edit.
    EXPECT_EQ(QueryCurrent("SELECT Remark || '|' || DingECatalogID FROM DingE WHERE DingEID = 1"), "改|11");
}

TEST_F(CDingEManageDlgTest, RelatedNormsStayAndCategoriesFollowTheTreeRules)
{
    // Norm 1 takes two messages, the question and then the list of related items that stops the
    // deletion. Norm 2 is kept by a cancel first and then deleted. The new category 感烟 stays
    // selected for the edit, and it is also what makes the final deletion of its parent fail.
    RunScript(L"tree 207 select 所有分类/设备安装/火灾报警设备安装\n"
              L"grid 247 select 1,1\n"
              L"press 373\n"
              L"[message] press ok\n"
              L"[message] press ok\n" // the related items
              L"grid 247 select 2,1\n"
              L"press 373\n"
              L"[message] press cancel\n"
              L"press 373\n"
              L"[message] press ok\n"
              L"press 374\n"
              L"[dialog 340]\n"
              L"expect 541 = 火灾报警设备安装\n"
              L"press ok\n"
              L"[message] press ok\n" // 名称不能为空
              L"set 208 = 感烟  \n"
              L"press ok\n"
              L"[end]\n"
              L"press 430\n"
              L"[dialog 340]\n"
              L"expect caption = 编辑分类\n"
              L"expect 208 = 感烟\n"
              L"press cancel\n"
              L"[end]\n"
              L"tree 207 select 所有分类/设备安装/火灾报警设备安装\n"
              L"press 375\n"
              L"[message] press ok\n");
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"当前定额与以下内容项有关联，请检查后再删除."));
    EXPECT_EQ(CatalogOf("点型探测器安装"), "2");
    // The row is gone, so the query gives an empty text.
    EXPECT_EQ(CatalogOf("按钮安装"), "");
    // 感烟 is the first child of 001001 and so gets 001001001. The exact comparison also shows that
    // the trailing blanks were dropped.
    EXPECT_EQ(QueryCurrent("SELECT Number FROM DingECatalog WHERE Name = '感烟'"), "001001001");
    EXPECT_TRUE(Logged(L"删除分类失败，该分类包含子结点，不能删除！"));
}
