// The resizable dialog base over dialog 200 of the test module's resources:
// a grid stretching with the dialog, OK and Cancel following its
// bottom-right corner, a list box, a group box with a check box and a
// centred static.

#include "appcommon/CResizableDialog.h"

#include "appcommon/AppCommonProbeTestSupport.h"

#include "host/editor/ApplicationProfile.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/Control.h"
#include "host/ui/ControlStyle.h"
#include "host/ui/HitTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

constexpr int kTableDialog = 200;
constexpr int kGrid = 1001, kList = 1002, kCaption = 1003, kGroup = 1004, kMerge = 1005;
// The dialog's frame: 8 wider and 31 higher than its client area.
constexpr int kFrameWidth = 8, kFrameHeight = 31;

// The table editor's way: the minimum tracking size before the base's
// initialisation, the grid from the top-left to the bottom-right corner,
// OK and Cancel at the bottom-right corner; then whatever a test adds.
class TableDialog : public CResizableDialog
{
public:
    explicit TableDialog(std::optional<cad::UiSize> minimum = cad::UiSize{1012, 644})
        : CResizableDialog(kTableDialog), m_minimum(minimum)
    {
    }

    std::function<void(TableDialog&)> m_afterInit;

    bool onInitDialog() override
    {
        if (m_minimum)
            SetMinTrackSize(*m_minimum);
        CResizableDialog::onInitDialog();
        AddControlLayout(kGrid, AnchorTopLeft, AnchorBottomRight);
        AddControlLayout(cad::Dialog::kOk, AnchorBottomRight);
        AddControlLayout(cad::Dialog::kCancel, AnchorBottomRight);
        if (m_afterInit)
            m_afterInit(*this);
        return true;
    }

    cad::UiRect RectOf(int id) const { return control(id)->rect(); }
    // The grip's rectangle as the dialog paints it; empty when not painted.
    cad::UiRect PaintedGrip()
    {
        cad::CellCanvas canvas;
        paint(canvas);
        return canvas.items().empty() ? cad::UiRect{} : canvas.items().front().rect;
    }

private:
    std::optional<cad::UiSize> m_minimum;
};

// A rectangle moved by dx, dy and its right and bottom edges by dw, dh more.
cad::UiRect Shifted(const cad::UiRect& r, int dx, int dy, int dw = 0, int dh = 0)
{
    return {r.left + dx, r.top + dy, r.right + dx + dw, r.bottom + dy + dh};
}

class CResizableDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadAppCommonProbeDialogs());
    }

    // Where dialog 200 opens before anything resizes it.
    cad::UiRect TemplateWindow()
    {
        cad::Dialog plain(kTableDialog);
        plain.create();
        const cad::UiRect window = plain.windowRect();
        plain.destroy();
        return window;
    }
};

} // namespace

TEST_F(CResizableDialogTest, OpensAtTheMinimumTrackingSizeWithGridAndButtonsAnchored)
{
    const cad::UiRect initial = TemplateWindow();
    TableDialog dlg;
    ASSERT_TRUE(dlg.create());
    // 1012 x 644 at the position it had.
    EXPECT_EQ(dlg.windowRect(), (cad::UiRect{initial.left, initial.top, initial.left + 1012, initial.top + 644}));
    const cad::UiRect client = dlg.clientRect();
    EXPECT_EQ(client, (cad::UiRect{0, 0, 1012 - kFrameWidth, 644 - kFrameHeight}));

    const cad::UiRect grid = dlg.RectOf(kGrid), ok = dlg.RectOf(cad::Dialog::kOk);
    const cad::UiRect cancel = dlg.RectOf(cad::Dialog::kCancel), merge = dlg.RectOf(kMerge);
    ASSERT_TRUE(dlg.trackSize(client.width() + 300, client.height() + 200));
    EXPECT_EQ(dlg.RectOf(kGrid), Shifted(grid, 0, 0, 300, 200));      // keeps all four distances
    EXPECT_EQ(dlg.RectOf(cad::Dialog::kOk), Shifted(ok, 300, 200));      // keeps its size
    EXPECT_EQ(dlg.RectOf(cad::Dialog::kCancel), Shifted(cancel, 300, 200));
    EXPECT_EQ(dlg.RectOf(kMerge), merge);                                // not registered
    const int right = dlg.clientRect().right;
    EXPECT_EQ(right - dlg.RectOf(cad::Dialog::kCancel).right, client.right - cancel.right);

    // The user cannot drag it below 1012 x 644.
    ASSERT_TRUE(dlg.trackSize(100, 100));
    EXPECT_EQ(dlg.windowRect().size(), (cad::UiSize{1012, 644}));
    EXPECT_EQ(dlg.RectOf(kGrid), grid);
    dlg.destroy();
}

TEST_F(CResizableDialogTest, WithoutAMinimumTheInitialSizeIsTheLeast)
{
    const cad::UiRect initial = TemplateWindow();
    TableDialog dlg(std::nullopt);
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.windowRect(), initial);
    EXPECT_EQ(dlg.minMaxInfo().minTrackSize, initial.size());
    ASSERT_TRUE(dlg.trackSize(10, 10));
    EXPECT_EQ(dlg.windowRect(), initial);
    dlg.destroy();
}

TEST_F(CResizableDialogTest, AnchorsKeepTheirDistancesAsPercentagesTruncate)
{
    const struct {
        cad::UiSize topLeft, bottomRight;
        int dx, dy, dw, dh;  // how the static moves when the client grows by 100 x 60
    } cases[] = {
        {CResizableDialog::AnchorTopLeft, CResizableDialog::AnchorNone, 0, 0, 0, 0},
        {CResizableDialog::AnchorTopCenter, CResizableDialog::AnchorTopCenter, 50, 0, 0, 0},
        {CResizableDialog::AnchorTopLeft, CResizableDialog::AnchorBottomRight, 0, 0, 100, 60},
        {CResizableDialog::AnchorBottomRight, CResizableDialog::AnchorNone, 100, 60, 0, 0},
        {CResizableDialog::AnchorMiddleLeft, CResizableDialog::AnchorMiddleRight, 0, 30, 100, 0},
        {CResizableDialog::AnchorBottomLeft, CResizableDialog::AnchorBottomCenter, 0, 60, 50, 0},
    };
    for (const auto& c : cases) {
        TableDialog dlg;
        dlg.m_afterInit = [&](TableDialog& d) { d.AddControlLayout(kCaption, c.topLeft, c.bottomRight); };
        ASSERT_TRUE(dlg.create());
        const cad::UiRect before = dlg.RectOf(kCaption);
        const cad::UiRect client = dlg.clientRect();
        dlg.resize(client.width() + 100, client.height() + 60);
        EXPECT_EQ(dlg.RectOf(kCaption), Shifted(before, c.dx, c.dy, c.dw, c.dh))
            << c.topLeft.width << "," << c.topLeft.height << " " << c.bottomRight.width << "," << c.bottomRight.height;
        dlg.destroy();
    }

    // The middle of a client width of 333 lies at 166, of 3 at 1.
    TableDialog dlg;
    dlg.m_afterInit = [&](TableDialog& d) { d.AddControlLayout(kCaption, CResizableDialog::AnchorTopCenter); };
    ASSERT_TRUE(dlg.create());
    const cad::UiRect before = dlg.RectOf(kCaption);
    const int margin = before.left - dlg.clientRect().width() / 2;
    dlg.resize(333, 400);
    EXPECT_EQ(dlg.RectOf(kCaption).left, 166 + margin);
    dlg.resize(3, 400);
    EXPECT_EQ(dlg.RectOf(kCaption).left, 1 + margin);
    dlg.destroy();
}

TEST_F(CResizableDialogTest, RegistrationMarksControlsByClassAndStyle)
{
    TableDialog dlg;
    dlg.m_afterInit = [](TableDialog& d) {
        d.AddControlLayout(kList, CResizableDialog::AnchorBottomLeft);
        d.AddControlLayout(kCaption, CResizableDialog::AnchorTopCenter);
        d.AddControlLayout(kGroup, CResizableDialog::AnchorBottomLeft);
        d.AddControlLayout(kMerge, CResizableDialog::AnchorBottomLeft);
        d.AddControlLayout(4711, CResizableDialog::AnchorBottomLeft);  // no such control
        d.AddControlLayout(nullptr, CResizableDialog::AnchorBottomLeft);
    };
    ASSERT_TRUE(dlg.create());
    const auto& layouts = dlg.ControlLayouts();
    ASSERT_EQ(layouts.size(), 7u);
    const struct {
        int id;
        bool adjustScroll, repaint, clipSiblings;
    } expected[] = {
        {kGrid, false, false, false},        {cad::Dialog::kOk, false, false, true},
        {cad::Dialog::kCancel, false, false, false}, {kList, true, false, false},
        {kCaption, false, true, false},      {kGroup, false, false, true},
        {kMerge, false, false, true},
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const CControlLayout& layout = layouts[i];
        EXPECT_EQ(layout.m_pControl, dlg.control(expected[i].id));
        EXPECT_EQ(layout.m_bAdjustScroll, expected[i].adjustScroll) << expected[i].id;
        EXPECT_EQ(layout.m_bRepaint, expected[i].repaint) << expected[i].id;
        EXPECT_EQ((layout.m_pControl->style() & cad::ws::clipSiblings) != 0, expected[i].clipSiblings)
            << expected[i].id;
    }
    // A second anchor not given is the first.
    EXPECT_EQ(layouts[1].m_szBottomRightAnchor, CResizableDialog::AnchorBottomRight);
    dlg.destroy();
}

TEST_F(CResizableDialogTest, SizeKindsThatArrangeAndThoseThatDoNot)
{
    TableDialog dlg;
    ASSERT_TRUE(dlg.create());
    const cad::UiRect grid = dlg.RectOf(kGrid);
    const cad::UiRect client = dlg.clientRect();

    dlg.showWindow(cad::sw::showMaximized);
    const cad::UiRect big = dlg.clientRect();
    EXPECT_EQ(dlg.RectOf(kGrid), Shifted(grid, 0, 0, big.width() - client.width(), big.height() - client.height()));
    dlg.showWindow(cad::sw::restore);
    EXPECT_EQ(dlg.RectOf(kGrid), grid);

    // Another dialog maximized or restored: the notifications of kinds 3
    // and 4 leave the controls where they are.
    TableDialog other;
    ASSERT_TRUE(other.create());
    dlg.control(kGrid)->setRect({1, 2, 3, 4});
    other.showWindow(cad::sw::showMaximized);
    other.showWindow(cad::sw::showNormal);
    EXPECT_EQ(dlg.RectOf(kGrid), (cad::UiRect{1, 2, 3, 4}));
    other.destroy();

    // Minimized, the controls follow a client area of no size; restored,
    // they come back.
    dlg.showWindow(cad::sw::minimize);
    EXPECT_EQ(dlg.RectOf(kGrid),
              (cad::UiRect{grid.left, grid.top, grid.right - client.right, grid.bottom - client.bottom}));
    dlg.showWindow(cad::sw::restore);
    EXPECT_EQ(dlg.RectOf(kGrid), grid);
    dlg.destroy();
}

TEST_F(CResizableDialogTest, GripIsHitAndPaintedInTheBottomRightCorner)
{
    TableDialog dlg;
    ASSERT_TRUE(dlg.create());
    const cad::UiRect client = dlg.clientRect();
    const cad::UiRect grip{client.right - 17, client.bottom - 17, client.right, client.bottom};
    EXPECT_EQ(dlg.PaintedGrip(), grip);
    EXPECT_EQ(dlg.updateRect(), cad::UiRect{});

    const auto hit = [&](int x, int y) { return dlg.ncHitTest(dlg.clientToScreen({x, y})); };
    EXPECT_EQ(hit(grip.left, grip.top), cad::ht::bottomRight);
    EXPECT_EQ(hit(grip.right - 1, grip.bottom - 1), cad::ht::bottomRight);
    EXPECT_EQ(hit(grip.left - 1, grip.bottom - 1), cad::ht::client);
    EXPECT_EQ(hit(grip.right, grip.bottom), cad::ht::bottomRight);  // the window's own corner

    // Hidden, the grip is neither drawn nor hit; hiding it again changes nothing.
    dlg.ShowSizeGrip(false);
    EXPECT_EQ(dlg.updateRect(), grip);
    EXPECT_EQ(dlg.PaintedGrip(), cad::UiRect{});
    dlg.ShowSizeGrip(false);
    EXPECT_EQ(dlg.updateRect(), cad::UiRect{});
    EXPECT_EQ(hit(grip.left, grip.top), cad::ht::client);
    dlg.ShowSizeGrip(true);

    // Maximized, the grip is not drawn, but its corner still answers.
    dlg.showWindow(cad::sw::showMaximized);
    EXPECT_EQ(dlg.PaintedGrip(), cad::UiRect{});
    const cad::UiRect big = dlg.clientRect();
    EXPECT_EQ(hit(big.right - 1, big.bottom - 1), cad::ht::bottomRight);
    dlg.destroy();
}

TEST_F(CResizableDialogTest, TrackingSizesAndMaximizedRectangle)
{
    TableDialog dlg;
    // Before the layout is ready the defaults stand.
    EXPECT_EQ(dlg.minMaxInfo().minTrackSize, (cad::UiSize{136, 39}));
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.minMaxInfo().minTrackSize, (cad::UiSize{1012, 644}));

    dlg.SetMaxTrackSize({1500, 1000});
    ASSERT_TRUE(dlg.trackSize(3000, 3000));
    EXPECT_EQ(dlg.windowRect().size(), (cad::UiSize{1500, 1000}));
    dlg.ResetMaxTrackSize();
    ASSERT_TRUE(dlg.trackSize(1600, 1000));
    EXPECT_EQ(dlg.windowRect().size(), (cad::UiSize{1600 + kFrameWidth, 1000 + kFrameHeight}));
    dlg.ResetMinTrackSize();
    ASSERT_TRUE(dlg.trackSize(100, 100));
    EXPECT_EQ(dlg.windowRect().size(), (cad::UiSize{136, 131}));

    dlg.SetMaximizedRect({100, 50, 1300, 850});
    dlg.showWindow(cad::sw::showMaximized);
    EXPECT_EQ(dlg.windowRect(), (cad::UiRect{100, 50, 1300, 850}));
    dlg.showWindow(cad::sw::restore);
    dlg.ResetMaximizedRect();
    dlg.showWindow(cad::sw::showMaximized);
    EXPECT_EQ(dlg.windowRect(), (cad::UiRect{-4, -4, 1924, 1084}));
    dlg.destroy();
}

TEST_F(CResizableDialogTest, PlacementIsSavedAndRestoredFromTheProfile)
{
    const wchar_t* section = L"CResizableDialogTest";
    const auto placed = [&](const std::wstring& saved) {
        cad::ApplicationProfile::writeString(section, L"Placement", saved);
        TableDialog dlg;
        dlg.m_afterInit = [&](TableDialog& d) { d.EnablePlacementSaving(section, L"Placement"); };
        dlg.create();
        const cad::WindowPlacement placement = dlg.windowPlacement();
        dlg.destroy();
        return placement;
    };

    // Closed, the dialog writes where it was (the test's registry store outlives a run).
    cad::ApplicationProfile::writeString(section, L"Placement", L"");
    TableDialog dlg;
    dlg.m_afterInit = [&](TableDialog& d) { d.EnablePlacementSaving(section, L"Placement"); };
    ASSERT_TRUE(dlg.create());
    const cad::UiRect opened = dlg.windowRect();
    dlg.setWindowPos({10, 20, 1110, 720});
    dlg.destroy();
    EXPECT_EQ(cad::ApplicationProfile::getString(section, L"Placement"), L"10,20,1110,720,1,0");
    EXPECT_EQ(placed(L"10,20,1110,720,1,0").normalPosition, (cad::UiRect{10, 20, 1110, 720}));

    const cad::WindowPlacement small = placed(L"10,20,410,320,1,0");
    EXPECT_EQ(small.normalPosition, (cad::UiRect{10, 20, 410, 320}));
    EXPECT_EQ(small.showCommand, cad::sw::showNormal);
    EXPECT_EQ(small.flags, 0);
    const cad::WindowPlacement maximized = placed(L"30,40,1130,740,3,0");
    EXPECT_EQ(maximized.showCommand, cad::sw::showMaximized);
    EXPECT_EQ(maximized.normalPosition, (cad::UiRect{30, 40, 1130, 740}));

    // Texts that are not six numbers, and a window of no size, change nothing.
    for (const wchar_t* text : {L"10,20,410,320,1", L"", L"a,b,c,d,e,f", L"10,20,10,320,1,0"})
        EXPECT_EQ(placed(text).normalPosition, opened) << text;

    // Saving off, nothing is written.
    cad::ApplicationProfile::writeString(section, L"Placement", L"untouched");
    TableDialog quiet;
    ASSERT_TRUE(quiet.create());
    quiet.destroy();
    EXPECT_EQ(cad::ApplicationProfile::getString(section, L"Placement"), L"untouched");
}
