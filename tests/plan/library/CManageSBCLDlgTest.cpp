/*
 * Drives the equipment-material catalog dialog by script and checks what it stores and what it
 * refuses. RunScript queues the answers for dialog 316 and for the windows opened from it, 317 for
 * a material and 2253 for a category, then runs the dialog to its cancel. The tests afterwards
 * compare the log and the SBCL and SbclCatalog tables with the script's steps.
 */
#include "plan/library/CManageSBCLDlg.h"

#include "LibraryTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

#include <gtest/gtest.h>

// The equipment-material catalog on a fresh copy of the staged database,
// answered by scripts; 阻燃型双绞软线 (1, in 电缆及导线) is related to a cable
// type.
class CManageSBCLDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseStagedDatabaseCopy();
        const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
        // Clears the values remembered from the last material. With the formula empty, the dialog
        // is expected to offer [数量] by itself.
        for (const wchar_t* key : {L"unit", L"formula", L"spec", L"remark"})
            ini.SetValueOfKey(L"AddEditSBCLDlg", key, L"");
    }
    void RunScript(const std::wstring& actions)
    {
        answers(L"[dialog 316]\n" + actions + L"press cancel\n[end]\n");
        CManageSBCLDlg dialog;
        dialog.doModal();
    }
};

TEST_F(CManageSBCLDlgTest, MaterialsAreAddedOnceByNameAndSpecAndRememberTheLastOne)
{
    // Row numbers come from the database, so the script holds whatever number of materials the
    // staged copy has. Column 0 shows the row's own number, hence the last row must read the
    // total.
    const std::wstring all = std::to_wstring(std::stoi(QueryCurrent("SELECT Count(*) FROM SBCL")));
    // Category 3 is 光缆. The new material is expected as its last row, so with 7 materials before,
    // the script looks at row 8.
    const std::wstring added =
        std::to_wstring(std::stoi(QueryCurrent("SELECT Count(*) FROM SBCL WHERE SbclCatalogID = 3")) + 1);
    // Both refusals, for the empty name and for the duplicate, leave 317 open, so the script goes
    // on in the same block. Changing the spec alone is enough to make the material unique. The
    // next add then starts with the unit and spec just stored.
    RunScript(L"expect 247 " + all + L",0 = " + all + L"\n"
              L"press 372\n"
              L"[message] press ok\n" // the root takes no material
              L"tree 472 select 所有分类/线缆/光缆\n"
              L"press 372\n"
              L"[dialog 317]\n"
              L"expect 444 = [数量]\n"
              L"press ok\n"
              L"[message] press ok\n" // 名称不能为空
              L"set 434 = 单模室外光缆 \n"
              L"set 394 = GYTA-12B1\n"
              L"press ok\n"
              L"[message] press ok\n" // the same name and spec as material 7
              L"set 394 = GYTA-24B1\n"
              L"set 440 = m\n"
              L"press ok\n"
              L"[end]\n"
              L"expect 247 " + added + L",2 = GYTA-24B1\n"
              L"press 372\n"
              L"[dialog 317]\n"
              L"expect 440 = m\n"
              L"expect 394 = GYTA-24B1\n"
              L"press cancel\n"
              L"[end]\n"
              L"grid 247 dblclick " + added + L",1\n"
              L"[dialog 317]\n"
              L"expect caption = 编辑设备材料\n"
              L"set 441 = 室外\n"
              L"press ok\n"
              L"[end]\n");
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"请选择合理分类"));
    EXPECT_TRUE(Logged(L"数据库中已经存在名称和规格完全相同的材料项."));
    EXPECT_EQ(QueryCurrent("SELECT Unit || '|' || Remark || '|' || SbclCatalogID FROM SBCL WHERE Spec = 'GYTA-24B1'"),
              "m|室外|3");
}

TEST_F(CManageSBCLDlgTest, RelatedMaterialsAndUsedCategoriesStay)
{
    // Both deletions are confirmed with yes and only then refused: the material has a relation,
    // and its category is in use. The new category takes the selected one as its parent, shown in
    // 541.
    RunScript(L"tree 472 select 所有分类/线缆/电缆及导线\n"
              L"grid 247 select 1,1\n"
              L"press 373\n"
              L"[message] press yes\n"
              L"[message] press ok\n"
              L"press 375\n"
              L"[message] press yes\n"
              L"[message] press ok\n"
              L"press 374\n"
              L"[dialog 2253]\n"
              L"expect 541 = 电缆及导线\n"
              L"press ok\n"
              L"[message] press ok\n"
              L"set 434 = 控制电缆\n"
              L"press ok\n"
              L"[end]\n");
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"当前设备材料与以下内容项有关联，请检查后再删除."));
    EXPECT_TRUE(Logged(L"删除分类失败，该分类已经在使用中，不能删除！"));
    EXPECT_TRUE(Logged(L"请给出有效的分类名称"));
    EXPECT_EQ(QueryCurrent("SELECT Count(*) FROM SBCL WHERE SBCLID = 1"), "1");
    // A child's number is its parent's plus three digits: 001001 and 001 for the first child.
    EXPECT_EQ(QueryCurrent("SELECT Number FROM SbclCatalog WHERE Name = '控制电缆'"), "001001001");
}
