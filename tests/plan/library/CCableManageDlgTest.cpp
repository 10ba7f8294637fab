/*
 * Tests the cable catalog dialog with its nested add and edit dialogs, and the picker that lets a
 * caller choose cables. Scripts drive the dialogs, and the outcome is read back with queries on
 * the database copy, from the settings file or from the picker's result. The expected row numbers
 * and names rest on the staged data, so a change there affects these tests.
 */
#include "plan/library/CCableManageDlg.h"
#include "plan/library/CSelectCableDlg.h"

#include "LibraryTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

#include <gtest/gtest.h>

// The cable catalog on a fresh copy of the staged database, answered by
// scripts: 25 types, 17 (SYWV-75) disabled, 2 to 4 used by devices and
// sub-systems.
class CCableManageDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Each test gets its own copy, since they add, change and delete cables.
        UseStagedDatabaseCopy();
    }
    void RunScript(const std::wstring& actions)
    {
        // The catalog is always left by cancel, yet the tests find their changes in the database:
        // adds, edits and deletions are saved as they are made and cancel does not undo them.
        answers(L"[dialog 303]\n" + actions + L"press cancel\n[end]\n");
        CCableManageDlg dialog;
        dialog.doModal();
    }
    static std::wstring Remembered(const std::wstring& key)
    {
        std::wstring value;
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"AddEditCableDlg", key, value);
        return value;
    }
};

TEST_F(CCableManageDlgTest, AddChecksItsFieldsInOrderAndRemembersItsDefaultsEditDoesNot)
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    // Blank entries make the add dialog open without values from an earlier run; just the formula
    // is given, because the script expects it in control 444.
    for (const wchar_t* key : {L"unit", L"spec", L"remark"})
        ini.SetValueOfKey(L"AddEditCableDlg", key, L"");
    ini.SetValueOfKey(L"AddEditCableDlg", L"formula", L"[数量]*[根数]");
    // Five refused OKs follow one another: a name of blanks, no material name, no unit, no
    // formula, and an empty formula in grid 651. The cable is then saved with box 664 off. A
    // second add dialog shows the remembered unit and formula and is cancelled, and a double click
    // on row 1 edits ZR-RVS.
    RunScript(L"press 609\n"
              L"[dialog 254]\n"
              L"expect caption = 添加线缆\n"
              L"expect 444 = [数量]*[根数]\n"
              L"set 434 =    \n"
              L"press ok\n"
              L"[message] press ok\n"
              L"set 434 = TEST-RVV  \n"
              L"press ok\n"
              L"[message] press ok\n"
              L"set 435 = 测试护套线\n"
              L"press ok\n"
              L"[message] press ok\n"
              L"set 440 = 米\n"
              L"set 444 = \n"
              L"press ok\n"
              L"[message] press ok\n"
              L"set 444 = [数量]*[根数]*1.05\n"
              L"press 653\n"
              L"[dialog 323]\n"
              L"expect 646 = TEST-RVV\n"
              L"set 646 = 护套软线\n"
              L"press 647\n"
              L"grid 247 select 1,1\n"
              L"press ok\n"
              L"[end]\n"
              L"grid 651 edit 1,4 = \n"
              L"press ok\n"
              L"[message] press ok\n"
              L"grid 651 edit 1,4 = [数量]\n"
              L"check 664 off\n"
              L"press ok\n"
              L"[end]\n"
              L"press 609\n"
              L"[dialog 254]\n"
              L"expect 440 = 米\n"
              L"expect 444 = [数量]*[根数]*1.05\n"
              L"press cancel\n"
              L"[end]\n"
              L"grid 247 dblclick 1,1\n"
              L"[dialog 254]\n"
              L"expect caption = 编辑线缆\n"
              L"expect 434 = ZR-RVS\n"
              L"set 440 = km\n"
              L"press ok\n"
              L"[end]\n");
    EXPECT_EQ(Failures(), 0);
    for (const wchar_t* message :
         {L"名称不能为空!", L"工程名称不能为空.", L"单位不能为空.", L"公式不能为空", L"设备材料关系的公式不允许为空"})
        EXPECT_TRUE(Logged(message)) << message;
    // The database assigns the id, so the cable is looked up by name. It is found without the two
    // trailing blanks that were typed.
    const std::string added = QueryCurrent("SELECT CableID FROM Cable WHERE Name = 'TEST-RVV'");
    ASSERT_FALSE(added.empty());
    // The last part, N, comes from box 664 being switched off.
    EXPECT_EQ(QueryCurrent("SELECT MaterialName || '|' || Unit || '|' || Formula || '|' || Enabled FROM Cable "
                           "WHERE CableID = " + added),
              "测试护套线|米|[数量]*[根数]*1.05|N");
    // Relation rows are found by item type and id together; cables use type 2, while the device
    // dialog's test expects type 1.
    EXPECT_EQ(QueryCurrent("SELECT Formula FROM RDItemSBCLRelation WHERE RDItemType = 2 AND RDItemID = " + added),
              "[数量]");
    EXPECT_EQ(QueryCurrent("SELECT Unit FROM Cable WHERE CableID = 1"), "km");
    // The edit after the add set km, but the remembered unit is still 米: saving an edit leaves the
    // defaults alone.
    EXPECT_EQ(Remembered(L"unit"), L"米");
}

TEST_F(CCableManageDlgTest, DeleteRemovesTheSelectedRowsAfterOneConfirmation)
{
    const std::string before = QueryCurrent("SELECT Count(*) FROM Cable");
    // The selection from 2,1 to 4,1 covers rows 2, 3 and 4. After the cancelled confirmation the
    // second press of 611 asks again without a new selection, so the rows stay selected.
    RunScript(L"grid 247 select 0,1\n"
              L"press 611\n" // the header row: nothing happens
              L"grid 247 select 2,1 4,1\n"
              L"press 611\n"
              L"[message] press cancel\n"
              L"press 611\n"
              L"[message] press ok\n");
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(std::stoi(QueryCurrent("SELECT Count(*) FROM Cable")), std::stoi(before) - 3);
    // The rows that tie the cables to sub-systems and devices must go as well, or they would point
    // to cables that no longer exist.
    for (const char* table : {"Cable", "SubSystemCableRelation", "DeviceCableRelation"})
        EXPECT_EQ(QueryCurrent(std::string("SELECT Count(*) FROM ") + table + " WHERE CableID IN (2, 3, 4)"), "0")
            << table;
}

TEST_F(CCableManageDlgTest, PickerKeepsTheCallersCablesAndOffersEnabledOnesOnly)
{
    CCable chosen;
    // The id is enough to mark the cable as chosen.
    chosen.CableID = 1;
    // Rows match ids up to 16; cable 17 is left out, so row 17 already shows the next one. Row 3
    // is ticked and unticked again and must not appear in the result.
    answers(L"[dialog 307]\n"
            L"expect 247 1,2 = ZR-RVS\n"
            L"expect 247 16,2 = SYV-75\n"
            L"expect 247 17,2 = GYTA\n" // 17 is disabled
            L"grid 247 check 2,1 on\n"
            L"grid 247 check 3,1 on\n"
            L"grid 247 check 3,1 off\n"
            L"press ok\n"
            L"[end]\n");
    floorplan::CSelectCableDlg picker;
    picker.SetChosenCables({chosen});
    ASSERT_EQ(picker.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(Failures(), 0);
    const std::vector<CCable>& result = picker.GetChosenCables();
    ASSERT_EQ(result.size(), 2u);
    // The caller's cable comes first, followed by the newly ticked one, whose other fields are
    // filled from the catalog.
    EXPECT_EQ(result[0].CableID, 1);
    EXPECT_EQ(result[1].CableID, 2);
    EXPECT_EQ(result[1].Name + L"|" + result[1].Spec + L"|" + result[1].Unit + L"|" + result[1].Remark,
              L"NH-RVS|2x1.5|m|消防电话线、应急广播");

    // The caller's cable is read-only: unticking it is refused.
    const int failuresBefore = Failures();
    answers(L"[dialog 307]\ngrid 247 check 1,1 off\npress cancel\n[end]\n");
    floorplan::CSelectCableDlg second;
    second.SetChosenCables({chosen});
    EXPECT_NE(second.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(Failures(), failuresBefore + 1);
    // After cancel the list still holds the caller's cable.
    EXPECT_EQ(second.GetChosenCables().size(), 1u);
}
