/*
 * Checks that a kept display list paints the same picture as the direct renderer and that a change
 * to the drawing redoes no more of it than needed. The tests post entities into the fixture's
 * database, build a DisplayList on model space and call regenerate(), whose return value is
 * compared with the number of drawables expected to be redone. The list is then painted through a
 * BitmapCanvas into a Bitmap, where pixels of pure colours are counted. After a database change
 * the tests regenerate before they paint again; a change of view needs no regeneration.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiViewportDraw.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/BitmapCanvas.h"
#include "host/graphics/DisplayList.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/ViewTransform.h"

using namespace cad;

namespace {

// Differs from the colours that are counted, so background pixels never add to a count.
constexpr std::uint32_t kListBackground = 0x202020;

} // namespace

class DisplayListTest : public GraphicsFixture {
protected:
    // The fixture's window on a dark background.
    static RenderOptions options(bool antialias)
    {
        RenderOptions o = unitPixelOptions();
        o.background = kListBackground;
        o.antialias = antialias;
        return o;
    }

    // The view is passed apart from the options, so one list can be painted through another window
    // without being rebuilt.
    Bitmap paint(const DisplayList& list, const RenderOptions& o, const ViewTransform& view) const
    {
        Bitmap image(o.width, o.height);
        BitmapCanvas canvas(image);
        canvas.clear(o.background);
        canvas.drawList(list, view, o);
        return image;
    }

    Bitmap paint(const DisplayList& list, bool antialias = false) const
    {
        const RenderOptions o = options(antialias);
        // Empty extents are enough here: the options carry their own window, which fixes the view.
        return paint(list, o, DrawingRenderer::viewFor(o, Extents3d()));
    }

    // Callers give y a half unit, the middle of a pixel row: y = 10.5 falls in row 89 alone, and x
    // from 10 to 90 gives exactly 80 pixels.
    ObjectId postLine(const Point3d& from, const Point3d& to, int color)
    {
        auto* line = new Line(from, to);
        line->setColorIndex(color);
        return post(line);
    }
};

TEST_F(DisplayListTest, DrawsTheRenderersPictureWithAndWithoutAntialiasing)
{
    postStandardScene();
    // Built once with antialiasing on, then painted both ways below without regenerating. The 4
    // are the line, solid, circle and text of the standard scene.
    DisplayList list(db.get(), db->modelSpaceId(), options(true));
    EXPECT_EQ(list.regenerate(), 4);
    for (const bool antialias : {true, false}) {
        SCOPED_TRACE(antialias ? "antialiased" : "aliased");
        RenderOptions o = options(antialias);
        Bitmap rendered;
        ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, rendered), Status::ok);
        const Bitmap kept = paint(list, antialias);
        std::size_t differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += kept.pixel(x, y) != rendered.pixel(x, y);
        // Anti-aliased, the same painter draws the same pixels; aliased, the
        // window's own line drawing may pick a neighbouring pixel along the
        // circle (about 63 pixels round), never elsewhere.
        EXPECT_LE(differing, antialias ? 0u : 32u);
        // Holds antialiased too: the line is centred on its pixel row, so its colour is not
        // blended into two rows.
        EXPECT_EQ(kept.count(kRed), 50u) << "the line: one row of pixels";
        EXPECT_GE(kept.count(kGreen), 400u) << "the solid";
    }
}

TEST_F(DisplayListTest, RegeneratesOnlyWhatChanged)
{
    const ObjectId first = postLine(Point3d(10, 10.5, 0), Point3d(90, 10.5, 0), 1);
    postLine(Point3d(10, 20.5, 0), Point3d(90, 20.5, 0), 1);
    DisplayList list(db.get(), db->modelSpaceId(), options(false));
    EXPECT_EQ(list.regenerate(), 2);
    EXPECT_FALSE(list.isStale());
    EXPECT_EQ(list.regenerate(), 0) << "nothing changed";

    {
        // The inner scope ends the guard, and with it the write access, before the list is asked
        // about the change.
        ObjectGuard<Line> line(first, OpenMode::forWrite);
        line->setColorIndex(3);
    }
    EXPECT_TRUE(list.isStale());
    EXPECT_EQ(list.regenerate(), 1);
    Bitmap image = paint(list);
    // One line turned green and the other stayed red, 80 pixels each, so the untouched line was
    // kept and not lost.
    EXPECT_EQ(image.count(kGreen), 80u);
    EXPECT_EQ(image.count(kRed), 80u);

    const ObjectId added = postLine(Point3d(10, 30.5, 0), Point3d(90, 30.5, 0), 5);
    EXPECT_EQ(list.regenerate(), 1) << "the new line only";
    EXPECT_EQ(paint(list).count(kBlue), 80u);

    {
        ObjectGuard<Line> line(added, OpenMode::forWrite);
        line->erase();
    }
    // An erased entity counts as one regeneration, like a changed or an added one.
    EXPECT_EQ(list.regenerate(), 1);
    EXPECT_EQ(paint(list).count(kBlue), 0u) << "erased";
    EXPECT_EQ(list.extents().maxPoint().y, 20.5) << "the erased line counts no more";
}

TEST_F(DisplayListTest, LayersAndBlockDefinitionsRegenerateEverything)
{
    const ObjectId layer = addLayer(L"弱电", 1);
    auto* line = new Line(Point3d(10, 10.5, 0), Point3d(90, 10.5, 0));
    // The line gets no colour of its own, so it takes the layer's: red now, green once the layer
    // changes.
    line->setLayer(layer);
    post(line);
    // A block of one line, referenced once.
    auto* block = new BlockTableRecord();
    block->setName(L"B");
    const ObjectId blockId = addRecord<BlockTable>(db->blockTableId(), block);
    auto* inner = new Line(Point3d(0, 0, 0), Point3d(80, 0, 0));
    inner->setColorIndex(5);
    const ObjectId innerId = post(inner, blockId);
    // The insertion point shifts the block's line from x 0 to 80 onto x 10 to 90 at y = 40.5,
    // again 80 pixels in one row.
    post(new BlockReference(Point3d(10, 40.5, 0), blockId));
    DisplayList list(db.get(), db->modelSpaceId(), options(false));
    list.regenerate();
    ASSERT_EQ(paint(list).count(kBlue), 80u);

    {
        ObjectGuard<LayerTableRecord> rec(layer, OpenMode::forWrite);
        rec->setColorIndex(3);
    }
    // Both drawables are redone, the line and the block reference, although the edit touched just
    // the layer.
    EXPECT_EQ(list.regenerate(), 2);
    EXPECT_EQ(paint(list).count(kGreen), 80u) << "ByLayer follows the layer";

    {
        ObjectGuard<Line> e(innerId, OpenMode::forWrite);
        e->setColorIndex(1);
    }
    EXPECT_EQ(list.regenerate(), 2);
    // The plain line is green by now, so these 80 red pixels can come from the block's line alone.
    EXPECT_EQ(paint(list).count(kRed), 80u) << "the reference shows its changed definition";
}

TEST_F(DisplayListTest, SkipsWhatLiesOutsideAndDrawsViewDependentEntitiesLive)
{
    postLine(Point3d(10, 10.5, 0), Point3d(90, 10.5, 0), 1);
    // Draws a green line only when asked for viewport drawing, at a height
    // that depends on the view: the list cannot keep it.
    static int viewportDraws = 0;
    // A local class cannot use the automatic variables of its function, hence the static counter.
    // It is reset because a static keeps its value when the test is repeated in one process.
    viewportDraws = 0;
    class ByView : public DrawnEntity {
    protected:
        // Returning false tells the host that the world drawing is not enough and that
        // subViewportDraw must be called for the view.
        bool subWorldDraw(GiWorldDraw*) override { return false; }
        void subViewportDraw(GiViewportDraw* vd) override
        {
            ++viewportDraws;
            Point2d lower, upper;
            vd->viewport().getViewportDcsCorners(lower, upper);
            // Half a unit above the middle of the view: 50.5 for the window 0 to 100 and 250.5 for
            // 200 to 300, in both cases the centre of a pixel row.
            const double y = (lower.y + upper.y) / 2 + 0.5;
            const Point3d pts[2] = {{20, y, 0}, {60, y, 0}};
            vd->geometry().polyline(2, pts);
        }
    };
    auto* byView = new ByView();
    byView->setColorIndex(3);
    post(byView);
    DisplayList list(db.get(), db->modelSpaceId(), options(false));
    list.regenerate();

    const RenderOptions o = options(false);
    const Bitmap centred = paint(list);
    EXPECT_EQ(centred.count(kRed), 80u);
    EXPECT_EQ(centred.count(kGreen), 40u);
    // Looking further up: the line lies below the device, the live entity
    // draws again in the new view.
    const int before = viewportDraws;
    const Bitmap up = paint(list, o, ViewTransform::planWindow(Extents2d(Point2d(0, 200), Point2d(100, 300)), 100, 100));
    EXPECT_EQ(up.count(kRed), 0u);
    EXPECT_EQ(up.count(kGreen), 40u);
    // One paint makes one live call; the list was not regenerated in between.
    EXPECT_EQ(viewportDraws, before + 1);
}

TEST_F(DisplayListTest, HighlightedDrawablesAreDashedOverThePicture)
{
    const ObjectId id = postLine(Point3d(10, 50.5, 0), Point3d(90, 50.5, 0), 1);
    DisplayList list(db.get(), db->modelSpaceId(), options(false));
    list.regenerate();
    const RenderOptions o = options(false);
    Bitmap image(100, 100);
    {
        BitmapCanvas canvas(image);
        canvas.clear(o.background);
        auto* line = Entity::cast(id.object());
        RenderOptions highlight = o;
        // With green at each index the red line is highlighted in green, so the dashes can be
        // counted apart from its own colour.
        highlight.palette.assign(256, 0x00FF00);
        canvas.drawLive({line}, DrawingRenderer::viewFor(o, Extents3d()), highlight, db.get(), true);
    }
    // Four on, three off along 80 pixels.
    EXPECT_GT(image.count(kGreen), 40u);
    // Four pixels of seven over 80 is about 46; the bounds accept 41 to 51, which allows for where
    // the pattern starts and ends, while an undashed line would give 80.
    EXPECT_LT(image.count(kGreen), 52u);
}
