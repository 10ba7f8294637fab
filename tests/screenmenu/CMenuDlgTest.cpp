#include "screenmenu/CMenuDlg.h"

#include "ScreenMenuFixture.h"

#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/MouseCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each laid-out row as "label top height", with "^" for the top line and
// "-" for a separator; blank (parked) buttons are left out.
std::vector<std::string> Rows(const CMenuDlg& dialog)
{
    std::vector<std::string> rows;
    for (int i = 0; i < CMenuDlg::kButtonCount; ++i) {
        const CXpButton& button = dialog.Button(i);
        if (button.IsBlank())
            continue;
        rows.push_back(cad::toUtf8(button.Label()) + " " + std::to_string(button.rect().top) + " " +
                       std::to_string(button.rect().height()) + (button.HasTopLine() ? " ^" : "") +
                       (button.IsSeparator() ? " -" : ""));
    }
    return rows;
}

class CMenuDlgTest : public ScreenMenuFixture {
protected:
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->destroy();
        m_dialog.reset();
        ScreenMenuFixture::TearDown();
    }
    CMenuDlg& Open(const std::string& menu, int height)
    {
        m_dialog = std::make_unique<CMenuDlg>(WriteMenu(menu));
        EXPECT_TRUE(m_dialog->create());
        m_dialog->setWindowPos({0, 0, 150, height});
        m_dialog->LayoutButtons();
        return *m_dialog;
    }
    // A left-button press on the row's button, as the user gives it.
    void Press(int row) { const_cast<CXpButton&>(m_dialog->Button(row)).onLButtonDown({2, 2}); }

    std::unique_ptr<CMenuDlg> m_dialog;
};

constexpr const char* kTwoGroups = "**[绘图,,,]\n[直线,,,]\n[--]\n[圆,,,]\n**[修改,,,]\n[删除,,,]\n**[标注,,,]\n";

std::string BigGroup(int children)
{
    std::string menu = "**[大组,,,]\n";
    for (int i = 1; i <= children; ++i)
        menu += "[项" + std::to_string(i) + ",,,]\n";
    return menu + "**[末组,,,]\n";
}

} // namespace

TEST_F(CMenuDlgTest, ClosedGroupsTakeOneRowEachAndTheRestIsParkedBelow)
{
    CMenuDlg& dialog = Open(kTwoGroups, 300);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"绘图 5 20", "修改 25 20", "标注 45 20"}));
    const int height = dialog.clientRect().height();
    for (int i = 3; i < CMenuDlg::kButtonCount; ++i)
        EXPECT_GE(dialog.Button(i).rect().top, height + 10) << i;
    EXPECT_EQ(dialog.Button(0).id(), CMenuItemArray::kFirstCommandId);
    EXPECT_FALSE(dialog.ScrollBarControl().isVisible());
    EXPECT_EQ(dialog.Button(0).rect().width(), 150);
}

TEST_F(CMenuDlgTest, OpenGroupShowsItsRowsWithDepthLinesAndAOnePixelSeparator)
{
    CMenuDlg& dialog = Open(kTwoGroups, 300);
    Press(0);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"绘图 5 20", "直线 25 20 ^", " 45 1 -", "圆 46 20",
                                                      "修改 66 20 ^", "标注 86 20"}));
    Press(2); // the separator takes no press
    Press(0);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"绘图 5 20", "修改 25 20", "标注 45 20"}));
}

TEST_F(CMenuDlgTest, WheelMovesTheTopRowByOneShownItem)
{
    CMenuDlg& dialog = Open(BigGroup(40), 500);
    EXPECT_FALSE(dialog.ScrollUp()); // at "01" already
    Press(0);
    EXPECT_EQ(dialog.CountVisibleItems(), 42);
    ASSERT_EQ(dialog.clientRect().height(), 500);
    // The first row's height counts before any row: 24 rows of 20 reach 500.
    const int fitting = dialog.CountFittingItems();
    EXPECT_EQ(fitting, 24);
    const cad::ScrollBar& bar = dialog.ScrollBarControl();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.maximum(), 42 - fitting);
    EXPECT_EQ(dialog.Button(0).rect().width(), 150 - CMenuDlg::kScrollBarWidth);
    cad::UiMessage wheel{cad::UiMessageKind::mouseWheel, dialog.Button(0).id(), 0, {}, -120};
    dialog.deliver(wheel);
    EXPECT_EQ(dialog.FirstKey(), L"0101");
    EXPECT_EQ(dialog.GetFirstVisiblePosition(), 2);
    EXPECT_EQ(bar.pos(), 1);
    EXPECT_EQ(Rows(dialog).front(), "项1 5 20 ^");
    wheel.wheelDelta = 120;
    dialog.deliver(wheel);
    EXPECT_EQ(dialog.FirstKey(), L"01");
    // The thumb dragged to 10 moves the top row ten items down; a line up
    // one back.
    std::wstring reason;
    auto& userBar = const_cast<cad::ScrollBar&>(bar);
    ASSERT_TRUE(userBar.userScroll(cad::ScrollBar::thumbTrack, 10, reason));
    EXPECT_EQ(dialog.FirstKey(), L"0110");
    ASSERT_TRUE(userBar.userScroll(cad::ScrollBar::lineUp, 10, reason));
    EXPECT_EQ(dialog.FirstKey(), L"0109");
    EXPECT_EQ(bar.pos(), 9);
    ASSERT_TRUE(userBar.userScroll(cad::ScrollBar::thumbTrack, 0, reason));
    // Scrolling down stops once the last shown item is laid out: as many
    // steps as the scroll range holds.
    int steps = 0;
    while (dialog.ScrollDown() && steps < 100) {
        dialog.LayoutButtons();
        ++steps;
    }
    EXPECT_EQ(steps, 42 - fitting);
}

TEST_F(CMenuDlgTest, ThePointerRaisesARowShowsItsHelpAndLetsGoWhenItLeaves)
{
    WriteBitmap("line.bmp");
    CMenuDlg& dialog = Open("**[绘图,,,]\n[直线,LINE,画直线,line.bmp]\n", 300);
    Press(0);
    auto& row = const_cast<CXpButton&>(dialog.Button(1));
    const auto status = [] {
        cad::TypedValue value;
        return cad::getVar(L"MODEMACRO", value) == cad::rt::normal ? value.asText() : L"?";
    };
    dialog.deliver({cad::UiMessageKind::mouseMove, row.id(), 0, {3, 3}, 0});
    EXPECT_EQ(row.State(), CXpButton::hover);
    EXPECT_EQ(cad::MouseCapture::control(), &row);
    EXPECT_EQ(status(), L"画直线");
    // Moves over the row keep it; the first one off it lets go.
    dialog.deliver({cad::UiMessageKind::mouseMove, row.id(), 0, {100, 19}, 0});
    EXPECT_EQ(row.State(), CXpButton::hover);
    dialog.deliver({cad::UiMessageKind::mouseMove, row.id(), 0, {3, 20}, 0});
    EXPECT_EQ(row.State(), CXpButton::normal);
    EXPECT_EQ(cad::MouseCapture::control(), nullptr);
    EXPECT_EQ(status(), L"");

    // A bitmap at its own size, a group's icon stretched to 32 x 32, both
    // at their item's place and cut off at the row's edge.
    const struct {
        int button;
        cad::UiRect picture;
    } pictures[] = {{1, {5, 5, 7, 7}}, {0, {2, 2, 34, 34}}};
    for (const auto& p : pictures) {
        const cad::UiRect rect = dialog.Button(p.button).rect();
        cad::CellCanvas canvas;
        const_cast<CXpButton&>(dialog.Button(p.button)).onPaintSelf(canvas);
        const auto image = std::find_if(canvas.items().begin(), canvas.items().end(),
                                        [](const auto& item) { return item.op == cad::CellCanvas::Op::image; });
        ASSERT_NE(image, canvas.items().end()) << p.button;
        EXPECT_EQ(image->rect, (cad::UiRect{rect.left + p.picture.left, rect.top + p.picture.top,
                                            rect.left + p.picture.right, rect.top + p.picture.bottom}));
        EXPECT_EQ(image->clip, rect);
    }
}
