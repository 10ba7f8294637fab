/*
 * Drives two library pickers by script against a small database built from the schema. SetUp
 * inserts rows whose names, specs and categories share words, so a filter that looked at the wrong
 * column would change the rows the script expects. Both tests queue their script before doModal,
 * then read the chosen record and the log.
 */
#include "LibraryTestSupport.h"

#include "plan/library/CSelectDingEDlg.h"
#include "plan/library/CSelectSBCLDlg.h"

// The pricing-norm (2250) and material (323) pickers on a few rows: what
// each filter matches, the category of the norm picker, and OK without a
// data row.
class CCatalogPickerTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // C-3 has a NULL category and is still expected as the third row of the unfiltered list.
        UseSchemaDatabase("INSERT INTO DingECatalog (DingECatalogID, Number, Name) VALUES (1, '001', '线缆'), "
                          "(2, '002', '设备');"
                          "INSERT INTO DingE (Number, Name, Spec, DingECatalogID) VALUES "
                          "('A-1', '敷设光缆', 'GYTA', 1), ('B-2', '安装摄像机', '枪机 GYTA', 2), ('C-3', '调试', '', NULL);"
                          "INSERT INTO SBCL (Name, Spec, Unit) VALUES ('光缆', '线缆型', 'm'), ('线缆槽', '', 'm'), "
                          "('线缆桥架', '', 'm');");
    }
};

TEST_F(CCatalogPickerTest, NormsMatchByCodeNameOrSpecInAnyCaseWithinTheCategory)
{
    // The filter gyta finds A-1 and B-2 through their specs, and choosing 设备 narrows that to B-2.
    // In the second dialog the filter matches no norm, and the double-click on header row 0 must
    // bring the message instead of closing the picker.
    answers(L"[dialog 2250]\n"
            L"expect 247 3,1 = C-3\n"
            L"set 646 = gyta\nexpect 247 1,1 = A-1\nexpect 247 2,1 = B-2\n"
            L"set 646 = 摄像\nexpect 247 1,1 = B-2\n"
            L"set 646 = a-   \nexpect 247 1,1 = A-1\n"
            L"set 646 = gyta\ntree 207 select 所有分类/设备\nexpect 247 1,1 = B-2\n"
            L"tree 207 select 所有分类\nexpect 247 1,1 = A-1\nexpect 247 2,1 = B-2\n"
            L"grid 247 select 2,1\npress ok\n[end]\n"
            L"[dialog 2250]\nset 646 = 无此定额\ngrid 247 dblclick 0,1\n[message] press ok\npress cancel\n[end]\n");
    CSelectDingEDlg picker;
    ASSERT_EQ(picker.doModal(), cad::Dialog::kOk);
    CDingE chosen;
    picker.GetSelectedDingE(chosen);
    EXPECT_EQ(chosen.Number, L"B-2");

    CSelectDingEDlg nothing;
    EXPECT_EQ(nothing.doModal(), cad::Dialog::kCancel);
    EXPECT_TRUE(Logged(L"请选择定额!"));
    EXPECT_EQ(Failures(), 0);
}

TEST_F(CCatalogPickerTest, MaterialsMatchByNameOnlyFromThePresetFilter)
{
    // 线缆型 is the spec of 光缆 but part of no material's name, so OK finds no row to take.
    answers(L"[dialog 323]\n"
            L"expect 646 = 线缆\nexpect 247 1,1 = 线缆槽\nexpect 247 2,1 = 线缆桥架\n"
            L"set 646 = 桥架\nexpect 247 1,1 = 线缆桥架\n"
            L"set 646 = \nexpect 247 1,1 = 光缆\n"
            L"set 646 = 线缆型\npress ok\n[message] press ok\n"
            L"set 646 = 线缆\ngrid 247 select 2,1\npress ok\n[end]\n");
    CSelectSBCLDlg picker;
    picker.SetFilterText(L"线缆");
    ASSERT_EQ(picker.doModal(), cad::Dialog::kOk);
    CSBCL chosen;
    picker.GetSelectedSBCL(chosen);
    EXPECT_EQ(chosen.Name, L"线缆桥架");
    EXPECT_TRUE(Logged(L"请选择设备材料!"));
    EXPECT_EQ(Failures(), 0);
}
