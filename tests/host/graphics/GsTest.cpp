/*
 * Exercises the graphics system that shows drawables off screen: a device owns a bitmap, views on
 * the device look at drawables, and a model holds the nodes of the drawables added with it. The
 * fixture wires one of each together but leaves the view empty, so a test first adds model space
 * to the view and then updates the device to get a picture. Later tests use the same device behind
 * a preview control and check the control's description and layout.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"
#include "TestDrawable.h"

#include "host/graphics/gs/GsClassFactory.h"
#include "host/graphics/gs/GsManager.h"
#include "host/graphics/gs/GsModel.h"
#include "host/graphics/gs/GsNode.h"
#include "host/graphics/gs/GsView.h"
#include "host/ui/PreviewStatic.h"

using namespace cad;

class GsTest : public GraphicsFixture {
protected:
    // The manager and factory are fetched, not made, so TearDown leaves them alone; the device,
    // view and model are made here and must be given back.
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        // A red filled square (10,10)-(30,30) and a green one (60,60)-(80,80).
        for (auto [x, color] : {std::pair{10.0, 1}, std::pair{60.0, 3}}) {
            // x is captured by value because the entity is drawn long after this loop has ended.
            auto* e = new DrawnEntity([x](GiWorldDraw* wd) {
                const Point3d pts[4] = {{x, x, 0}, {x + 20, x, 0}, {x + 20, x + 20, 0}, {x, x + 20, 0}};
                wd->geometry().polygon(4, pts);
            });
            e->setColorIndex(color);
            post(e);
        }
        manager = gsManager();
        factory = manager->classFactory();
        device = manager->createOffScreenDevice(100, 100);
        view = factory->createView();
        model = manager->createModel();
        device->add(view);
        // Looking down at (50, 50) over a field of 100 x 100: one pixel per unit.
        view->setView(Point3d(50, 50, 1), Point3d(50, 50, 0), Vector3d(0, 1, 0), 100, 100);
    }
    // The view goes first, while the model it shows and the device it sits on still exist; the
    // database is left to the base fixture, after them.
    void TearDown() override
    {
        factory->deleteView(view);
        manager->destroyModel(model);
        manager->destroyDevice(device);
        GraphicsFixture::TearDown();
    }

    BlockTableRecord* modelSpace() { return BlockTableRecord::cast(db->modelSpaceId().object()); }

    GsManager* manager = nullptr;
    GsClassFactory* factory = nullptr;
    GsDevice* device = nullptr;
    GsView* view = nullptr;
    GsModel* model = nullptr;
};

TEST_F(GsTest, DeviceUpdateDrawsTheViewIntoItsBitmap)
{
    ASSERT_TRUE(view->add(modelSpace(), model));
    EXPECT_FALSE(view->add(modelSpace(), model)) << "already shown";
    // Adding a drawable leaves the device out of date until update() has drawn it.
    EXPECT_FALSE(device->isValid());
    device->update();
    EXPECT_TRUE(device->isValid());
    const Bitmap& image = device->bitmap();
    ASSERT_EQ(image.width(), 100);
    // A square of 20 x 20 is 400 pixels; the tolerance also admits one that covers an extra row
    // and column, 21 x 21 = 441.
    EXPECT_NEAR(static_cast<double>(image.count(0xFF0000)), 400.0, 45.0);
    EXPECT_NEAR(static_cast<double>(image.count(0x00FF00)), 400.0, 45.0);
    // Bitmap rows count downwards, so world y = 20 is row 100 - 20 = 80, and y = 70 below is row
    // 30.
    EXPECT_EQ(image.pixel(20, 80), 0xFF0000u) << "world (20, 20) lies low on the left";
    EXPECT_EQ(image.pixel(70, 30), 0x00FF00u);
    EXPECT_EQ(image.pixel(50, 50), 0x000000u) << "black background";
    EXPECT_EQ(image.pixel(20, 80), Bitmap::decodePng(device->png()).pixel(20, 80));

    // A palette replaces the colours of the indexes.
    std::vector<GsColor> palette(256, GsColor{255, 255, 255, 255});
    // Index 1 is the first square's colour, so that square must turn from red to blue while the
    // other indexes become white.
    palette[1] = GsColor{0, 0, 255, 255};
    ASSERT_TRUE(device->setLogicalPalette(palette.data(), 256));
    // A palette of 16 entries is refused, and the checks below still find the full one in force.
    EXPECT_FALSE(device->setLogicalPalette(palette.data(), 16));
    device->setBackgroundColor(GsColor{10, 20, 30, 255});
    view->update();
    EXPECT_EQ(device->bitmap().pixel(20, 80), 0x0000FFu);
    EXPECT_EQ(device->bitmap().pixel(50, 50), 0x0A141Eu);

    device->onSize(40, 20);
    device->update();
    EXPECT_EQ(device->bitmap().width(), 40);
    EXPECT_EQ(device->bitmap().height(), 20);
}

TEST_F(GsTest, ViewportsSplitTheDevice)
{
    GsView* right = factory->createView();
    device->add(right);
    // Viewports are given as fractions of the device: this view takes the left half, the other the
    // right.
    view->setViewport(Point2d(0, 0), Point2d(0.5, 1));
    right->setViewport(Point2d(0.5, 0), Point2d(1, 1));
    // The field of 20 x 40 has the proportions of the 50 x 100 pixel half, so the picture is not
    // distorted. It is centred on the red square, whose 20 units span the field's width.
    right->setView(Point3d(20, 20, 1), Point3d(20, 20, 0), Vector3d(0, 1, 0), 20, 40);
    view->add(modelSpace(), model);
    right->add(modelSpace(), model);
    device->update();
    const Bitmap& image = device->bitmap();
    // The right half shows only the red square, two pixels per unit, filling its width.
    for (int y : {31, 50, 68})
        EXPECT_EQ(image.pixel(75, y), 0xFF0000u) << y;
    EXPECT_EQ(image.pixel(75, 20), 0x000000u);
    EXPECT_EQ(image.pixel(49, 50), 0x000000u) << "the left view's picture is squeezed, not spilled";
    factory->deleteView(right);
    EXPECT_EQ(device->views().size(), 1u) << "a deleted view leaves its device";
}

TEST_F(GsTest, NodesModelsAndGadgets)
{
    // The gadget lives on the stack and is gone before TearDown deletes the view, so the view has
    // to let go of it within the test.
    TestDrawable gadget([](GiWorldDraw*) {});
    GsModel* ghost = factory->createModel(GsModel::RenderType::direct);
    ASSERT_TRUE(view->add(&gadget, ghost));
    ASSERT_NE(gadget.gsNode(), nullptr);
    EXPECT_EQ(gadget.gsNode()->model(), ghost);
    EXPECT_EQ(ghost->renderType(), GsModel::RenderType::direct);
    view->add(modelSpace(), model);
    // Model space counts as a single node; the two squares inside it add none.
    EXPECT_EQ(model->nodeCount(), 1u);
    EXPECT_EQ(modelSpace()->gsNode(), nullptr) << "database objects are not told";

    factory->deleteModel(ghost);
    EXPECT_EQ(gadget.gsNode(), nullptr);
    EXPECT_EQ(view->drawableCount(), 1u) << "the view let go of the deleted model's drawables";

    // Erasing the view's drawables also empties the model of their nodes.
    view->eraseAll();
    EXPECT_EQ(model->nodeCount(), 0u);
    EXPECT_EQ(view->drawableCount(), 0u);
}

TEST_F(GsTest, ZoomExtentsFitsTheDrawables)
{
    view->add(modelSpace(), model);
    const Extents3d e = view->drawablesExtents();
    EXPECT_EQ(e.minPoint(), Point3d(10, 10, 0));
    EXPECT_EQ(e.maxPoint(), Point3d(80, 80, 0));
    view->zoomExtents(e.minPoint(), e.maxPoint());
    // The middle of 10 and 80 is 45, and the field becomes the 70 units between them.
    EXPECT_EQ(view->target(), Point3d(45, 45, 0));
    EXPECT_DOUBLE_EQ(view->fieldWidth(), 70.0);
    EXPECT_DOUBLE_EQ(view->fieldHeight(), 70.0);
    // A field without width is refused and must leave the zoomed view as it was, which the pixel
    // below relies on.
    EXPECT_FALSE(view->setView(Point3d(0, 0, 1), Point3d(), Vector3d(0, 1, 0), 0.0, 1.0));
    device->update();
    // At 100 pixels for 70 units this pixel lies near world (11, 11), just inside the square's
    // corner at (10, 10).
    EXPECT_EQ(device->bitmap().pixel(1, 98), 0xFF0000u) << "the red square reaches the lower-left corner";
}

TEST_F(GsTest, ViewportViewsAreLookedUpWithoutBeingMade)
{
    EXPECT_EQ(gsViewOfViewport(7), nullptr);
    GsView* v = gsViewOfViewport(7, true);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gsViewOfViewport(7), v);
    EXPECT_EQ(v->mode(), GsView::RenderMode::optimized2D);
    v->setMode(GsView::RenderMode::flatShaded);
    // Asking with true again returns the existing view: the mode set above would be back at its
    // default had a new one been made.
    EXPECT_EQ(gsViewOfViewport(7, true)->mode(), GsView::RenderMode::flatShaded);
}

// The terminal lists a preview as what it shows: a cell of a picker page
// without a drawing is an empty preview.
TEST_F(GsTest, APreviewSaysWhetherItShowsAnything)
{
    PreviewStatic preview;
    EXPECT_EQ(preview.describe(), L"<empty preview>") << "no device";
    preview.attachDevice(device);
    EXPECT_EQ(preview.describe(), L"<empty preview>") << "a view with nothing in it";
    ASSERT_TRUE(view->add(modelSpace(), model));
    // No update is run before this: the description follows from what the view holds, not from a
    // drawn picture.
    EXPECT_EQ(preview.describe(), L"<preview>");
    preview.setText(L"感烟探测器");
    EXPECT_EQ(preview.describe(), L"<preview> 感烟探测器") << "a tile names what it shows";
    // Emptying the view changes the first part of the description; the text set on the control
    // stays.
    view->eraseAll();
    EXPECT_EQ(preview.describe(), L"<empty preview> 感烟探测器");
    // The device belongs to the fixture, so the control is detached from it before TearDown
    // destroys it.
    preview.attachDevice(nullptr);
}

// A caption takes a band of 16 pixels at the bottom; the picture keeps its
// proportions in what is left, centred. Without a caption the picture is
// stretched over the whole control, as before.
TEST_F(GsTest, ACaptionedPreviewKeepsTheBottomBandForItsText)
{
    PreviewStatic preview;
    // Left, top, right and bottom, so the control is 80 wide and 60 high.
    const UiRect tile{10, 20, 90, 80};
    EXPECT_EQ(preview.pictureArea(tile, 80, 60), tile);
    EXPECT_TRUE(preview.captionArea(tile).isEmpty());
    preview.setText(L"摄像机");
    // The band's top is the bottom edge less 16: 80 - 16 = 64.
    EXPECT_EQ(preview.captionArea(tile), (UiRect{10, 64, 90, 80}));
    // 80 x 60 into 80 x 44: scale 44/60, 58 x 44, centred: left 10 + (80-58)/2.
    EXPECT_EQ(preview.pictureArea(tile, 80, 60), (UiRect{21, 20, 79, 64}));
    // A wide picture is fitted to the width: 160 x 40 scaled by 0.5 to 80 x 20.
    EXPECT_EQ(preview.pictureArea(tile, 160, 40), (UiRect{10, 32, 90, 52}));
    // Only 10 high against a band of 16, so the caption must stop at the control's top instead of
    // starting above it.
    const UiRect low{0, 0, 50, 10};
    EXPECT_EQ(preview.captionArea(low), low) << "a control lower than the band is all caption";
}
