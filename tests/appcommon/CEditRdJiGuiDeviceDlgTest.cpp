// The cabinet device dialog (302) on the main module's template, where no
// device editors are handed over, driven by the scripted driver.

#include "appcommon/CEditRdJiGuiDeviceDlg.h"

#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Runs the real dialog from its resource template. A test queues a script, show() fills the dialog
// and runs it, and the driver plays the script against the controls. What went wrong or was shown
// is then read from the driver's failure count and transcript.
class CEditRdJiGuiDeviceDlgTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The template is looked up below WCS_SOURCE_DIR, or below the current directory if that
        // is not set.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // Whatever this module had loaded before is dropped first, so the dialog is built from the
        // template loaded next.
        cad::Resources::instance().unload(cad::thisModuleResources());
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(), std::filesystem::path(source ? source : ".") / "resources" /
                                            "OstrelWeakCurrent_x64" / "OstrelWeakCurrent_x64.sysdwg.rc.json"));
    }
    void TearDown() override
    {
        // Resources belong to the module, not to the test, so they are unloaded here to keep the
        // template from reaching later tests.
        cad::Resources::instance().unload(cad::thisModuleResources());
        DrawingTest::TearDown();
    }

    // The sequence also becomes the place in holder 2A, which is why a device without a number is
    // listed as 2A-4.
    static CDevice device(const std::wstring& name, int sequence, int cabinet)
    {
        CDevice found;
        found.DeviceID = 100 + sequence;
        found.Name = name;
        found.Spec = L"S" + std::to_wstring(sequence);
        found.Unit = L"台";
        found.CabinetSequence = cabinet;
        found.identity = CDeviceIdentity(L"2A", sequence);
        return found;
    }
    // Shows the dialog over two cabinets and three devices; true after OK.
    bool show(const std::wstring& actions, CEditRdJiGuiDeviceDlg::Mode mode, bool showAll)
    {
        // The script has to be queued before doModal, which returns only once the dialog is
        // closed.
        answers(L"[dialog 302]\n" + actions + L"[end]\n");
        dialog_.SetData({{1, L"A柜"}, {2, L"B柜"}}, devices_, mode, showAll);
        return dialog_.doModal() == cad::Dialog::kOk;
    }
    // Cuts the text out of each "message box:" line of the transcript, in the order shown.
    static std::vector<std::wstring> messageBoxes()
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box:"))
                shown.push_back(line.substr(line.find(L": ") + 2));
        return shown;
    }
    // Counts the script steps that the driver refused or found untrue; some tests expect a certain
    // number of them.
    static int failures() { return cad::UiDriver::current().failures(); }

    // The device of cabinet 2 comes first, so a grid limited to cabinet 1 differs from the full
    // one in its very first row.
    std::vector<CDevice> devices_{device(L"交换机", 4, 2), device(L"配线架", 7, 1), device(L"光端机", 9, 1)};
    CEditRdJiGuiDeviceDlg dialog_;
};

TEST_F(CEditRdJiGuiDeviceDlgTest, SelectModeListsEveryDeviceAndGivesTheChosenSequence)
{
    // Row 0 is the header, so data starts at row 1. The first OK comes with nothing selected: it
    // brings up the message and leaves the dialog open. Then row 2 is selected, the device with
    // sequence 7, and the second OK closes it.
    ASSERT_TRUE(show(L"expect caption = 选用机柜设备\n"
                     L"expect 400 1,0 = 4\nexpect 400 1,1 = (未编号2A-4)\nexpect 400 1,2 = 交换机\n"
                     L"expect 400 1,3 = S4\nexpect 400 1,4 = 台\nexpect 400 3,2 = 光端机\n"
                     L"click ok\n[message] press ok\ngrid 400 select 2,3\nclick ok\n",
                     CEditRdJiGuiDeviceDlg::kModeChoose, true));
    EXPECT_EQ(dialog_.GetSelectedSequence(), 7);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"没有选择设备！"});
    EXPECT_EQ(failures(), 0);
}

TEST_F(CEditRdJiGuiDeviceDlgTest, DoubleClickOnADataRowActsAsOkAndOnTheHeaderDoesNothing)
{
    // The caption check between the two double clicks succeeds only if the one on the header left
    // the dialog open. Row 3 holds sequence 9.
    ASSERT_TRUE(show(L"grid 400 dblclick 0,1\nexpect caption = 选用机柜设备\ngrid 400 dblclick 3,1\n",
                     CEditRdJiGuiDeviceDlg::kModeChoose, true));
    EXPECT_EQ(dialog_.GetSelectedSequence(), 9);
    EXPECT_EQ(failures(), 0);
}

// With an empty list OK can't succeed: each attempt brings up the message again, and the dialog
// ends through Cancel.
TEST_F(CEditRdJiGuiDeviceDlgTest, WithoutDevicesOnlyCancelLeaves)
{
    devices_.clear();
    EXPECT_FALSE(show(L"click ok\n[message] press ok\ngrid 400 select 1,1\nclick ok\n[message] press ok\n"
                      L"click cancel\n",
                      CEditRdJiGuiDeviceDlg::kModeChoose, true));
    EXPECT_EQ(messageBoxes(), (std::vector<std::wstring>{L"没有选择设备！", L"没有选择设备！"}));
    // Selecting a row of an empty grid is refused by the driver.
    EXPECT_EQ(failures(), 1);
}

TEST_F(CEditRdJiGuiDeviceDlgTest, WithoutShowAllTheGridHoldsTheFirstCabinetsDevicesOnly)
{
    // Grid 599 lists the cabinets, grid 400 the devices. Sequences 7 and 9 belong to cabinet 1 and
    // fill rows 1 and 2; sequence 4, in cabinet 2, is left out.
    ASSERT_TRUE(show(L"expect 599 1,1 = A柜\nexpect 599 2,0 = 2\nexpect 400 1,0 = 7\nexpect 400 2,0 = 9\n"
                     L"expect 400 2,2 = 光端机\nclick ok\n",
                     CEditRdJiGuiDeviceDlg::kModeEdit, false));
    // The limit applies to the grid only: the device hidden from it is still found under its own
    // cabinet.
    const std::vector<CDevice> inCabinet = dialog_.GetCabinetDevices(2);
    ASSERT_EQ(inCabinet.size(), 1u);
    EXPECT_EQ(inCabinet[0].Name, L"交换机");
    EXPECT_EQ(failures(), 0);
}

TEST_F(CEditRdJiGuiDeviceDlgTest, ShowAllOffWithoutCabinetsLeavesTheGridEmpty)
{
    // Written out without show(), which always passes two cabinets. The expected cell does not
    // exist, and that one failed step is what the count below relies on.
    answers(L"[dialog 302]\nexpect 400 1,0 = 7\nclick cancel\n[end]\n");
    dialog_.SetData({}, devices_, CEditRdJiGuiDeviceDlg::kModeEdit, false);
    EXPECT_EQ(dialog_.doModal(), cad::Dialog::kCancel);
    EXPECT_EQ(failures(), 1) << "the device grid has no data row";
}

TEST_F(CEditRdJiGuiDeviceDlgTest, ButtonsAreDisabledInSelectModeAndDoNothingInEditMode)
{
    // In edit mode the driver accepts the three clicks, and the caption check shows the dialog
    // still open after them.
    const std::wstring clicks = L"click 550\nclick 551\nclick 552\nexpect caption = 修改机柜设备\nclick ok\n";
    ASSERT_TRUE(show(clicks, CEditRdJiGuiDeviceDlg::kModeEdit, true));
    EXPECT_EQ(failures(), 0);
    ASSERT_FALSE(show(L"click 550\nclick 551\nclick 552\nclick cancel\n", CEditRdJiGuiDeviceDlg::kModeChoose, true));
    // The count runs on over both dialogs: 0 after edit mode, then one refusal for each disabled
    // button.
    EXPECT_EQ(failures(), 3);
    std::vector<CRoomJiGui> cabinets;
    std::vector<CDevice> devices;
    // The lists come back with their full sizes even though the last dialog was cancelled.
    dialog_.GetData(cabinets, devices);
    EXPECT_EQ(cabinets.size(), 2u);
    EXPECT_EQ(devices.size(), 3u);
}

TEST_F(CEditRdJiGuiDeviceDlgTest, TextOptionsGoBackWithTheChosenStyleAndABadHeightIsRefused)
{
    // The style has to exist before the dialog opens, as the script picks it by name.
    const cad::ObjectId style = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db());
    dialog_.SetTextOptions(L"机柜", 300, 0.7, cad::ObjectId());
    // The box refuses the text 高 and keeps 300, and then accepts 250. The refusal is the single
    // failure counted below.
    ASSERT_TRUE(show(L"expect 434 = 机柜\nexpect 386 = 300\nset 386 = 高\nexpect 386 = 300\n"
                     L"set 386 = 250\nselect 614 = 弱电文字\nclick ok\n",
                     CEditRdJiGuiDeviceDlg::kModeEdit, true));
    EXPECT_EQ(failures(), 1) << "the height box takes a number";
    std::wstring name;
    double height = 0.0;
    double widthFactor = 0.0;
    cad::ObjectId textStyle;
    dialog_.GetTextOptions(name, height, widthFactor, textStyle);
    EXPECT_EQ(name, L"机柜");
    EXPECT_DOUBLE_EQ(height, 250.0);
    EXPECT_DOUBLE_EQ(widthFactor, 0.7);
    // The name chosen in the list comes back as the id of the style, replacing the null id passed
    // in.
    EXPECT_EQ(textStyle, style);
}

} // namespace
