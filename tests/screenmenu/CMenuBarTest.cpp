#include "screenmenu/CMenuBar.h"

#include "ScreenMenuFixture.h"

#include "host/editor/EditorFixture.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/MenuHook.h"
#include "host/ui/Toolbar.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiWork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The menu as text: an entry's label, a popup's label with its entries in
// braces, "-" for a separator, "*" after an entry with a picture.
std::wstring Describe(const cad::Menu& menu)
{
    std::wstring out;
    for (int i = 0; i < menu.itemCount(); ++i) {
        const cad::Menu::Item& item = menu.item(i);
        out += i == 0 ? L"" : L" ";
        if (item.separator)
            out += L"-";
        else if (item.popup)
            out += item.text + L"{" + Describe(*item.popup) + L"}";
        else
            out += item.text + (item.picture ? L"*" : L"");
    }
    return out;
}

constexpr const char* kMenu = "[帮助,HELP,,]\n"
                              "**[绘图,,,]\n"
                              "[直线,LINE,,]\n"
                              "[--]\n"
                              "[->圆弧,,,]\n"
                              "[三点,ARC,,]\n"
                              "[<-圆心,,,]\n"
                              "[圆,CIRCLE,,draw.bmp]\n"
                              "[多段线,PLINE,,pline.ico]\n"
                              "**[修改,,,]\n"
                              "[删除,ERASE,,]\n"
                              "**[标注,,,]\n";

class CMenuBarTest : public ScreenMenuFixtureOver<EditorFixture> {
protected:
    void SetUp() override
    {
        ScreenMenuFixtureOver<EditorFixture>::SetUp();
        cad::UiDriver::install(nullptr);
    }
    void TearDown() override
    {
        m_bar.reset();
        ScreenMenuFixtureOver<EditorFixture>::TearDown();
    }
    CMenuBar& Build(const std::string& menu)
    {
        WriteBitmap("draw.bmp");
        m_bar = std::make_unique<CMenuBar>(WriteMenu(menu));
        EXPECT_TRUE(m_bar->Create());
        EXPECT_TRUE(m_bar->CreateButtons());
        m_bar->ShowDocked();
        return *m_bar;
    }
    // The script's events, as the host takes them between commands.
    void Run(const std::wstring& lines)
    {
        answers(lines);
        cad::UiDriver::current().takeEvents();
    }
    cad::UiPoint ScreenCentre(int button) const
    {
        return m_bar->ToolBar()->clientToScreen(m_bar->ToolBar()->buttonRect(button).center());
    }
    static cad::HookMessage MoveTo(cad::UiPoint screen)
    {
        return {cad::HookMessage::mouseMove, 0, (static_cast<std::int64_t>(screen.y & 0xFFFF) << 16) | (screen.x & 0xFFFF)};
    }

    std::unique_ptr<CMenuBar> m_bar;
};

} // namespace

TEST_F(CMenuBarTest, OneButtonAndOnePopupForEachTopLevelEntry)
{
    CMenuBar& bar = Build(kMenu);
    // A top-level command gets an empty popup; a sub-menu ends with its "<-"
    // entry; only the bitmap marks its entry.
    EXPECT_EQ(Describe(bar.GetMenu()),
              L"帮助{} 绘图{直线 - 圆弧{三点 圆心} 圆* 多段线} 修改{删除} 标注{}");
    const cad::Toolbar& toolbar = *bar.ToolBar();
    EXPECT_EQ(toolbar.name(), L"屏幕菜单");
    ASSERT_EQ(bar.ButtonCount(), 4);
    ASSERT_EQ(toolbar.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(toolbar.button(i).name, bar.GetMenu().item(i).text);
        // The widest label (2 wide characters: 34) and 10 more, 22 + 10 high.
        EXPECT_EQ(toolbar.buttonRect(i), (cad::UiRect{44 * i, 0, 44 * i + 44, 32}));
    }
}

TEST_F(CMenuBarTest, AnUnreadableMenuFileLeavesTheBarWithoutButtons)
{
    CMenuBar bar(cad::fromFsPath(m_folder / "missing.mnu"));
    ASSERT_TRUE(bar.Create());
    EXPECT_FALSE(bar.CreateButtons());
    EXPECT_EQ(bar.ToolBar()->count(), 0);
}

TEST_F(CMenuBarTest, APopupRunsTheChosenEntryAndThePointerSwitchesPopups)
{
    CMenuBar& bar = Build(kMenu);
    Run(L"[toolbar] 屏幕菜单>绘图\n"
        L"[menu] 圆弧>三点\n");
    EXPECT_EQ(cad::CommandLine::instance().typedText(), L"\x1B\x1B" L"ARC ");
    EXPECT_EQ(bar.Current(), 1);
    EXPECT_FALSE(bar.IsHookInstalled());
    EXPECT_EQ(bar.ToolBar()->pressedButton(), -1);

    // Over the open popup's own button nothing changes; over another one
    // that popup opens and takes the next answer.
    cad::CommandLine::instance().clearTypedText();
    Run(L"[toolbar] 屏幕菜单>绘图\n"
        L"[menu] hover 屏幕菜单>绘图\n"
        L"[menu] hover 屏幕菜单>修改\n"
        L"[menu] 删除\n");
    EXPECT_EQ(cad::CommandLine::instance().typedText(), L"\x1B\x1B" L"ERASE ");
    EXPECT_EQ(bar.Current(), 2);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CMenuBarTest, TheHookTakesMovesOntoOtherButtonsOnly)
{
    CMenuBar& bar = Build(kMenu);
    bar.OnLButtonDown(bar.ToolBar()->buttonRect(1).center());  // no answer: the popup closes unchosen
    ASSERT_EQ(bar.Current(), 1);
    const struct {
        cad::HookMessage message;
        bool taken;
        int current;
    } cases[] = {
        {{0x0201, 0, 0}, false, 1},                 // not a move
        {MoveTo(ScreenCentre(1)), false, 1},        // its own button
        {MoveTo(ScreenCentre(1)), true, 1},         // the same point again
        {MoveTo({-5, -5}), false, 1},               // off the bar, above and left of the screen
        {MoveTo({ScreenCentre(3).x, 200}), false, 1}, // below the bar
        {MoveTo(ScreenCentre(2)), true, 2},         // another button
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bar.OnMenuMessage(c.message), c.taken) << c.message.lParam;
        EXPECT_EQ(bar.Current(), c.current) << c.message.lParam;
    }
    // The popup of the button moved onto opens once the hook has returned.
    cad::runPendingUiWork();
    EXPECT_TRUE(cad::UiDriver::current().transcript().back() == L"menu: nothing chosen");
    // A press beside the buttons (the gripper) is no button's.
    bar.OnLButtonDown({-4, 10});
    EXPECT_EQ(bar.Current(), -1);
}

TEST_F(CMenuBarTest, TheGripperIsTwoRaisedBarsAcrossTheDockedSide)
{
    CMenuBar& bar = Build(kMenu);
    cad::Toolbar& toolbar = *bar.ToolBar();
    const auto gripper = [&] {
        bar.OnNcCalcSize();
        cad::CellCanvas canvas;
        bar.OnNcPaint(canvas, {0, 0, 100, 40});
        std::vector<cad::UiRect> lefts;
        for (const auto& item : canvas.items())
            lefts.push_back(item.rect);
        return lefts;
    };
    // Each bar as four edges: left, top, bottom, right.
    const std::vector<cad::UiRect> across = gripper();
    ASSERT_EQ(across.size(), 8u);
    EXPECT_EQ(across[0], (cad::UiRect{5, 1, 6, 39}));
    EXPECT_EQ(across[7], (cad::UiRect{11, 1, 12, 39}));
    EXPECT_EQ(toolbar.clientToScreen({0, 0}).x - toolbar.windowRect().left, 1 + CMenuBar::kGripperAcross);

    toolbar.dock(cad::Toolbar::dockLeft);
    const std::vector<cad::UiRect> down = gripper();
    ASSERT_EQ(down.size(), 8u);
    EXPECT_EQ(down[1], (cad::UiRect{1, 1, 99, 2}));
    EXPECT_EQ(down[6], (cad::UiRect{1, 7, 99, 8}));
    EXPECT_EQ(toolbar.clientToScreen({0, 0}).y - toolbar.windowRect().top, 1 + CMenuBar::kGripperDown);

    toolbar.dock(cad::Toolbar::floating);
    EXPECT_TRUE(gripper().empty());
}
