/*
 * Runs the add-device dialog from scripted input and checks the device it returns and the entries
 * it leaves in the settings file. The order is fixed: the remembered entries are written first,
 * then the script is queued with answers, then doModal consumes it. Both tests work on sub-system
 * 4 of a private database copy, which one of them changes.
 */
#include "plan/library/CAddEditDeviceDlg.h"

#include "LibraryTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

#include <gtest/gtest.h>

// The library device dialog on a fresh copy of the staged database and the
// suite's settings file, answered by scripts.
class CAddEditDeviceDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseStagedDatabaseCopy();
    }
    static void Remember(const std::wstring& key, const std::wstring& value)
    {
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).SetValueOfKey(L"AddEditDeviceDlg", key, value);
    }
    static std::wstring Remembered(const std::wstring& key)
    {
        std::wstring value;
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"AddEditDeviceDlg", key, value);
        return value;
    }
};

TEST_F(CAddEditDeviceDlgTest, NewDeviceStartsFromTheLastOneAndOkChecksEveryField)
{
    // The dialog starts from these entries. The formula is blank on purpose: the script still
    // expects [数量] in control 444, so an empty remembered formula falls back to that default.
    for (const auto& [key, value] : {std::pair{L"elevation", L"2.50"}, {L"unit", L"个"}, {L"formula", L""},
                                     {L"spec", L"3W 定压100V"}, {L"remark", L"吊顶"}, {L"prefix", L"GB"},
                                     {L"selectedDeviceType", L"吸顶式扬声器"}})
        Remember(key, value);
    // A refused OK leaves the dialog open, so the script mends one field after another and meets
    // the next check. The spec goes from 100V to 70V to get past the duplicate check. In the
    // nested dialog 310 a count of 0 is refused and 100000 is accepted. The last refusal comes
    // from the emptied formula in grid 652.
    answers(L"[dialog 256]\n"
            L"expect caption = 添加设备\n"
            L"expect 444 = [数量]\n"
            L"expect 440 = 个\n"
            L"expect 460 = GB\n"
            L"expect 582 = 吸顶式扬声器\n"
            L"expect 247 1,1 = 功率\n"
            L"expect 247 1,2 = 整数\n"
            L"expect 247 1,3 = 0\n"
            L"press ok\n"
            L"[message] press ok\n" // 名称不能为空.
            L"set 434 = 远程I/O扬声器\n"
            L"press ok\n"
            L"[message] press ok\n" // no block can carry the name
            L"set 434 = 吸顶式扬声器(3W)  \n"
            L"press ok\n"
            L"[message] press ok\n" // 工程名称不能为空.
            L"set 435 = 安装吸顶式扬声器\n"
            L"press ok\n"
            L"[message] press ok\n" // the same name, spec and type as device 405
            L"set 394 = 3W 定压70V\n"
            L"press 376\n"
            L"[dialog 310]\n"
            L"expect 620 = 1\n"
            L"set 620 = 0\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 620 = 100000\n"
            L"press ok\n"
            L"[end]\n"
            L"press 659\n"
            L"[dialog 2250]\n"
            L"grid 247 select 1,1\n"
            L"press ok\n"
            L"[end]\n"
            L"expect 652 1,5 = [数量]\n"
            L"grid 652 edit 1,5 = \n"
            L"press ok\n"
            L"[message] press ok\n"
            L"grid 652 edit 1,5 = [数量]*2\n"
            L"press ok\n"
            L"[end]\n");
    CAddEditDeviceDlg dialog;
    dialog.SetSubSystemAndKind(4, true);
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    // Zero failures means that the expect lines inside the script held as well, not just the
    // checks below.
    EXPECT_EQ(Failures(), 0);
    // The script answers six message boxes; the one for the cable count of 0 is not looked for
    // here.
    for (const wchar_t* message : {L"名称不能为空.", L"名称含有图块名称不允许的字符.", L"工程名称不能为空.",
                                   L"数据库中已经存在名称、类别和规格完全相同的设备.", L"定额关系的公式不允许为空"})
        EXPECT_TRUE(Logged(message)) << message;

    const CDeviceEdit edit = dialog.GetDeviceData();
    const CDevice& device = edit.Item;
    const std::vector<CDeviceCableRelation>& cables = edit.Cables;
    const std::vector<CRDItemDingERelation>& quotas = edit.Quotas;
    // The name was typed with two trailing blanks, which are gone in the result.
    EXPECT_EQ(device.Name, L"吸顶式扬声器(3W)");
    EXPECT_EQ(device.DeviceTypeID, 1502);
    EXPECT_DOUBLE_EQ(device.Elevation, 2.5);
    EXPECT_EQ(device.number.prefix, L"GB");
    EXPECT_TRUE(device.IsTerminalDevice);
    ASSERT_EQ(device.properties.size(), 1u);
    EXPECT_EQ(device.properties[0].Name, L"功率");
    ASSERT_EQ(cables.size(), 1u);
    EXPECT_EQ(cables[0].CableCount, 100000);
    // The ids are chosen by the dialogs from the staged data, so the test asks only that they are
    // set.
    EXPECT_GT(cables[0].CableID, 0);
    EXPECT_GT(cables[0].DestDeviceTypeID, 0);
    ASSERT_EQ(quotas.size(), 1u);
    EXPECT_EQ(quotas[0].RDItemType, 1);
    EXPECT_EQ(quotas[0].Formula, L"[数量]*2");
    // The entries of a new device are remembered for the next one.
    EXPECT_EQ(Remembered(L"spec"), L"3W 定压70V");
    EXPECT_EQ(Remembered(L"formula"), L"[数量]");
}

TEST_F(CAddEditDeviceDlgTest, TypeChangeLoadsItsDefaultPropertiesAndCablesNeedTheSubSystemsCables)
{
    Remember(L"selectedDeviceType", L"吸顶式扬声器");
    // With no cable related to sub-system 4, button 376 has nothing to offer and answers with a
    // message in place of dialog 310. The deletion touches just this test's database copy.
    Execute("DELETE FROM SubSystemCableRelation WHERE SubSystemID = 4;");
    answers(L"[dialog 256]\n"
            L"expect 247 1,1 = 功率\n"
            L"select 582 = 输出控制器\n"
            L"press 376\n"
            L"[message] press ok\n"
            L"press cancel\n"
            L"[end]\n");
    CAddEditDeviceDlg dialog;
    dialog.SetSubSystemAndKind(4, true);
    EXPECT_EQ(dialog.doModal(), cad::Dialog::kCancel);
    EXPECT_TRUE(Logged(L"当前子系统广播没有关联任何线缆"));
}
