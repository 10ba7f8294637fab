/*
 * Renders small drawings into bitmaps and files and judges them by counting pixels of exact
 * colours. Most tests use a window in which one unit is one pixel, so areas and lengths in the
 * drawing can be read as pixel counts. Tests post entities, set RenderOptions, let a
 * DrawingRenderer draw model space, a layout or a block, and then look at the image. Others cover
 * colours and layers, overlays, viewports, vector files, refused requests and views with shaded
 * faces.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Viewport.h"
#include "host/gi/GiTextStyle.h"
#include "host/gi/GiViewportDraw.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/ViewTransform.h"

#include <filesystem>

using namespace cad;

class RendererTest : public GraphicsFixture {
protected:
    // Posts an entity whose graphics are the given function. Colour and layer are set before the
    // entity goes into the database; with a null layer id the entity keeps the layer it would have
    // anyway.
    ObjectId postDrawn(std::function<void(GiWorldDraw*)> body, int color, ObjectId layer = ObjectId())
    {
        auto* e = new DrawnEntity(std::move(body));
        e->setColorIndex(color);
        if (!layer.isNull())
            e->setLayer(layer);
        return post(e);
    }
};

TEST_F(RendererTest, PixelsPerColour)
{
    postStandardScene();
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(unitPixelOptions(), image), Status::ok);
    ASSERT_EQ(image.width(), 100);
    ASSERT_EQ(image.height(), 100);
    EXPECT_EQ(image.count(kRed), 50u);
    const std::size_t green = image.count(kGreen);
    // The fill is 20 x 20 = 400 pixels. An outline along its edges can add one row and one column,
    // 21 x 21 = 441 at most.
    EXPECT_GE(green, 400u) << "the solid's fill";
    EXPECT_LE(green, 441u) << "and its outline";
    const std::size_t blue = image.count(kBlue);
    EXPECT_GT(blue, 50u) << "about 2 pi r = 63";
    EXPECT_LT(blue, 90u);
    // The text lies inside its measured box: x 10..(10 + 15 * 3.4), y 70..85.
    std::size_t magenta = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (image.pixel(x, y) == kMagenta) {
                ++magenta;
                // Image rows count downwards, so heights 70 to 85 are rows 15 to 30. The limits
                // leave one pixel around the text box.
                if (x < 9 || x > 62 || y < 14 || y > 31)
                    ++outside;
            }
    EXPECT_GT(magenta, 100u);
    EXPECT_EQ(outside, 0u);
    // The counts must add up to all 100 x 100 pixels, so no blended or unexpected colour is left
    // anywhere.
    EXPECT_EQ(image.count(kWhite) + image.count(kRed) + green + blue + magenta, 10000u);
}

TEST_F(RendererTest, OverlayVectorsAreDrawnOverTheEntitiesAndFitted)
{
    postDrawn([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 50, 0}};
        wd->geometry().polygon(4, pts);
    }, 3);
    RenderOptions o = unitPixelOptions();
    // Each vector has two ends, a colour index and a flag for dashing. The index of -1 is
    // deliberate and tests the fallback colour.
    o.overlay = {{{10, 25, 0}, {40, 25, 0}, 1, false}, {{60, 80, 0}, {90, 80, 0}, 5, true}, {{0, 90, 0}, {5, 90, 0}, -1, false}};
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    // Two pixels wide: over the green fill, and dashed (6 on, 4 off).
    EXPECT_GE(image.count(kRed), 55u);
    EXPECT_LE(image.count(kRed), 66u);
    EXPECT_GE(image.count(kBlue), 30u);
    EXPECT_LE(image.count(kBlue), 44u);
    EXPECT_GE(image.count(kBlack), 8u) << "an index outside the palette: the foreground";

    // Fitted to the drawing, the overlay comes into the picture too.
    o.useWindow = false;
    o.margin = 0;
    // The vector lies at x = 200, far outside the square that ends at 50. If the fit looked at the
    // entities only, no red would be seen; with it the width is 200 units on 100 pixels, and the
    // vector is about 25 pixels long.
    o.overlay = {{{200, 50, 0}, {200, 100, 0}, 1, false}};
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    EXPECT_GT(image.count(kRed), 20u);
}

TEST_F(RendererTest, ColourSevenFollowsTheBackground)
{
    postDrawn([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 50, 0}};
        wd->geometry().polygon(4, pts);
    }, 7);
    RenderOptions o = unitPixelOptions();
    Bitmap light, dark;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, light), Status::ok);
    o.background = 0x202020;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, dark), Status::ok);
    // The square is 50 x 50 = 2500 pixels: black on the light background, white on the dark one.
    EXPECT_EQ(light.count(kBlack), 2500u);
    EXPECT_EQ(dark.count(kWhite), 2500u);
    // The remaining 10000 - 2500 pixels have the background's exact colour, so the background
    // itself is not adapted.
    EXPECT_EQ(dark.count(0x202020), 7500u);
}

// On paper, colours too light to read are drawn darker in their hue; the
// window's dark background, and pictures that do not ask, keep them.
TEST_F(RendererTest, ColoursTooLightForPaperAreDrawnDarker)
{
    struct Case {
        const char* name;
        std::uint32_t rgb, onPaper;
    };
    RenderOptions paper;
    paper.darkenLightColors = true;
    RenderOptions window = paper;
    // This copy still asks for darker colours. Only its background differs, so it shows that the
    // background decides as well as the request.
    window.background = RenderOptions::kWindowBackground;
    for (const Case& c : {Case{"yellow (2)", 0xFFFF00, 0x9A9A00}, Case{"green (3)", 0x00FF00, 0x00AD00},
                          Case{"cyan (4)", 0x00FFFF, 0x00A6A6}, Case{"light grey (9)", 0xC0C0C0, 0x959595},
                          Case{"red (1)", 0xFF0000, 0xFF0000}, Case{"blue (5)", 0x0000FF, 0x0000FF},
                          Case{"magenta (6)", 0xFF00FF, 0xFF00FF}, Case{"grey (8)", 0x808080, 0x808080}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paper.drawnColor(c.rgb), c.onPaper);
        EXPECT_EQ(window.drawnColor(c.rgb), c.rgb);
        // Default options do not ask for darkening, so colours come back unchanged even though
        // their background is light.
        EXPECT_EQ(RenderOptions().drawnColor(c.rgb), c.rgb);
    }

    postDrawn([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 50, 0}};
        wd->geometry().polygon(4, pts);
    }, 2);
    RenderOptions o = unitPixelOptions();
    o.darkenLightColors = true;
    o.overlay = {{{60, 80, 0}, {90, 80, 0}, 4, false}};
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    // The whole area has the darkened colour, and no pixel of plain yellow is left below. The cyan
    // vector shows that overlays go through the same change as entities.
    EXPECT_EQ(image.count(0x9A9A00), 2500u) << "the yellow square";
    EXPECT_GT(image.count(0x00A6A6), 20u) << "the cyan temporary vector";
    EXPECT_EQ(image.count(kYellow), 0u);
}

// A picture whose height is left open takes the aspect of what it fits.
TEST_F(RendererTest, APictureWithoutAHeightTakesTheDrawingsAspect)
{
    post(new Line(Point3d(0, 0, 0), Point3d(200, 50, 0)));
    RenderOptions o;
    o.width = 400;
    // A height of 0 asks the renderer to work it out from the width and the extents of the
    // drawing.
    o.height = 0;
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    EXPECT_EQ(image.width(), 400);
    // The margins add a tenth to each dimension, so 200 x 50 becomes 220 x 55, and 400 x 55 / 220
    // = 100.
    EXPECT_EQ(image.height(), 100) << "220 x 55 with the margins";
    o.rotation = 1;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    // The quarter turn exchanges the sides while the width stays 400: 400 x 220 / 55 = 1600.
    EXPECT_EQ(image.height(), 1600) << "turned a quarter, the drawing stands upright";
}

// The signs of electrical texts that the CJK font lacks come out of the
// system's font: each one leaves ink in its place.
TEST_F(RendererTest, SignsTheCjkFontLacksAreDrawnInTheirPlaces)
{
    const std::wstring signs = L"℃Φ±²";
    // Each sign is a text of its own, 25 units from the next, so it has a column of 25 pixels to
    // itself. Ink found there cannot come from a neighbour.
    for (size_t i = 0; i < signs.size(); ++i) {
        auto* text = new Text(Point3d(5 + 25.0 * i, 40, 0), signs.substr(i, 1), db->textstyle(), 20.0);
        text->setColorIndex(6);
        post(text);
    }
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(unitPixelOptions(), image), Status::ok);
    for (size_t i = 0; i < signs.size(); ++i) {
        // The trace gives the character's code, which tells a failing sign apart from the others.
        SCOPED_TRACE(static_cast<unsigned>(signs[i]));
        std::size_t ink = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = static_cast<int>(25 * i); x < static_cast<int>(25 * (i + 1)); ++x)
                ink += image.pixel(x, y) == kMagenta;
        EXPECT_GT(ink, 10u);
    }
    // Vector pictures embed the glyphs of both fonts.
    const auto pdf = std::filesystem::temp_directory_path() / ("wcs_signs_" + std::to_string(::getpid()) + ".pdf");
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(unitPixelOptions(), pdf.wstring()), Status::ok);
    const std::string bytes = readFile(pdf);
    // A PDF names the fonts it embeds, so finding both names shows that the fallback font was used
    // beside the CJK one.
    EXPECT_NE(bytes.find("DejaVuSans"), std::string::npos);
    EXPECT_NE(bytes.find("WenQuanYi"), std::string::npos);
    std::filesystem::remove(pdf);
}

TEST_F(RendererTest, ByLayerByBlockAndHiddenLayers)
{
    const ObjectId yellowLayer = addLayer(L"Yellow", 2);
    const ObjectId offLayer = addLayer(L"Hidden", 1, true);
    // ByLayer: the layer's colour.
    postDrawn([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        wd->geometry().polygon(4, pts);
    }, Color::kByLayer, yellowLayer);
    // On a layer that is off: not drawn.
    postDrawn([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}};
        wd->geometry().polygon(4, pts);
    }, 1, offLayer);
    // A "block reference" in blue on layer Yellow drawing two nested
    // entities moved by (50, 50): one by block (blue), one by layer on
    // layer 0 (takes the reference's layer: yellow).
    auto byBlock = std::make_shared<DrawnEntity>([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        wd->geometry().polygon(4, pts);
    });
    // By block means the colour of whatever draws this entity, which is known only during drawing.
    byBlock->setColorIndex(Color::kByBlock);
    byBlock->setLayer(L"0");
    auto onZero = std::make_shared<DrawnEntity>([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{20, 0, 0}, {40, 0, 0}, {40, 10, 0}, {20, 10, 0}};
        wd->geometry().polygon(4, pts);
    });
    onZero->setColorIndex(Color::kByLayer);
    onZero->setLayer(L"0");
    // The function captures the two nested entities by reference and runs when the picture is
    // rendered, so they must live at least until then.
    postDrawn([&](GiWorldDraw* wd) {
        wd->geometry().pushModelTransform(Matrix3d::translation(Vector3d(50, 50, 0)));
        wd->geometry().draw(byBlock.get());
        wd->geometry().draw(onZero.get());
        // Each push needs its pop, or the shift by (50, 50) would stay in force for what is drawn
        // later.
        wd->geometry().popModelTransform();
    }, 5, yellowLayer);

    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(unitPixelOptions(), image), Status::ok);
    // 10 x 10 from the entity on the yellow layer, plus 20 x 10 from the nested one that takes the
    // reference's layer. The red square would add pixels of its own if its layer's off state were
    // ignored.
    EXPECT_EQ(image.count(kYellow), 100u + 200u);
    EXPECT_EQ(image.count(kBlue), 100u);
    EXPECT_EQ(image.count(kRed), 0u);
}

TEST_F(RendererTest, BlockReferencesGiveByBlockAndLayerZero)
{
    const ObjectId yellowLayer = addLayer(L"Yellow", 2);
    auto* rec = new BlockTableRecord();
    rec->setName(L"Marks");
    const ObjectId blockId = addRecord<BlockTable>(db->blockTableId(), rec);
    // A Solid takes its third corner above the first and its fourth above the second. Going round
    // the square in order would give a bow tie.
    auto* byBlock = new Solid(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(0, 10, 0), Point3d(10, 10, 0));
    byBlock->setColorIndex(Color::kByBlock);
    post(byBlock, blockId);
    auto* byLayer = new Solid(Point3d(20, 0, 0), Point3d(40, 0, 0), Point3d(20, 10, 0), Point3d(40, 10, 0));
    byLayer->setColorIndex(Color::kByLayer);
    post(byLayer, blockId);

    // The same rule as in the test before, now with a real block and reference instead of an
    // entity that draws others by hand.
    auto* ref = new BlockReference(Point3d(50, 50, 0), blockId);
    ref->setColorIndex(5);
    ref->setLayer(yellowLayer);
    post(ref);
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(unitPixelOptions(), image), Status::ok);
    // Solids: their fill and outline.
    EXPECT_GE(image.count(kBlue), 100u) << "by block: the reference's colour";
    EXPECT_LE(image.count(kBlue), 121u);
    EXPECT_GE(image.count(kYellow), 200u) << "layer 0 inside the block: the reference's layer";
    // Fill and outline of 20 x 10 units: from 200 pixels up to 21 x 11 = 231. The blue square has
    // 10 x 10 up to 11 x 11.
    EXPECT_LE(image.count(kYellow), 231u);
}

TEST_F(RendererTest, LayoutsShowModelSpaceThroughTheirViewports)
{
    const ObjectId frozenHere = addLayer(L"FrozenHere", 5);
    // Model space: a red solid (25,25)-(75,75), a blue one on a layer the
    // viewport freezes, and a magenta one far outside the viewport's view.
    auto* red = new Solid(Point3d(25, 25, 0), Point3d(75, 25, 0), Point3d(25, 75, 0), Point3d(75, 75, 0));
    red->setColorIndex(1);
    post(red);
    auto* blue = new Solid(Point3d(80, 80, 0), Point3d(90, 80, 0), Point3d(80, 90, 0), Point3d(90, 90, 0));
    blue->setColorIndex(Color::kByLayer);
    // The layer itself is on and the solid lies within the viewport's view, so only the freeze in
    // the viewport can keep it out of the picture.
    blue->setLayer(frozenHere);
    post(blue);
    // At 1:1 this solid would start at x = 350 on a sheet 420 wide. It would be seen if the
    // viewport did not clip it.
    auto* far = new Solid(Point3d(300, 0, 0), Point3d(400, 0, 0), Point3d(300, 100, 0), Point3d(400, 100, 0));
    far->setColorIndex(6);
    post(far);

    // Layout1: a viewport of 100 x 100 mm centred at (100, 100) on the
    // paper showing model (0,0)-(100,100) at 1:1, and a green line on paper.
    const auto* layout = Layout::cast(db->currentLayoutId().object());
    ASSERT_NE(layout, nullptr);
    auto* vp = new Viewport();
    // Number 1 is by convention the sheet's own viewport, so one that shows the model starts at 2.
    vp->setNumber(2);
    vp->setCenterPoint(Point3d(100, 100, 0));
    vp->setWidth(100);
    vp->setHeight(100);
    vp->setViewCenter(Point2d(50, 50));
    // The scale is the viewport's height over the view's height, 100 / 100 = 1. With the view
    // centre (50, 50) at paper (100, 100), a paper position is the model position plus 50.
    vp->setViewHeight(100);
    vp->freezeLayersInViewport({frozenHere});
    vp->setColorIndex(8);
    post(vp, layout->getBlockTableRecordId());
    auto* onPaper = new Line(Point3d(0, 250.5, 0), Point3d(400, 250.5, 0));
    onPaper->setColorIndex(3);
    post(onPaper, layout->getBlockTableRecordId());

    RenderOptions o = unitPixelOptions();
    // Without a window, the picture is the whole sheet of the layout.
    o.useWindow = false;
    o.dpi = 25.4; // one pixel per millimetre of paper
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderLayout(db->currentLayoutId(), o, image), Status::ok);
    // At 25.4 dots per inch the pixel size is the paper size in millimetres, so this is A3
    // landscape and not the 100 x 100 of the options.
    ASSERT_EQ(image.width(), 420);
    ASSERT_EQ(image.height(), 297);
    // Takes paper coordinates and turns y round, because image rows start at the top of the 297 mm
    // sheet.
    auto at = [&](double x, double y) { return image.pixel(static_cast<int>(x), static_cast<int>(297 - y)); };
    EXPECT_EQ(at(100, 100), kRed) << "model (50, 50) at the viewport's centre";
    // The red solid covers 75 to 125 on paper, so this point is just inside its corner. Together
    // with the next one it checks scale and position, not only the centre.
    EXPECT_EQ(at(76, 76), kRed);
    EXPECT_EQ(at(60, 60), kWhite) << "model (10, 10) lies outside the red square";
    EXPECT_EQ(image.count(kBlue), 0u) << "the layer frozen in the viewport";
    EXPECT_EQ(image.count(kMagenta), 0u) << "clipped to the viewport";
    EXPECT_EQ(at(200, 250.5), kGreen) << "paper-space entities";
    EXPECT_GE(image.count(Color::indexToRgb24(8)), 390u) << "the viewport's frame, 4 x 100 mm";
}

namespace {

// Draws only for a view: a square of 10 pixels whatever the scale.
class ViewDependent : public DrawnEntity {
protected:
    bool subWorldDraw(GiWorldDraw*) override { return false; }
    void subViewportDraw(GiViewportDraw* vd) override
    {
        Point2d perUnit;
        vd->viewport().getNumPixelsInUnitSquare(Point3d(), perUnit);
        const double side = 10.0 / perUnit.x;
        const Point3d pts[4] = {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}};
        vd->geometry().polygon(4, pts);
    }
};

} // namespace

TEST_F(RendererTest, ViewportDrawingForDrawablesThatAskForIt)
{
    auto* e = new ViewDependent();
    e->setColorIndex(1);
    post(e);
    RenderOptions o = unitPixelOptions();
    o.window = Extents2d(Point2d(-50, -50), Point2d(150, 150)); // half a pixel per unit
    Bitmap image;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::ok);
    // 10 x 10 pixels at this scale. A size fixed in units would change with the window.
    EXPECT_EQ(image.count(kRed), 100u);
}

TEST_F(RendererTest, SvgAndPdfFilesAreComplete)
{
    postStandardScene();
    const auto dir = std::filesystem::temp_directory_path() / ("wcs_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RenderOptions o = unitPixelOptions();
    // The paper size in millimetres sets the page size of the vector files checked below.
    o.paperWidth = 297;
    o.paperHeight = 210;
    const DrawingRenderer renderer(db.get());
    ASSERT_EQ(renderer.renderModelSpace(o, (dir / "plan.svg").wstring()), Status::ok);
    ASSERT_EQ(renderer.renderModelSpace(o, (dir / "plan.pdf").wstring()), Status::ok);
    // The PNG uses the plain options, so that it can be compared pixel by pixel with the picture
    // rendered in memory at the end.
    ASSERT_EQ(renderer.renderModelSpace(unitPixelOptions(), (dir / "plan.png").wstring()), Status::ok);

    const std::string svg = readFile(dir / "plan.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.rfind("</svg>"), std::string::npos);
    // 297 / 25.4 x 72 = 841.89. The comparison stops after two decimals in the SVG and after three
    // in the PDF, so further digits do not matter.
    EXPECT_NE(svg.find("width=\"841.88"), std::string::npos) << "297 mm in points";

    const std::string pdf = readFile(dir / "plan.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 841.889"), std::string::npos);

    const Bitmap png = Bitmap::decodePng(readFile(dir / "plan.png"));
    EXPECT_EQ(png.width(), 100);
    Bitmap inMemory;
    ASSERT_EQ(renderer.renderModelSpace(unitPixelOptions(), inMemory), Status::ok);
    EXPECT_EQ(png.pixels(), inMemory.pixels()) << "the file holds the same picture";
    // Looks at every name in the folder, since a leftover could belong to any of the three files.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left";
    std::filesystem::remove_all(dir);
}

TEST_F(RendererTest, BadRequestsGiveStatuses)
{
    RenderOptions o = unitPixelOptions();
    Bitmap image;
    o.width = 0;
    // The width is wrong while the rest of the options is valid, so the status can only come from
    // the size.
    EXPECT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, image), Status::invalidInput);
    EXPECT_EQ(DrawingRenderer(nullptr).renderModelSpace(unitPixelOptions(), image), Status::noDatabase);
    // The id belongs to an existing object that is not a block, which has to be told apart from a
    // missing one.
    EXPECT_EQ(DrawingRenderer(db.get()).renderBlock(db->layerTableId(), unitPixelOptions(), image), Status::notThatKindOfClass);
    // The picture could be drawn but its folder does not exist, so the failure of the file comes
    // back as a status and not as an exception.
    EXPECT_EQ(DrawingRenderer(db.get()).renderModelSpace(unitPixelOptions(), L"/nonexistent/dir/x.png"), Status::fileAccessErr);
}

// Seen from aside with faces shown, entities draw their hide/shade graphics
// and their shell faces are painted far ones first; the plan picture draws
// the standard display.
TEST_F(RendererTest, ShadedViewPaintsShellFacesFarOnesFirst)
{
    // A square of 400 at height z, drawn as a face for hide and shade and as
    // a line in plan.
    auto square = [](double z) {
        return [z](GiWorldDraw* wd) {
            // The drawable chooses its graphics by the kind of regeneration. The test can
            // therefore tell from the picture which kind the renderer asked for: faces for a
            // shaded view, a single line otherwise.
            if (wd->regenType() != RegenType::hideOrShadeCommand) {
                wd->geometry().polyline(Point3dArray{Point3d(-200, 0, z), Point3d(200, 0, z)});
                return;
            }
            const Point3d corners[4] = {{-200, -200, z}, {200, -200, z}, {200, 200, z}, {-200, 200, z}};
            // A face is its number of corners followed by their indexes, so one square needs five
            // entries, and 5 is the length of the list, not the number of faces.
            const std::int32_t faces[5] = {4, 0, 1, 2, 3};
            wd->geometry().shell(4, corners, 5, faces);
        };
    };
    // The order matters: painted as posted, the red square would end up on top. Green at the
    // centre is possible only if the faces are sorted by depth.
    postDrawn(square(100), 3); // the near one, drawn first
    postDrawn(square(0), 1);

    RenderOptions o;
    o.width = o.height = 200;
    o.antialias = false;
    o.viewDirection = Vector3d(1, -1, 1);
    o.shade = RenderShade::shaded;
    ASSERT_TRUE(o.isShadedView());
    // The test rebuilds the renderer's view to find out where points land in the image. The
    // extents must be taken for the hide and shade graphics, because in plan the entities are mere
    // lines and would give another fit.
    const ViewTransform view = DrawingRenderer::shadedViewFor(
        o, DrawingRenderer::blockExtents(db->modelSpaceId(), RegenType::hideOrShadeCommand));
    // The near square's centre covers the far square behind it.
    const Point2d both = view.toDevice(Point3d(0, 0, 100));
    // Seen along (1, -1, 1), this point meets the near square's height at (250, 50, 100), past its
    // edge at x = 200, so nothing covers it. The centre of the near square, in turn, has (-100,
    // 100, 0) of the far one behind it.
    const Point2d farOnly = view.toDevice(Point3d(150, 150, 0));
    Bitmap shaded;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, shaded), Status::ok);
    const std::uint32_t nearColour = shaded.pixel(int(both.x), int(both.y));
    // No red at all: the near face covers the far one fully and does not mix with it.
    EXPECT_EQ(nearColour & 0xFF0000, 0u);
    EXPECT_GT((nearColour >> 8) & 0xFF, 100u);
    // Lit from the viewer: a level face seen from aside is darker than its colour.
    EXPECT_LT((nearColour >> 8) & 0xFF, 0xFFu);
    const std::uint32_t farColour = shaded.pixel(int(farOnly.x), int(farOnly.y));
    EXPECT_GT((farColour >> 16) & 0xFF, 100u);
    // The uncovered corner has no green, so the near face does not reach beyond its own outline.
    EXPECT_EQ(farColour & 0x00FF00, 0u);

    // Hidden: faces take the background, their edges the entity's colour.
    o.shade = RenderShade::hidden;
    Bitmap hidden;
    ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(o, hidden), Status::ok);
    // The pixel is white because the near face is filled with the background, which also hides the
    // red square behind it. The point is in the middle of the face, away from its edges.
    EXPECT_EQ(hidden.pixel(int(both.x), int(both.y)), kWhite);
    EXPECT_GT(hidden.count(kGreen), 0u);

    // The plan (from above, or without faces shown) is the standard display.
    for (const auto& [direction, shade] : {std::pair{Vector3d(0, 0, 1), RenderShade::shaded},
                                           std::pair{Vector3d(1, -1, 1), RenderShade::wireframe}}) {
        // Each pass changes a copy. One looks from above with shading on, the other from aside
        // without faces, so either condition alone is enough to give the plan.
        RenderOptions plan = o;
        plan.viewDirection = direction;
        plan.shade = shade;
        EXPECT_FALSE(plan.isShadedView());
        Bitmap lines;
        ASSERT_EQ(DrawingRenderer(db.get()).renderModelSpace(plan, lines), Status::ok);
        // Only pure colours may appear. A shaded face would bring in darker tints, and the sum
        // would fall short of 40000.
        EXPECT_EQ(lines.count(kGreen) + lines.count(kRed) + lines.count(kWhite), 200u * 200u);
        // In plan both lines run from (-200, 0) to (200, 0), one over the other. Red is seen
        // because the entity posted last is drawn last, without the sorting by depth.
        EXPECT_GT(lines.count(kRed), 0u);
    }
}
