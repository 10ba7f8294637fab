// A toolbar as a window: its buttons' places, a press that opens a popup
// instead of sending a macro, the menu hooks while that popup is open, and
// its picture.
#include "UiTestFixture.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Menu.h"
#include "host/ui/MenuHook.h"
#include "host/ui/Toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace cad;

namespace {

class ToolbarWindowTest : public UiTestFixture {
protected:
    // The tests hold only references to their toolbars, so the bars outlive the test body. A bar
    // left docked would shift the position of the next test's bar, and its handler would keep
    // references to locals that are gone. A name the test never created is removed as well.
    void TearDown() override
    {
        Toolbar::remove(L"甲栏");
        Toolbar::remove(L"乙栏");
        UiTestFixture::TearDown();
    }
};

} // namespace

TEST_F(ToolbarWindowTest, ButtonsLieLeftToRightAndHitTestsFindThem)
{
    Toolbar& bar = Toolbar::create(L"甲栏");
    bar.addButton(-1, L"绘图", L"", L"");  // 2 wide characters: 24 + 10
    bar.addSeparator(-1);
    bar.addButton(-1, L"Ab", L"", L"");   // 2 narrow ones: 12 + 10
    // The places follow each other without gaps: 34 wide, then 8 for the separator, then 22, which
    // gives the edges 34, 42 and 64.
    EXPECT_EQ(bar.buttonRect(0), (UiRect{0, 0, 34, 22}));
    EXPECT_EQ(bar.buttonRect(1), (UiRect{34, 0, 42, 22}));
    EXPECT_EQ(bar.buttonRect(2), (UiRect{42, 0, 64, 22}));
    const struct {
        UiPoint at;
        // Right and bottom edges are exclusive: x 33 still belongs to button 0, while x 64 and y
        // 22 lie outside. The separator takes index 1 but is never hit, so x 36 gives -1.
        int button;
    } hits[] = {{{0, 0}, 0}, {{33, 21}, 0}, {{36, 5}, -1}, {{42, 5}, 2}, {{64, 5}, -1}, {{10, 22}, -1}, {{-1, 3}, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(bar.hitTest(hit.at), hit.button) << hit.at.x << "," << hit.at.y;

    bar.setButtonSize(40, 30);
    bar.setClientOffset({8, 0});
    // The new size replaces both text widths, but the separator stays 8 wide, so button 2 starts
    // at 40 + 8 = 48. The offset does not show here because buttonRect is in client coordinates.
    EXPECT_EQ(bar.buttonRect(2), (UiRect{48, 0, 88, 30}));
    // One-pixel border, the offset, 40 + 8 + 40 of buttons.
    EXPECT_EQ(bar.windowRect(), (UiRect{0, 0, 1 + 8 + 88 + 1, 1 + 30 + 1}));
    // The client origin lies behind the border and the offset, 1 + 8 = 9 across, and behind the
    // border alone, 1, down.
    EXPECT_EQ(bar.clientToScreen({0, 0}), (UiPoint{9, 1}));
    EXPECT_EQ(bar.screenToClient({9, 1}), (UiPoint{0, 0}));

    // A second docked bar lies right of the first; a floating one at the origin.
    Toolbar& second = Toolbar::create(L"乙栏");
    EXPECT_EQ(second.windowRect().left, bar.windowRect().right);
    second.dock(Toolbar::floating);
    EXPECT_EQ(second.windowRect().left, 0);
}

TEST_F(ToolbarWindowTest, APressGoesToTheWindowWhichOpensAPopupThatHooksSeeMovesOf)
{
    Toolbar& bar = Toolbar::create(L"甲栏");
    bar.addButton(-1, L"甲", L"", L"FIRST ");
    bar.addButton(-1, L"乙", L"", L"SECOND ");
    Menu popup;
    popup.appendItem(11, L"一");
    popup.appendItem(12, L"二");
    std::vector<UiPoint> presses, moves;
    std::vector<int> chosen;
    // The press arrives in client coordinates. The hook has to be installed before trackPopup,
    // which returns only once the popup has closed, and is removed afterwards so that the second
    // press does not record its moves twice.
    bar.onLButtonDown = [&](UiPoint at) {
        presses.push_back(at);
        const int hook = MenuHook::install([&](int code, const HookMessage& m) {
            EXPECT_EQ(code, MenuHook::menuCode);
            // lParam packs a screen position with x in the low 16 bits and y above them: x 30 and
            // y 12 arrive as 0x000C001E.
            moves.push_back({static_cast<int>(m.lParam & 0xFFFF), static_cast<int>(m.lParam >> 16)});
            // Over the second button the popup closes.
            if (bar.hitTest(bar.screenToClient(moves.back())) == 1)
                Menu::cancelTracking();
            return true;
        });
        // The result is the id of the chosen item, or 0 when the hook cancelled the popup.
        chosen.push_back(popup.trackPopup(at, nullptr, true));
        MenuHook::remove(hook);
    };
    script(L"[toolbar] 甲栏>甲\n"
           L"[menu] hover 甲栏>甲\n"
           L"[menu] hover 甲栏>丙\n"
           L"[menu] 二\n"
           L"[toolbar] 甲栏>甲\n"
           L"[menu] hover 甲栏>乙\n"
           L"LINE\n");
    // Only the two [toolbar] lines count as events here. The [menu] lines are used up by
    // trackPopup while those presses are handled, and LINE is left as the next input.
    EXPECT_EQ(driver().takeEvents(), 2);
    EXPECT_EQ(presses, (std::vector<UiPoint>{bar.buttonRect(0).center(), bar.buttonRect(0).center()}));
    EXPECT_EQ(chosen, (std::vector<int>{12, 0}));
    // The hover over the missing button produces no move, so there is one entry for each popup.
    // They are screen positions, unlike the client positions in presses.
    EXPECT_EQ(moves, (std::vector<UiPoint>{bar.clientToScreen(bar.buttonRect(0).center()),
                                           bar.clientToScreen(bar.buttonRect(1).center())}));
    EXPECT_EQ(driver().failures(), 1);  // the missing button 丙
    EXPECT_TRUE(logged(L"menu: closed"));
    EXPECT_EQ(input_.peek()->text, L"LINE");
}

TEST_F(ToolbarWindowTest, PaintsItsFaceTheOwnersGripperAndItsButtons)
{
    Toolbar& bar = Toolbar::create(L"甲栏");
    bar.addButton(-1, L"绘图", L"", L"");
    bar.addSeparator(-1);
    bar.addButton(-1, L"修改", L"", L"");
    bar.setClientOffset({8, 0});
    bar.setPressedButton(2);
    bar.onPaintNonClient = [](CellCanvas& canvas, const UiRect&) { canvas.text({5, 1, 8, 20}, L"[gripper]", 0); };
    CellCanvas canvas;
    bar.paint(canvas);
    // The separator adds no text, and the owner's gripper is listed ahead of the buttons.
    EXPECT_EQ(canvas.summary(), L"[gripper] 绘图 修改");
    ASSERT_FALSE(canvas.items().empty());
    EXPECT_EQ(canvas.items()[0].rect, (UiRect{0, 0, bar.windowRect().width(), bar.windowRect().height()}));
    // The pressed button's sunken frame: four edges before its text, the
    // left one second.
    const auto& items = canvas.items();
    const auto text = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.text == L"修改"; });
    ASSERT_NE(text, items.end());
    // The button begins behind the border 1, the offset 8, the first button 34 and the separator
    // 8, at x 51. Its left edge is one pixel wide and runs from 1 to 1 + 22 = 23.
    EXPECT_EQ((text - 3)->rect, (UiRect{1 + 8 + 42, 1, 1 + 8 + 42 + 1, 23}));

    const auto picture = uiScratch("toolbar.png");
    // The second line names a bar that does not exist. It is still taken as an event but counts as
    // the one failure.
    script(L"[toolbar] 甲栏 render " + picture.wstring() + L"\n[toolbar] 无栏 render " + picture.wstring() + L"\n");
    EXPECT_EQ(driver().takeEvents(), 2);
    EXPECT_EQ(driver().failures(), 1);
    std::ifstream png(picture, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(picture);
}
