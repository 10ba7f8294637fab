/*
 * Drives the device, norm and list grid helpers, the colour conversion and the left dock panel
 * through the host's own controls, then checks what they show, return or print. For the property
 * checks, FillRows writes cells into a grid, the helper reads them back, and the newest message
 * box in the transcript gives the reason for a refusal. The panel checks share one module-wide
 * slot and the AppConfig.ini in the suite's folder, so a test that touches either has to put it
 * back. TearDown destroys a panel that is still there.
 */
#include "plan/device/CWcpDocReactor.h"
#include "plan/shell/CDingEGridUtil.h"
#include "plan/wiring/CLeftDockControlBar.h"
#include "plan/shell/CSBCLGridUtil.h"
#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/shell/PlanModelessWindows.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDingE.h"
#include "appcommon/projectdb/CSBCL.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/Menu.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The suite's application folder (two levels above the test program).
fs::path PlanTestAppFolder()
{
    // The link names the running program whatever the working directory is: /suite/bin/test gives
    // /suite.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Searches from the newest transcript line back, so of several boxes the last one shown wins. An
// empty result also stands for "no box", which the accepted cases rely on.
std::wstring LastMessageBox()
{
    // 13 is the length of the prefix "message box: ", so only the box's own text is returned.
    for (auto it = cad::UiDriver::current().transcript().rbegin(); it != cad::UiDriver::current().transcript().rend();
         ++it)
        if (it->starts_with(L"message box: "))
            return it->substr(13);
    return L"";
}

} // namespace

class CUserInterfaceUtilTest : public DrawingTest {
protected:
    // The panel slot belongs to a singleton that outlives the test; a panel left in it would be
    // found by the next test in the same process.
    void TearDown() override
    {
        PlanModelessWindows::Instance().DestroyAll();
        DrawingTest::TearDown();
    }
    // A property grid with rows of name, type and value.
    static void FillRows(cad::Grid& grid, const std::vector<std::array<std::wstring, 3>>& rows)
    {
        CUserInterfaceUtil::InitDevicePropertyGrid(grid);
        // Row 0 is the header and column 0 the row number, so the data is shifted by one both
        // ways: two rows need a row count of 3, and rows[0][0] lands in cell (1, 1).
        grid.setRowCount(static_cast<int>(rows.size()) + 1);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < 3; ++c)
                grid.setItemText(r + 1, c + 1, rows[r][c]);
    }
};

TEST_F(CUserInterfaceUtilTest, DevicePropertiesAreReadBackAndChecked)
{
    // The accepted composite case needs its drawing to exist in this folder; a value naming a file
    // that is not there is refused. An existing folder is no error here.
    fs::create_directories(PlanTestAppFolder() / "Block" / "组合设备");
    // The host opens drawings named .dwg as .dxf files.
    std::ofstream(PlanTestAppFolder() / "Block" / "组合设备" / "门禁.dxf") << "x";

    struct Case {
        int typeCode;
        std::vector<std::array<std::wstring, 3>> rows;
        bool accepted;
        const wchar_t* message;
        // Properties in the list after the call, refused or not: rows read before the offending
        // one stay in it.
        size_t read;
    };
    // The second case stops at the repeated name with one property already read. Names that differ
    // only in case count as different. Checks on required properties come after the rows, so 5511
    // with only 功率 is refused with that one property read.
    const Case cases[] = {
        {1001, {}, true, L"", 0},
        {1001, {{L"功率", L"实数", L"5"}, {L"功率", L"整数", L"6"}}, false, L"不能包含相同的属性名称.", 1},
        {1001, {{L"Power", L"实数", L"5"}, {L"power", L"整数", L"6"}}, true, L"", 2},
        {1001, {{L"   ", L"实数", L"5"}}, false, L"属性名称不能为空!", 0},
        {1001, {{L"高度", L"实数", L"  "}}, false, L"属性值不能为空!", 0},
        {1502, {}, false, L"广播扬声器类须添加\"功率\"属性", 0},
        {1503, {{L"功率", L"其他", L"3"}}, true, L"", 1},
        {5514, {{L"组合设备", L"字符串", L"门禁.dwg*"}}, false,
         L"当前设备的\"组合设备\"属性值格式为\"文件名*图块名\"", 0},
        {5514, {{L"组合设备", L"字符串", L"没有.dwg*块"}}, false, L"请指定有效的文件名", 0},
        {5511, {{L"组合设备", L"字符串", L"门禁.dwg*块"}}, true, L"", 1},
        {5511, {{L"功率", L"实数", L"1"}}, false, L"当前设备须添加\"组合设备\"属性", 1},
    };
    for (const Case& c : cases) {
        cad::Grid grid;
        FillRows(grid, c.rows);
        // Without this an accepted case would find the box of the refused case before it.
        cad::UiDriver::current().clearTranscript();
        // The list starts with a stale entry; a count of 0 for the empty grid shows that the call
        // clears the list first.
        std::vector<CDeviceProperty> properties{CDeviceProperty(L"旧", 1, L"1")};
        EXPECT_EQ(CUserInterfaceUtil::GetDevicePropertiesFromGrid(grid, 7, c.typeCode, properties), c.accepted)
            << c.typeCode;
        EXPECT_EQ(LastMessageBox(), c.message) << c.typeCode;
        ASSERT_EQ(properties.size(), c.read) << c.typeCode;
        for (const CDeviceProperty& p : properties)
            EXPECT_EQ(p.DeviceID, 7);
    }

    cad::Grid grid;
    FillRows(grid, {{L"功率", L"其他", L"3"}, {L"高度", L"实数", L"2.5"}});
    std::vector<CDeviceProperty> properties;
    ASSERT_TRUE(CUserInterfaceUtil::GetDevicePropertiesFromGrid(grid, 7, 1001, properties));
    // 其他 is not a known type name: the row is still accepted, but its type reads as -1, while 实数
    // reads as 2.
    EXPECT_EQ(properties[0].DataType, -1);
    EXPECT_EQ(properties[1].DataType, 2);
    EXPECT_EQ(properties[1].PropertyValue, L"2.5");
}

// One grid is set up by three helpers in turn, so each set-up has to replace the layout left by
// the one before.
TEST_F(CUserInterfaceUtilTest, GridsShowTheirRecords)
{
    CDevice device;
    // Type 9 has no name of its own, which leads to the fallback checked below.
    device.properties = {CDeviceProperty(L"功率", 2, L"5"), CDeviceProperty(L"名", 9, L"x")};
    device.properties[0].DevicePropertyID = 41;
    cad::Grid grid;
    CUserInterfaceUtil::InitDevicePropertyGrid(grid);
    CUserInterfaceUtil::FillDevicePropertyGrid(grid, device);
    ASSERT_EQ(grid.rowCount(), 3);
    // The record's ID travels as item data of column 0, while the text of that cell is only the
    // running row number.
    EXPECT_EQ(grid.itemData(1, 0), 41u);
    EXPECT_EQ(grid.itemText(2, 0), L"2");
    EXPECT_EQ(grid.itemText(1, 2), L"实数");
    EXPECT_EQ(grid.itemText(2, 2), L"整数"); // an unknown type shows the first name

    CDingE norm;
    norm.DingEID = 9;
    norm.Price = 12.5;
    CDingEGridUtil::InitGrid(grid);
    CDingEGridUtil::FillGrid(grid, {norm});
    EXPECT_EQ(grid.itemText(0, 5), L"价格");
    // Prices are shown with two decimals: 12.5 becomes 12.50.
    EXPECT_EQ(grid.itemText(1, 5), L"12.50");
    EXPECT_EQ(grid.itemData(1, 0), 9u);
    EXPECT_FALSE(grid.isEditable());

    CSBCL first, second;
    second.SBCLID = 3;
    CSBCLGridUtil::InitGrid(grid);
    EXPECT_EQ(grid.columnWidth(3), 50);
    CSBCLGridUtil::FillGrid(grid, {first, second});
    // Row numbers follow the position in the list, not the ID: the record with ID 3 is numbered 2.
    EXPECT_EQ(grid.itemText(1, 0), L"1");
    EXPECT_EQ(grid.itemText(2, 0), L"2");
    EXPECT_EQ(grid.itemData(2, 0), 3u);
    EXPECT_TRUE(grid.singleRowSelection());
}

TEST_F(CUserInterfaceUtilTest, ColorIndexHasRedInTheLowByte)
{
    // Red and blue are the telling pair, since they would trade places if the byte order were
    // reversed; green sits in the middle byte either way.
    EXPECT_EQ(CUserInterfaceUtil::ColorIndexToColorRef(1), 0x0000FFu);
    EXPECT_EQ(CUserInterfaceUtil::ColorIndexToColorRef(5), 0xFF0000u);
    EXPECT_EQ(CUserInterfaceUtil::ColorIndexToColorRef(3), 0x00FF00u);
}

// One test for everything that reads AppConfig.ini: the suite's test cases
// run side by side.
TEST_F(CUserInterfaceUtilTest, SidePanelIsCreatedOnceShownAgainAndFollowsNewDrawings)
{
    const fs::path config = PlanTestAppFolder() / "AppConfig.ini";
    // With no settings file the panel is shown, so the first part runs on the default.
    fs::remove(config);
    // A reference to the slot itself, so each later check sees its current state, also after the
    // panel has been closed and replaced.
    auto& slot = PlanModelessWindows::Instance().m_pLeftDockBar;

    CUserInterfaceUtil::ShowLeftDockControlBar();
    ASSERT_TRUE(slot);
    // This plain pointer does not own the panel and must not be used once close() has emptied the
    // slot.
    CLeftDockControlBar* bar = CLeftDockControlBar::Shown();
    EXPECT_EQ(cad::DockPanel::find(L"系统关系"), bar);
    EXPECT_TRUE(bar->isCreated());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->toolId(), CLeftDockControlBar::kToolId);
    EXPECT_EQ(bar->side(), cad::DockPanel::Side::left);
    EXPECT_EQ(bar->rect(), (cad::UiRect{0, 0, 400, 600}));
    EXPECT_FALSE(bar->canFrameworkTakeFocus());

    // A hidden panel is shown again rather than built anew: the pointer stays the same and the
    // host still knows just one panel.
    bar->show(false);
    CUserInterfaceUtil::ShowLeftDockControlBar();
    EXPECT_EQ(slot.get(), bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(cad::DockPanel::all().size(), 1u);

    // The user closes it: gone, and the next showing builds a new one.
    bar->close();
    EXPECT_FALSE(slot);
    EXPECT_EQ(cad::DockPanel::find(L"系统关系"), nullptr);

    {
        // The reactor works only while it lives, so the block's end is what stops the panel from
        // following new drawings.
        CWcpDocReactor reactor;
        cad::DocumentManager::instance().newDocument();
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->isVisible());
    }
    // The slot has to be empty first, or the old panel would hide whether the new drawing created
    // one.
    PlanModelessWindows::Instance().DestroyAll();
    cad::DocumentManager::instance().newDocument();
    EXPECT_FALSE(slot); // the reactor is gone

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // panel code reads it.
    std::ofstream(config, std::ios::binary) << "[AppConfig]\r\nShowLeftControlBar=0\r\n";
    CUserInterfaceUtil::ShowLeftDockControlBar();
    // Removed before the checks, so that the switched-off setting does not reach another test.
    fs::remove(config);
    EXPECT_FALSE(slot);
    EXPECT_TRUE(printed(L"****应用程序配置选项:不显示左侧系统树控件.****"));
}

TEST_F(CUserInterfaceUtilTest, SidePanelKeepsItsContentInsideAndTrimsItsMenu)
{
    // Built on the stack and never placed in the module's slot, so closing it follows the path of
    // a foreign panel.
    CLeftDockControlBar bar;
    ASSERT_TRUE(bar.create(L"DockBar"));
    cad::Dialog sheet(0);
    bar.setContent(&sheet);
    bar.resize({10, 20, 210, 320});
    // The content keeps a margin of 4 on each side: left 10 becomes 14 and right 210 becomes 206.
    EXPECT_EQ(sheet.windowRect(), (cad::UiRect{14, 24, 206, 316}));

    cad::Menu menu;
    menu.appendItem(4097, L"允许停靠");
    menu.appendItem(4098, L"隐藏");
    menu.appendItem(4099, L"其他");
    // Items 4097 and 4098 are taken out of the menu; another item stays, with its ID unchanged.
    EXPECT_TRUE(bar.addCustomMenuItems(menu));
    ASSERT_EQ(menu.itemCount(), 1);
    EXPECT_EQ(menu.item(0).id, 4099);
    bar.close(); // not the module's panel: nothing else happens
    EXPECT_FALSE(bar.isCreated());
}
