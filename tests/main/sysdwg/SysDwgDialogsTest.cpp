/*
 * Runs the drawing settings dialogs through scripted answers and checks their limits, messages and
 * results. A test builds a dialog and hands its actions to run, which queues them for that
 * dialog's resource id and opens it. The messages shown and the driver's failure count are then
 * compared along with the dialog's values. Resources and the settings file are shared between
 * tests, so SetUp and TearDown both reset them.
 */
#include "main/sysdwg/CClockPowerDlg.h"
#include "main/sysdwg/CPDSRoomCountDlg.h"
#include "main/sysdwg/CPdsPxjRoomOrderDlg.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"

#include "common/drawing/DrawingTestFixture.h"
#include "main/MainSettingsFile.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "host/platform/CodePage.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The drawing settings dialogs with the module's resources and an empty
// settings file.
class SysDwgDialogsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const std::filesystem::path folder = LinkDialogSupport::SourcePath("resources/OstrelWeakCurrent_x64");
        // The resource registry is a single shared instance, so a set left under this name is
        // dropped before the two files are loaded together.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.sysdwgdialogs.rc.json"}));
        // Blank settings make the dialogs open with their built-in values, such as 15 devices per
        // row or a length of 8.
        WriteMainSettings(L"");
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        WriteMainSettings(L"");
        DrawingTest::TearDown();
    }
    // Runs the dialog on the actions of its block.
    int run(cad::Dialog& dialog, const std::wstring& actions)
    {
        // The block has to be queued before doModal, which takes its answers from it. The resource
        // id in the header ties the actions to this dialog.
        answers(L"[dialog " + std::to_wstring(dialog.resourceId()) + L"]\n" + actions + L"[end]\n");
        return dialog.doModal();
    }
    static int failures() { return cad::UiDriver::current().failures(); }
};

TEST_F(SysDwgDialogsTest, DevicesPerRowTakeOneToAHundred)
{
    CRowDeviceCountDlg atOnce;
    EXPECT_EQ(run(atOnce, L"expect caption = 单行容纳设备配置\nexpect 427 = 15\npress ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(atOnce.GetDeviceCount(), 15);

    CRowDeviceCountDlg titled;
    titled.SetTitle(L"单排容纳设备配置");
    titled.SetDeviceCount(7);
    // 0 and 101 lie just outside the range; each brings a message and leaves the dialog open for
    // the next action. 100 is the upper limit and is accepted.
    EXPECT_EQ(run(titled, L"expect caption = 单排容纳设备配置\nexpect 427 = 7\n"
                          L"set 427 = 0\npress ok\n[message] press ok\nset 427 = 101\npress ok\n[message] press ok\n"
                          L"set 427 = x\nexpect 427 = 101\nset 427 = 100\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(titled.GetDeviceCount(), 100);
    EXPECT_EQ(LinkDialogSupport::MessagesShown().size(), 2u);
    // The refused x leaves 101 in the field and counts as one failure of the driver, not as a
    // message of the dialog. That is why this test expects one failure where the others expect
    // none.
    EXPECT_EQ(failures(), 1) << "x is refused as it is set";
}

TEST_F(SysDwgDialogsTest, RoomsPerRowRefuseZero)
{
    CPDSRoomCountDlg dialog;
    EXPECT_EQ(run(dialog, L"expect 426 = 4\nset 426 = 0\npress ok\n[message] press ok\nset 426 = 6\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(dialog.GetRoomCount(), 6);
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), std::vector<std::wstring>{L"每行至少一个房间"});
    EXPECT_EQ(failures(), 0);
}

TEST_F(SysDwgDialogsTest, RoomsMoveUpAndDownWithinTheList)
{
    const std::vector<std::wstring> rooms{L"站厅", L"票务室", L"站台"};
    CPdsPxjRoomOrderDlg dialog;
    dialog.SetData(L"PXJ-1", rooms);
    // Down without a selection changes nothing; the second room goes up
    // twice (the second time refused), the last one down (refused).
    EXPECT_EQ(run(dialog, L"expect 424 = PXJ-1\nexpect 247 2,1 = 票务室\npress 200\npress 197\n[message] press ok\n"
                          L"grid 247 select 2,1\npress 197\nexpect 247 1,1 = 票务室\nexpect 247 1,0 = 1\n"
                          L"press 197\n[message] press ok\ngrid 247 select 3,1\npress 200\n[message] press ok\n"
                          L"grid 247 select 1,1\npress 200\npress ok\n"),
              cad::Dialog::kOk);
    std::vector<std::wstring> order;
    dialog.GetRoomOrder(order);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"站厅", L"票务室", L"站台"}));
    EXPECT_EQ(LinkDialogSupport::MessagesShown(),
              (std::vector<std::wstring>{L"第一行不支持上移", L"第一行不支持上移", L"最后一行不支持下移"}));
    EXPECT_EQ(failures(), 0);
}

TEST_F(SysDwgDialogsTest, ClockPowerChecksInOrderAndKeepsTheValues)
{
    CClockPowerDlg first;
    // One wrong value is reported per press of OK, in the order name, cable, length. A length of
    // 0.49 is refused.
    EXPECT_EQ(run(first, L"expect 430 = \nexpect 431 = \nexpect 219 = 8\npress ok\n[message] press ok\n"
                         L"set 430 = 电源箱\npress ok\n[message] press ok\n"
                         L"set 431 = RVV-2*1.5\nset 219 = 0.49\npress ok\n[message] press ok\n"
                         L"set 219 = 12.346\npress ok\n"),
              cad::Dialog::kOk);
    const CClockPowerSupply power = first.GetPowerInfo();
    EXPECT_EQ(power.m_strName, L"电源箱");
    EXPECT_EQ(power.m_strCableSpec, L"RVV-2*1.5");
    // The dialog keeps the length as entered, while the settings file gets it rounded to two
    // decimals: 12.346 is stored as 12.35.
    EXPECT_DOUBLE_EQ(power.m_dCableLength, 12.346);
    std::wstring name, spec;
    double length = 0.0;
    first.GetPowerInfo(name, spec, length);
    EXPECT_EQ(name, L"电源箱");
    EXPECT_EQ(spec, L"RVV-2*1.5");
    EXPECT_DOUBLE_EQ(length, 12.346);
    EXPECT_EQ(LinkDialogSupport::MessagesShown(),
              (std::vector<std::wstring>{L"供电设备名称不合法.", L"连接线缆类型不合法.", L"线缆长度不合法."}));
    EXPECT_NE(ReadMainSettings().find(L"cableLen=12.35"), std::wstring::npos);

    const std::wstring saved = ReadMainSettings();
    CClockPowerDlg again;
    // A new dialog starts from the saved file, so it shows 12.35 and not 12.346. Cancel must leave
    // the file as it was, although the length was changed.
    EXPECT_EQ(run(again, L"expect 431 = RVV-2*1.5\nexpect 219 = 12.35\nset 219 = 0.5\npress cancel\n"),
              cad::Dialog::kCancel);
    EXPECT_EQ(ReadMainSettings(), saved);
    EXPECT_EQ(failures(), 0);
}

// The three keys of [ClockPowerDlg]: a missing key keeps its value, the
// length goes back with two decimals.
TEST_F(SysDwgDialogsTest, ClockPowerSettingsReadAndWriteTheSectionsThreeKeys)
{
    WriteMainSettings(L"[ClockPowerDlg]\r\npowerName=电源箱\r\n");
    CClockPowerDlg dialog;
    dialog.LoadSettings();
    EXPECT_EQ(dialog.GetPowerInfo().m_strName, L"电源箱");
    EXPECT_EQ(dialog.GetPowerInfo().m_strCableSpec, L"");
    EXPECT_DOUBLE_EQ(dialog.GetPowerInfo().m_dCableLength, 8.0);

    WriteMainSettings(L"[ClockPowerDlg]\r\ncableSpec=RVV-2*1.5\r\ncableLen=12.346\r\n");
    dialog.LoadSettings();
    EXPECT_EQ(dialog.GetPowerInfo().m_strName, L"电源箱") << "kept: the key is missing now";
    EXPECT_DOUBLE_EQ(dialog.GetPowerInfo().m_dCableLength, 12.346);
    // The file is emptied first, so the three lines found afterwards can only come from
    // SaveSettings.
    WriteMainSettings(L"");
    dialog.SaveSettings();
    const std::wstring saved = ReadMainSettings();
    for (const wchar_t* line : {L"powerName=电源箱", L"cableSpec=RVV-2*1.5", L"cableLen=12.35"})
        EXPECT_NE(saved.find(line), std::wstring::npos) << cad::toUtf8(line);
}

} // namespace
