// The resizable tab page and tab sheet over dialog 200 of the appcommon test
// module's resources (a grid, OK and Cancel).

#include "plan/shell/CResizableChildDialog.h"
#include "plan/shell/CResizeableTabMainDialog.h"
#include "plan/shell/ResizableAnchors.h"

#include "appcommon/AppCommonProbeTestSupport.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Control.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

namespace {

// Runs the same checks on the resizable tab page and the resizable tab sheet, through a small
// template that derives from either base. The page fixes its controls to anchors while it is
// initialised, and the test then resizes it and compares the new control rectangles with the old
// ones. The probe dialog's resources must be loaded, and their scope must be in force, before a
// dialog is created. The anchor names are checked separately against their values.
constexpr int kProbeDialog = 200;
constexpr int kProbeGrid = 1001;

template <class Base> class Page : public Base {
public:
    Page() : Base(kProbeDialog) {}
    bool onInitDialog() override
    {
        // A preset minimum that a page does not size itself to.
        this->SetMinTrackSize({1012, 644});
        // Runs after the preset, so that the test can see the base replace 1012 by 644 with the
        // template's own size.
        Base::onInitDialog();
        // Two anchors stretch the grid with the window; the single anchor of OK moves the button
        // and keeps its size.
        this->AddControlLayout(kProbeGrid, ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_RIGHT);
        this->AddControlLayout(cad::Dialog::kOk, ANCHOR_BOTTOM_RIGHT);
        return true;
    }
};

template <class T> class CResizableTabDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadAppCommonProbeDialogs());
    }
};

using TabDialogKinds = ::testing::Types<Page<CResizableChildDialog>, Page<CResizeableTabMainDialog>>;
TYPED_TEST_SUITE(CResizableTabDialogTest, TabDialogKinds);

TYPED_TEST(CResizableTabDialogTest, OpensAtItsTemplateSizeAndFollowsSizeChangesWithoutRepaintingAll)
{
    cad::ResourceScope scope(L"AppCommonProbe");
    // An ordinary dialog from the same template supplies the size to compare with.
    cad::Dialog plain(kProbeDialog);
    ASSERT_TRUE(plain.create());
    const cad::UiRect templateWindow = plain.windowRect();
    plain.destroy();

    TypeParam page;
    ASSERT_TRUE(page.create());
    EXPECT_EQ(page.windowRect().size(), templateWindow.size()) << "a page never sizes itself";
    cad::MinMaxInfo info;
    page.onGetMinMaxInfo(info);
    EXPECT_EQ(info.minTrackSize, templateWindow.size());

    const cad::UiRect grid = page.control(kProbeGrid)->rect();
    const cad::UiRect ok = page.control(cad::Dialog::kOk)->rect();
    const cad::UiRect client = page.clientRect();
    cad::CellCanvas canvas;
    // Painting first clears what creation left to repaint, so the update area checked at the end
    // comes from the resize.
    page.paint(canvas);
    page.resize(client.width() + 100, client.height() + 40);
    // With 100 more in width and 40 in height, the grid keeps its top left corner and its bottom
    // right one moves by the full amounts.
    EXPECT_EQ(page.control(kProbeGrid)->rect(),
              (cad::UiRect{grid.left, grid.top, grid.right + 100, grid.bottom + 40}));
    EXPECT_EQ(page.control(cad::Dialog::kOk)->rect(),
              (cad::UiRect{ok.left + 100, ok.top + 40, ok.right + 100, ok.bottom + 40}));
    EXPECT_NE(page.updateRect(), page.clientRect()) << "only the grip is repainted";
    page.destroy();
}

TEST(ResizableAnchorsTest, NamesAnswerToTheBaseValues)
{
    // Anchors are percentages of the window's width and height, so 50 is the middle and 100 the
    // far edge; -1 lies outside that range and marks no anchor.
    EXPECT_EQ(ANCHOR_NONE, (cad::UiSize{-1, -1}));
    EXPECT_EQ(ANCHOR_TOP_CENTER, (cad::UiSize{50, 0}));
    EXPECT_EQ(ANCHOR_MIDDLE_RIGHT, (cad::UiSize{100, 50}));
    EXPECT_EQ(ANCHOR_BOTTOM_LEFT, (cad::UiSize{0, 100}));
}

} // namespace
