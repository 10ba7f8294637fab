/*
 * Drives the preview control without a window on screen and checks the view it sets up, the pixels
 * it draws and the objects it creates and releases. A test hands the control a file, a database or
 * a block, then reads its view, device picture and client bitmap. The second fixture adds a
 * working drawing, from which blocks and the current view direction are taken. Counts of live
 * databases, views and models show who owns what, so they are taken before the step under test and
 * compared after it.
 */
#include "DwgPreviewTestSupport.h"

#include "common/base/CGsPreviewCtrl.h"
#include "common/drawing/CBlockUtil.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/graphics/gs/GsClassFactory.h"
#include "host/graphics/gs/GsDevice.h"
#include "host/graphics/gs/GsManager.h"
#include "host/graphics/gs/GsView.h"

#include <cmath>

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// A preview of the picker's thumbnail size, set up as the picker does.
class PreviewTest : public BaseFileTest {
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        // The size is set before Init because the device is created with it, and the pixel numbers
        // below rely on 80 x 60.
        preview_.setRect({0, 0, 80, 60});
        preview_.Init(nullptr, true);
    }

    // The path of the new file is returned, so a test can write and show a drawing in one
    // expression. The temporary text lives until the call that uses its pointer has returned.
    std::wstring Drawing(const std::wstring& name, double x0, double y0, double x1, double y1)
    {
        const std::wstring path = Path(name);
        WriteRectangleDrawing(path, x0, y0, x1, y1);
        return path;
    }
    // An empty image has to be ruled out first, since its zero black pixels would equal its zero
    // pixels in all.
    static bool AllBlack(const cad::Bitmap& image)
    {
        return !image.isEmpty() && image.count(0x000000) == image.pixels().size();
    }

    CGsPreviewCtrl preview_;
};

struct FitCase {
    double x0, y0, x1, y1;
    cad::Point3d target;
    double fieldWidth, fieldHeight;
    PixelBox pixels;  // the rectangle on the 80 x 60 device
};

TEST_F(PreviewTest, ShowsModelSpaceAsAPlanFittedWithATenthOfMarginOnEachSide)
{
    // A tenth of the size is added on each side, so 100 x 50 becomes 120 x 60. The scale is the
    // smaller of 80 / 120 and 60 / 60, that is 2/3, which puts the left edge at 10 * 2/3, about 7,
    // and the right at 110 * 2/3, about 73. The 33 pixels of height are centred, from 13 to 46.
    // The tall drawing becomes 24 x 96, and 60 / 96 gives 0.625.
    const FitCase cases[] = {
        // A wide drawing fills the width: 2/3 pixel per unit.
        {0, 0, 100, 50, {50, 25, 0}, 120, 60, {7, 13, 73, 46}},
        // A tall one fills the height: 0.625 pixel per unit.
        {-30, 10, -10, 90, {-20, 50, 0}, 24, 96, {34, 5, 46, 55}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.x0);
        // The same file name is written again in each pass, so the control has to read the file
        // afresh.
        preview_.SetDwgFile(Drawing(L"fit.dxf", c.x0, c.y0, c.x1, c.y1).c_str());
        const cad::GsView* view = preview_.view();
        EXPECT_TRUE(view->target().isEqualTo(c.target));
        // The eye stands one unit above the target and looks straight down.
        EXPECT_TRUE(view->position().isEqualTo(c.target + cad::Vector3d(0, 0, 1)));
        EXPECT_TRUE(view->upVector().isEqualTo(cad::Vector3d(0, 1, 0))) << "world Y is up: a plan";
        EXPECT_NEAR(view->fieldWidth(), c.fieldWidth, 1e-9);
        EXPECT_NEAR(view->fieldHeight(), c.fieldHeight, 1e-9);
        EXPECT_FALSE(view->isPerspective());

        const cad::Bitmap& image = preview_.device()->bitmap();
        ASSERT_EQ(image.width(), 80);
        ASSERT_EQ(image.height(), 60);
        const PixelBox drawn = DrawnPixels(image);
        // One pixel of play allows for how edges between pixels are rounded.
        EXPECT_NEAR(drawn.left, c.pixels.left, 1);
        EXPECT_NEAR(drawn.top, c.pixels.top, 1);
        EXPECT_NEAR(drawn.right, c.pixels.right, 1);
        EXPECT_NEAR(drawn.bottom, c.pixels.bottom, 1);
        // The middle is red as well because the rectangle is filled and not just outlined.
        EXPECT_EQ(image.pixel((drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2), kRed);
        EXPECT_EQ(preview_.GetBitmap().pixels(), image.pixels()) << "the client area is the device's picture";
    }
}

TEST_F(PreviewTest, InitSetsUpTheGraphicsOnceAndClearAllReleasesThem)
{
    cad::GsClassFactory* factory = cad::gsManager()->classFactory();
    cad::GsDevice* device = preview_.device();
    cad::GsView* view = preview_.view();
    ASSERT_NE(device, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(device->width(), 80);
    EXPECT_EQ(device->height(), 60);
    EXPECT_EQ(device->backgroundColor().rgb24(), 0x000000u);
    EXPECT_EQ(device->views(), std::vector<cad::GsView*>{view});
    // These are the values set by Init before any drawing is shown, and fitting a drawing replaces
    // them.
    EXPECT_TRUE(view->position().isEqualTo(cad::Point3d(1, 1, 1)));
    EXPECT_TRUE(view->target().isEqualTo(cad::Point3d(1, 1, 0)));
    EXPECT_EQ(view->fieldWidth(), 1.0);
    EXPECT_EQ(view->drawableCount(), 1u) << "the gadget";
    ASSERT_NE(preview_.model(), nullptr);
    EXPECT_TRUE(factory->ownsModel(preview_.model()));

    // The counts are taken after the first Init, so they include the control's one view and two
    // models. The second Init must leave the view count alone.
    const size_t views = factory->viewCount(), models = factory->modelCount();
    preview_.Init(nullptr, true);
    EXPECT_EQ(preview_.device(), device) << "a second Init changes nothing";
    EXPECT_EQ(preview_.view(), view);
    EXPECT_EQ(factory->viewCount(), views);

    preview_.SetDwgFile(Drawing(L"a.dxf", 0, 0, 10, 10).c_str());
    // A drawing is loaded first so that clearAll has a database to release along with the
    // graphics.
    preview_.clearAll();
    EXPECT_EQ(preview_.device(), nullptr);
    EXPECT_EQ(preview_.view(), nullptr);
    EXPECT_EQ(preview_.database(), nullptr);
    EXPECT_EQ(factory->viewCount(), views - 1);
    EXPECT_EQ(factory->modelCount(), models - 2) << "the drawing model and the gadget model";
}

TEST_F(PreviewTest, NoFileOrAnUnreadableOneLeavesABlackPreviewAndNoDatabase)
{
    // Other databases may be alive in the process, so the tests compare with this count and not
    // with zero.
    const size_t databases = cad::Database::liveDatabases().size();
    preview_.SetDwgFile(Drawing(L"a.dxf", 0, 0, 100, 50).c_str());
    ASSERT_NE(preview_.database(), nullptr);
    EXPECT_EQ(cad::Database::liveDatabases().size(), databases + 1);
    EXPECT_FALSE(AllBlack(preview_.GetBitmap()));

    preview_.SetDwgFile(nullptr);
    EXPECT_EQ(preview_.database(), nullptr);
    EXPECT_EQ(cad::Database::liveDatabases().size(), databases) << "the previous drawing was deleted";
    EXPECT_TRUE(AllBlack(preview_.GetBitmap()));

    // The file starts as a proper drawing and breaks off at a coordinate, so reading fails
    // halfway, and the partly filled database must not stay alive.
    WriteBytes(L"damaged.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    for (const std::wstring& path : {Path(L"damaged.dxf"), Path(L"missing.dwg")}) {
        // A good drawing is shown first in each pass. Otherwise a failed load that left the old
        // picture standing would go unnoticed.
        preview_.SetDwgFile(Drawing(L"a.dxf", 0, 0, 100, 50).c_str());
        preview_.SetDwgFile(path.c_str());
        EXPECT_EQ(preview_.database(), nullptr) << cad::toUtf8(path);
        EXPECT_TRUE(AllBlack(preview_.GetBitmap()));
        EXPECT_EQ(cad::Database::liveDatabases().size(), databases);
    }
}

TEST_F(PreviewTest, SelectionDrawsARedFrameOnceAndUnselectingRedrawsWithout)
{
    preview_.SetDwgFile(Drawing(L"a.dxf", 0, 0, 100, 50).c_str());
    // The image is kept as a copy, because the control's picture changes with the calls that
    // follow.
    const cad::Bitmap plain = preview_.GetBitmap();

    preview_.SetSelected(true);
    EXPECT_TRUE(preview_.IsSelected());
    const cad::Bitmap framed = preview_.GetBitmap();
    // The frame is two pixels wide, so these points lie in the outer two rows and columns: 0 and
    // 1, 78 and 79 across, 58 and 59 down. The next loop takes points just inside it, such as (2,
    // 2) and (77, 57), which must be unchanged.
    for (auto [x, y] : {std::pair{0, 0}, {1, 30}, {40, 1}, {79, 59}, {78, 20}, {40, 58}})
        EXPECT_EQ(framed.pixel(x, y), kRed) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {77, 57}, {40, 30}})
        EXPECT_EQ(framed.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(preview_.device()->bitmap().pixels(), framed.pixels()) << "the window shows the frame too";
    EXPECT_EQ(preview_.device()->logicalPalette().size(), 256u) << "the control's palette";

    // The frame is painted over the picture and is not part of it, so one repaint removes it
    // although the control is still selected.
    preview_.invalidate();
    EXPECT_EQ(preview_.GetBitmap().pixels(), plain.pixels()) << "the next paint covers the frame";

    preview_.SetSelected(true);
    // Unselecting repaints by itself, so no invalidate is needed here.
    preview_.SetSelected(false);
    EXPECT_FALSE(preview_.IsSelected());
    EXPECT_EQ(preview_.GetBitmap().pixels(), plain.pixels());
}

TEST_F(PreviewTest, OnlyAPickerThumbnailIsSelectedByAClickAndNothingZoomsOrPans)
{
    preview_.SetDwgFile(Drawing(L"a.dxf", 0, 0, 100, 50).c_str());
    preview_.onLButtonDown({40, 30});
    EXPECT_FALSE(preview_.IsSelected());

    const double width = preview_.view()->fieldWidth();
    // The wheel is reported as handled, yet the field width must stay the same.
    EXPECT_TRUE(preview_.onMouseWheel(120, {40, 30}));
    preview_.onMouseMove({10, 10});
    EXPECT_EQ(preview_.view()->fieldWidth(), width);

    preview_.SetIsForSelectDwgFileDlg(true);
    preview_.onLButtonDown({40, 30});
    EXPECT_TRUE(preview_.IsSelected());
}

TEST_F(PreviewTest, TakesOverADatabaseAndLeavesTheCallersModelAlone)
{
    // The last argument is a colour index, and 3 is pure green, which is looked for in the picture
    // below.
    auto db = RectangleDrawing(0, 0, 100, 50, 3);
    // Ownership moves to the control in the next call, so the plain pointer is kept to recognise
    // the database afterwards.
    cad::Database* raw = db.get();
    preview_.SetDatabase(std::move(db));
    EXPECT_EQ(preview_.database(), raw);
    EXPECT_TRUE(preview_.view()->target().isEqualTo(cad::Point3d(50, 25, 0)));
    EXPECT_GT(preview_.GetBitmap().count(0x00FF00), 0u);

    cad::GsManager* manager = cad::gsManager();
    cad::GsModel* own = preview_.model();
    // A model set from outside replaces the control's own, which is destroyed. The view loses its
    // drawing too, until the next SetDatabase puts one into the new model.
    cad::GsModel* callers = manager->createModel();
    preview_.setModel(callers);
    EXPECT_FALSE(manager->classFactory()->ownsModel(own)) << "the control's model was destroyed";
    EXPECT_EQ(preview_.model(), callers);
    EXPECT_EQ(preview_.view()->drawableCount(), 0u);

    preview_.SetDatabase(RectangleDrawing(0, 0, 10, 10));
    EXPECT_EQ(preview_.view()->drawableCount(), 1u);
    preview_.clearAll();
    EXPECT_TRUE(manager->classFactory()->ownsModel(callers)) << "not the control's to destroy";
    // The model has outlived clearAll, so the test that created it has to destroy it.
    manager->destroyModel(callers);
}

// A working drawing for the control to take blocks and the view from.
class PreviewOfWorkingDrawingTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        // The drawing lies far from the blocks and drawings shown below. If it were previewed by
        // mistake, the target would be near (-950, -950).
        working_ = RectangleDrawing(-1000, -1000, -900, -900);
        cad::setWorkingDatabase(working_.get());
    }
    void TearDown() override
    {
        // The order matters: the control lets go of its graphics while the working drawing still
        // exists, and the global pointer is cleared before the fixture's member deletes that
        // drawing.
        preview_.clearAll();
        cad::setWorkingDatabase(nullptr);
        PreviewTest::TearDown();
    }
    void SetCurrentView(const cad::Vector3d& direction, double twist)
    {
        // The table is opened for reading only and the active record for writing. The record is
        // closed explicitly, so it is free again when the control needs the current view.
        cad::ObjectGuard<cad::ViewportTable> table(working_->viewportTableId(), cad::OpenMode::forRead);
        cad::ViewportTableRecord* active = nullptr;
        ASSERT_EQ(table->getAt(L"*Active", active, cad::OpenMode::forWrite), cad::Status::ok);
        active->setViewDirection(direction);
        active->setViewTwist(twist);
        active->close();
    }
    std::unique_ptr<cad::Database> working_;
};

TEST_F(PreviewOfWorkingDrawingTest, SetBlockShowsACopyOfTheBlockAndAFailedCopyKeepsThePicture)
{
    // The block's one line spans 100 x 50, so with the margins the field is 120 wide.
    const cad::ObjectId block =
        CBlockUtil::AddBlockDef(L"符号", {new cad::Line({0, 0, 0}, {100, 50, 0})}, working_.get());
    preview_.SetBlock(block);
    cad::Database* shown = preview_.database();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, working_.get()) << "a copy of the control's own";
    EXPECT_TRUE(preview_.view()->target().isEqualTo(cad::Point3d(50, 25, 0))) << "the block, not the drawing";
    EXPECT_NEAR(preview_.view()->fieldWidth(), 120, 1e-9);
    const cad::Bitmap picture = preview_.GetBitmap();

    // A null id makes the copy fail, and the control keeps its database and picture. This differs
    // from an unreadable file, which leaves the preview black.
    preview_.SetBlock(cad::ObjectId());
    EXPECT_EQ(preview_.database(), shown);
    EXPECT_EQ(preview_.GetBitmap().pixels(), picture.pixels());
}

struct CurrentViewCase {
    const char* name;
    cad::Vector3d direction;
    double twist;
    cad::Vector3d up;
    double fieldWidth, fieldHeight;
};

TEST_F(PreviewOfWorkingDrawingTest, FollowingTheCurrentViewLooksFromItsDirectionAndTwist)
{
    // The drawing (0, 0)-(100, 50) with its margin is 120 x 60 across.
    const CurrentViewCase cases[] = {
        {"a plan is seen with x to the right and y up", cad::Vector3d::kZAxis, 0.0, {0, 1, 0}, 120, 60},
        {"a quarter turn of twist puts world x up", cad::Vector3d::kZAxis, cad::kPi / 2, {1, 0, 0}, 60, 120},
        {"from the front, z is up and the flat drawing's width stands in for its height", {0, -1, 0}, 0.0, {0, 0, 1}, 120, 120},
    };
    preview_.SetFollowsCurrentView(true);
    for (const CurrentViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is changed before the drawing is handed over, so that the fit made for that
        // drawing finds the new direction and twist.
        SetCurrentView(c.direction, c.twist);
        preview_.SetDatabase(RectangleDrawing(0, 0, 100, 50));
        const cad::GsView* view = preview_.view();
        EXPECT_TRUE(view->target().isEqualTo(cad::Point3d(50, 25, 0)));
        // The eye is one unit from the target whatever the length of the direction, hence the
        // normalised vector.
        EXPECT_TRUE((view->position() - view->target()).isEqualTo(c.direction.normal()));
        EXPECT_TRUE(view->upVector().isEqualTo(c.up));
        EXPECT_NEAR(view->fieldWidth(), c.fieldWidth, 1e-9);
        EXPECT_NEAR(view->fieldHeight(), c.fieldHeight, 1e-9);
    }
}

TEST_F(PreviewOfWorkingDrawingTest, AControlThatKeepsItsFrameRedrawsItAtEveryPaintWhileSelected)
{
    // With this set, the repaint after invalidate draws the frame again, where a control without
    // it loses the frame. After unselecting, the same repaint has to give the plain picture.
    preview_.SetKeepsFrame(true);
    preview_.SetDatabase(RectangleDrawing(0, 0, 100, 50));
    const cad::Bitmap plain = preview_.GetBitmap();
    preview_.SetSelected(true);
    const cad::Bitmap framed = preview_.GetBitmap();
    preview_.invalidate();
    EXPECT_EQ(preview_.GetBitmap().pixels(), framed.pixels()) << "the repaint keeps the frame";
    EXPECT_EQ(preview_.device()->bitmap().pixels(), framed.pixels());
    preview_.SetSelected(false);
    preview_.invalidate();
    EXPECT_EQ(preview_.GetBitmap().pixels(), plain.pixels());
}

struct PaletteRow {
    int index;
    std::uint32_t rgb;
};

TEST(CGsPreviewCtrlPalette, HoldsTheFixedRowsAndTheHostsColourIndexesBetween)
{
    // From 10 to 19 the brightness falls in pairs, and the odd row of a pair raises green and blue
    // to half of its red, rounded down: 0xFF goes with 0x7F and 0xA5 with 0x52. Row 0 is green
    // like row 3, and rows 7, 8, 9 and 255 are all white.
    const PaletteRow rows[] = {
        {0, 0x00FF00},   {1, 0xFF0000},   {2, 0xFFFF00},   {3, 0x00FF00},   {4, 0x00FFFF},   {5, 0x0000FF},
        {6, 0xFF00FF},   {7, 0xFFFFFF},   {8, 0xFFFFFF},   {9, 0xFFFFFF},   {10, 0xFF0000},  {11, 0xFF7F7F},
        {12, 0xA50000},  {13, 0xA55252},  {14, 0x7F0000},  {15, 0x7F3F3F},  {16, 0x4C0000},  {17, 0x4C2626},
        {18, 0x260000},  {19, 0x261313},  {20, 0xFF3F00},  {250, 0x545454}, {251, 0x767676}, {252, 0x989898},
        {253, 0xBABABA}, {254, 0xDCDCDC}, {255, 0xFFFFFF},
    };
    const auto& table = CGsPreviewCtrl::PaletteTable();
    for (const PaletteRow& row : rows)
        EXPECT_EQ(table[row.index].rgb24(), row.rgb) << row.index;
    // This runs over the whole table and so covers the rows not listed above.
    for (const cad::GsColor& color : table)
        EXPECT_EQ(color.filler, 255);
}

} // namespace
