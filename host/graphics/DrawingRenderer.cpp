/*
 * Renders model space, a layout or a block to a file or a bitmap, and works out the views that fit
 * them. The public render calls settle the format and hand over to renderBlockTo or
 * renderLayoutTo, which fix the part of the world shown and the picture's size, build a view from
 * them and let paint() run the drawing on a surface. The order matters for a fitted block: its
 * extents give the aspect, the aspect gives a height left open, and only then can the scale be
 * computed. Paper space goes through drawBlock, which shows model space inside the viewports.
 */
#include "host/graphics/DrawingRenderer.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/Layout.h"
#include "host/database/SymbolTable.h"
#include "host/database/entities/Viewport.h"
#include "host/geometry/Tol.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/GiExtentsCollector.h"
#include "host/graphics/GiRenderContext.h"
#include "host/graphics/GiShadedRenderContext.h"
#include "host/graphics/RenderSurface.h"
#include "host/graphics/ViewTransform.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/Path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Calls fn for every entity of a block, in the block's order. Entities are
// read in place: drawing never changes them, and a caller may hold some open.
template <class Fn> void forEachEntity(ObjectId blockId, Fn fn)
{
    // An id that is not a block's gives no calls at all, so callers end up with empty extents or
    // an empty picture rather than an error.
    const auto* block = BlockTableRecord::cast(blockId.object());
    if (!block)
        return;
    for (ObjectId id : block->entityIds())
        if (auto* e = Entity::cast(id.object()))
            fn(e);
}

// World Z shows upwards in a picture seen from aside, as a person looking
// from aside expects.
const Vector3d kShadedViewUp = Vector3d::kZAxis;
// The tallest picture that a height fitted to a narrow drawing may ask for.
constexpr int kMaxFittedHeight = 16384;

// Options whose height, left at 0, gives the picture the aspect of the
// part of the world it fits (w by h) at their width.
RenderOptions sizedToAspect(const RenderOptions& options, double w, double h)
{
    RenderOptions out = options;
    // A height in pixels or on paper that is already set wins; the aspect is then left to the
    // view, which fits the world inside.
    if (out.height > 0 || out.paperHeight > 0.0)
        return out;
    // At width 800 a part of 200 by 100 gives height 400. A part without width or height has no
    // aspect, so the picture becomes square. The clamp keeps a very flat part at one pixel or more
    // and a very narrow one within the limit.
    const double tall = w > 0.0 && h > 0.0 ? out.width * h / w : out.width;
    out.height = static_cast<int>(std::clamp<long>(std::lround(tall), 1, kMaxFittedHeight));
    return out;
}

RenderOptions withFormatOf(const RenderOptions& options, const std::wstring& path)
{
    RenderOptions out = options;
    const auto dot = path.rfind(L'.');
    // A dot with a slash after it belongs to a folder: "out.v2/plan" has no extension and keeps
    // the options' format, while "out.v2/plan.svg" takes its format from the path.
    if (dot != std::wstring::npos && path.find(L'/', dot) == std::wstring::npos)
        out.format = RenderOptions::formatOf(path);
    return out;
}

Status writeRendered(Status s, const std::wstring& path, const std::string& bytes, std::wstring* error)
{
    // A failed rendering returns before the file is touched and leaves error as it was; error is
    // filled only when the write itself fails.
    if (s != Status::ok)
        return s;
    AtomicFile file(fsPath(path));
    if (file.write(bytes))
        return Status::ok;
    if (error)
        *error = file.errorMessage();
    return Status::fileAccessErr;
}

} // namespace

DrawingRenderer::DrawingRenderer(Database* db) : db_(db) {}

Extents3d DrawingRenderer::blockExtents(ObjectId blockId, RegenType regenType)
{
    GiExtentsCollector collector(blockId.database(), regenType);
    forEachEntity(blockId, [&](Entity* e) { collector.draw(e); });
    return collector.extents();
}

Extents3d DrawingRenderer::layerExtents(ObjectId blockId, const std::wstring& layerName)
{
    Database* db = blockId.database();
    const auto* layers = db ? SymbolTable::cast(db->layerTableId().object()) : nullptr;
    const ObjectId layerId = layers ? layers->getAt(layerName) : ObjectId();
    GiExtentsCollector collector(db);
    // Without a layer id nothing is fed to the collector, so its extents stay empty.
    if (!layerId.isNull())
        forEachEntity(blockId, [&](Entity* e) {
            if (e->layerId() == layerId)
                collector.draw(e);
        });
    return collector.extents();
}

Extents2d DrawingRenderer::planWindow(const RenderOptions& options, const Extents3d& extents)
{
    // An explicit window is used as it stands, without the margin.
    if (options.useWindow && !options.window.isEmpty())
        return options.window;
    if (extents.isEmpty())
        return Extents2d(Point2d(0, 0), Point2d(1, 1));
    const Point2d mn = extents.minPoint().convert2d(), mx = extents.maxPoint().convert2d();
    // The margin is a fraction of the size, added on both sides: 100 units wide with a margin of
    // 0.05 becomes 110.
    double dx = (mx.x - mn.x) * options.margin, dy = (mx.y - mn.y) * options.margin;
    // A single point has no size to take a fraction of, so it gets one unit on each side, a window
    // of 2 by 2.
    if (mx.x - mn.x <= 0.0 && mx.y - mn.y <= 0.0)
        dx = dy = 1.0;
    return Extents2d(Point2d(mn.x - dx, mn.y - dy), Point2d(mx.x + dx, mx.y + dy));
}

ViewTransform DrawingRenderer::viewFor(const RenderOptions& options, const Extents3d& extents)
{
    const Extents2d window = planWindow(options, extents);
    // The remainder of a negative number is negative in C++; adding 4 brings it into 0 to 3, so -1
    // becomes 3.
    const int quarter = ((options.rotation % 4) + 4) % 4;
    double w = window.maxPoint().x - window.minPoint().x, h = window.maxPoint().y - window.minPoint().y;
    // After an odd number of quarter turns the window's width runs along the device's height, so
    // the fit must compare the swapped sides.
    if (quarter % 2)
        std::swap(w, h);
    const double devW = options.deviceWidth(), devH = options.deviceHeight();
    double scale = options.scale > 0.0 ? options.scale * options.unitsPerMm() : 0.0;
    if (!(scale > 0.0)) {
        // When both sides have a size the smaller ratio wins, so that the whole window fits: 200
        // by 100 on a device of 800 by 600 gives 4 and 6, hence 4.
        const double sx = w > 0.0 ? devW / w : 0.0, sy = h > 0.0 ? devH / h : 0.0;
        scale = sx > 0.0 && sy > 0.0 ? std::min(sx, sy) : std::max({sx, sy, 1.0});
    }
    // Uncentred, the window's lower left corner sits in the device's lower left corner. Device y
    // runs downwards, hence the subtraction: 200 by 100 at scale 4 on a device 600 high puts the
    // centre at (400, 400).
    const Point2d deviceCenter = options.centered ? Point2d(devW / 2, devH / 2)
                                                  : Point2d(w * scale / 2, devH - h * scale / 2);
    return ViewTransform::planAt(window.center(), scale, deviceCenter, quarter * kPi / 2);
}

DrawingRenderer::SeenBox DrawingRenderer::seenBox(const RenderOptions& options, const Extents3d& extents)
{
    SeenBox box;
    if (extents.isEmpty())
        return box;
    // Only the directions of this view matter here: it looks at the world origin with unit sizes,
    // and the real target and size come out of the measuring below.
    const Matrix3d toEye = ViewTransform::fromView(Point3d(), options.viewDirection, kShadedViewUp, 1.0, 1.0, 1.0,
                                                   1.0, options.viewTwist)
                               .worldToEye();
    const Point3d mn = extents.minPoint(), mx = extents.maxPoint();
    Extents3d seen;
    // The three bits of the counter pick the low or high x, y and z, which visits all eight
    // corners. A turned box can have its outermost points at any of them, so the two extreme
    // corners would not do.
    for (int corner = 0; corner < 8; ++corner)
        seen.addPoint(toEye * Point3d(corner & 1 ? mx.x : mn.x, corner & 2 ? mx.y : mn.y, corner & 4 ? mx.z : mn.z));
    const Point3d seenMin = seen.minPoint(), seenMax = seen.maxPoint();
    double w = seenMax.x - seenMin.x, h = seenMax.y - seenMin.y;
    if (w <= 0.0 && h <= 0.0)
        w = h = 1.0;
    // The centre is found in eye coordinates and taken back to the world. Its depth is set to 0,
    // since the fit uses only the width and height across the view.
    box.target = toEye.inverse() * Point3d((seenMin.x + seenMax.x) / 2, (seenMin.y + seenMax.y) / 2, 0.0);
    // Twice the margin, for both sides, as planWindow adds it.
    box.width = w * (1 + 2 * options.margin);
    box.height = h * (1 + 2 * options.margin);
    return box;
}

ViewTransform DrawingRenderer::shadedViewFor(const RenderOptions& options, const Extents3d& extents)
{
    const double devW = options.deviceWidth(), devH = options.deviceHeight();
    // With nothing to fit, the view shows a unit square about the world origin, so callers still
    // get a usable view.
    if (extents.isEmpty())
        return ViewTransform::fromView(Point3d(), options.viewDirection, kShadedViewUp, 1.0, 1.0, devW, devH,
                                       options.viewTwist);
    const SeenBox box = seenBox(options, extents);
    return ViewTransform::fromView(box.target, options.viewDirection, kShadedViewUp, box.width, box.height, devW, devH,
                                   options.viewTwist);
}

void DrawingRenderer::drawBlock(cairo_t* cr, ObjectId blockId, const ViewTransform& view, const RenderOptions& options,
                                Database* db)
{
    const auto* block = BlockTableRecord::cast(blockId.object());
    // Viewports are opened up only on a paper-space layout; in model space or an ordinary block
    // they draw like other entities.
    const bool paperSpace = block && block->isLayout() && !block->isModelSpace();
    GiRenderContext context(cr, view, options, db);
    forEachEntity(blockId, [&](Entity* e) {
        const auto* viewport = paperSpace ? Viewport::cast(e) : nullptr;
        if (!viewport) {
            context.draw(e);
            return;
        }
        // Number 1 is the layout's own paper viewport: the paper itself.
        if (viewport->number() == 1)
            return;
        // Model space goes down first and the viewport entity itself after it, outside the clip,
        // so its own drawing lies on top. A viewport that is off gets only the latter.
        if (viewport->isOn())
            drawViewport(cr, *viewport, view, options, db);
        context.draw(e);
    });
}

void DrawingRenderer::drawViewport(cairo_t* cr, const Viewport& viewport, const ViewTransform& paperView,
                                   const RenderOptions& options, Database* db)
{
    Database* owner = viewport.database() ? viewport.database() : db;
    // Written as negated comparisons so that a NaN height is turned away together with zero and
    // negative ones.
    if (!owner || !(viewport.viewHeight() > 0.0) || !(viewport.height() > 0.0))
        return;
    // Model space through the viewport's view: display coordinates of the
    // view, about its view centre, scaled to the viewport's height on paper.
    const Vector3d direction = viewport.viewDirection();
    // The up vector must not run along the view direction, or it fixes no upright; a plan view
    // therefore takes Y.
    const Vector3d up = direction.isParallelTo(Vector3d::kZAxis) ? Vector3d::kYAxis : Vector3d::kZAxis;
    const Matrix3d toDisplay =
        ViewTransform::fromView(viewport.viewTarget(), direction, up, 1.0, 1.0, 1.0, 1.0, viewport.twistAngle())
            .worldToEye();
    const double k = viewport.customScale();
    const Point3d c = viewport.centerPoint();
    const Point2d vc = viewport.viewCenter();
    // Read from right to left: world to display coordinates, view centre to the origin, scale,
    // then out to the viewport's centre on paper. With k 0.5, view centre (10, 20) and paper
    // centre (100, 50), the display point (14, 20) goes to (4, 0), (2, 0) and lands at (102, 50).
    const Matrix3d modelToPaper = Matrix3d::translation(Vector3d(c.x, c.y, 0.0)) * Matrix3d::scaling(k) *
                                  Matrix3d::translation(Vector3d(-vc.x, -vc.y, 0.0)) * toDisplay;
    const double hw = viewport.width() / 2, hh = viewport.height() / 2;
    cairo_save(cr);
    // Any path left on the context would otherwise become part of the clip.
    cairo_new_path(cr);
    // The corners are transformed one by one and joined as a polygon, so the clip also holds when
    // the paper view is rotated.
    for (const Point2d corner : {Point2d(c.x - hw, c.y - hh), Point2d(c.x + hw, c.y - hh), Point2d(c.x + hw, c.y + hh),
                                 Point2d(c.x - hw, c.y + hh)}) {
        const Point2d d = paperView.toDevice(Point3d(corner, 0.0));
        cairo_line_to(cr, d.x, d.y);
    }
    cairo_close_path(cr);
    cairo_clip(cr);
    // A context of its own for each viewport keeps its frozen layers from hiding anything in other
    // viewports or on the paper.
    GiRenderContext context(cr, paperView.composedWith(modelToPaper), options, owner);
    ObjectIdArray frozen;
    viewport.getFrozenLayerList(frozen);
    context.setHiddenLayers(frozen);
    forEachEntity(owner->modelSpaceId(), [&](Entity* e) { context.draw(e); });
    // Lifts the clip set above; cairo clips can only shrink until the saved state is restored, so
    // later entities would be cut off without this.
    cairo_restore(cr);
}

Status DrawingRenderer::paint(const RenderOptions& options, const Painter& painter, Bitmap* image,
                              std::string* bytes) const
{
    RenderSurface surface(options);
    // The painter is not run on a surface that could not be set up for these options.
    if (!surface.isValid())
        return Status::invalidInput;
    painter(surface);
    return surface.finish(image, bytes);
}

Status DrawingRenderer::renderShadedBlockTo(ObjectId blockId, const RenderOptions& options, Bitmap* image,
                                            std::string* bytes) const
{
    const Extents3d extents = blockExtents(blockId, RegenType::hideOrShadeCommand);
    // The box depends on the direction, twist and margin but not on the picture's size, so it can
    // be measured before the height is known. The view must then be built from the sized options,
    // not the original ones.
    const SeenBox box = seenBox(options, extents);
    const RenderOptions sized = sizedToAspect(options, box.width, box.height);
    const ViewTransform view = shadedViewFor(sized, extents);
    return paint(
        sized,
        [&](RenderSurface& surface) {
            GiShadedRenderContext context(surface.context(), view, sized, db_);
            forEachEntity(blockId, [&](Entity* e) { context.draw(e); });
            // Called once, after all entities have gone through the context, so it works on the
            // whole block and not entity by entity.
            context.paintFaces();
        },
        image, bytes);
}

Status DrawingRenderer::renderBlockTo(ObjectId blockId, const RenderOptions& options, Bitmap* image,
                                      std::string* bytes) const
{
    // Tells a null id from an id of some other object, which would otherwise both yield an empty
    // picture.
    if (!BlockTableRecord::cast(blockId.object()))
        return blockId.isNull() ? Status::nullObjectId : Status::notThatKindOfClass;
    if (options.isShadedView())
        return renderShadedBlockTo(blockId, options, image, bytes);
    Extents3d extents;
    // Measuring draws every entity once, so it is left out when a window is given. Otherwise the
    // overlay's end points widen the extents, to keep vectors that reach beyond the entities in
    // the picture.
    if (!options.useWindow) {
        extents = blockExtents(blockId);
        for (const OverlayVector& v : options.overlay) {
            extents.addPoint(v.from);
            extents.addPoint(v.to);
        }
    }
    const Extents2d window = planWindow(options, extents);
    const Vector2d size = window.maxPoint() - window.minPoint();
    // An odd number of quarter turns swaps the sides: a window of 200 by 100 at width 800 gets
    // height 1600 instead of 400.
    const RenderOptions sized =
        options.rotation % 2 ? sizedToAspect(options, size.y, size.x) : sizedToAspect(options, size.x, size.y);
    const ViewTransform view = viewFor(sized, extents);
    return paint(
        sized,
        [&](RenderSurface& surface) {
            drawBlock(surface.context(), blockId, view, sized, db_);
            // Drawn after the block, so the overlay lies over the entities.
            if (!sized.overlay.empty())
                GiRenderContext(surface.context(), view, sized, db_).drawOverlay(sized.overlay);
        },
        image, bytes);
}

Status DrawingRenderer::renderLayoutTo(ObjectId layoutId, const RenderOptions& options, Bitmap* image,
                                       std::string* bytes) const
{
    const auto* layout = Layout::cast(layoutId.object());
    if (!layout)
        return layoutId.isNull() ? Status::nullObjectId : Status::notThatKindOfClass;
    RenderOptions paper = options;
    // The options' paper counts only when both sides are given; otherwise both come from the
    // layout. The swap for a plot turned by 90 or 270 degrees applies to the layout's size alone:
    // 297 by 210 becomes 210 by 297.
    if (!(paper.paperWidth > 0.0 && paper.paperHeight > 0.0)) {
        layout->getPlotPaperSize(paper.paperWidth, paper.paperHeight);
        const auto turn = layout->plotRotation();
        if (turn == PlotSettings::PlotRotation::deg90 || turn == PlotSettings::PlotRotation::deg270)
            std::swap(paper.paperWidth, paper.paperHeight);
    }
    const ObjectId blockId = layout->getBlockTableRecordId();
    const auto* block = BlockTableRecord::cast(blockId.object());
    // A model-space layout is fitted like any block, but on the paper size found above.
    if (block && block->isModelSpace())
        return renderBlockTo(blockId, paper, image, bytes);
    // Paper space: one drawing unit is one millimetre of paper.
    const Point2d origin = layout->getPlotOrigin();
    // The paper's middle, less the plot origin, goes to the device's middle. On paper of 420 by
    // 297 with origin (10, 5) that is the point (200, 143.5), so the drawing's (0, 0) lies 10 mm
    // in from the left edge and 5 mm up.
    const ViewTransform view = ViewTransform::planAt(
        Point2d(paper.paperWidth / 2 - origin.x, paper.paperHeight / 2 - origin.y), paper.unitsPerMm(),
        Point2d(paper.deviceWidth() / 2, paper.deviceHeight() / 2));
    return paint(
        paper, [&](RenderSurface& surface) { drawBlock(surface.context(), blockId, view, paper, db_); }, image, bytes);
}

Status DrawingRenderer::renderModelSpace(const RenderOptions& options, const std::wstring& path,
                                         std::wstring* error) const
{
    if (!db_)
        return Status::noDatabase;
    std::string bytes;
    // The format is settled from the path before rendering, since the bytes are already encoded
    // when they reach writeRendered.
    const Status s = renderBlockTo(db_->modelSpaceId(), withFormatOf(options, path), nullptr, &bytes);
    return writeRendered(s, path, bytes, error);
}

Status DrawingRenderer::renderModelSpace(const RenderOptions& options, Bitmap& image) const
{
    if (!db_)
        return Status::noDatabase;
    RenderOptions raster = options;
    // A bitmap needs pixels, so the options' own format is overridden here and in the other calls
    // that return one.
    raster.format = RenderFormat::png;
    return renderBlockTo(db_->modelSpaceId(), raster, &image, nullptr);
}

Status DrawingRenderer::renderLayout(ObjectId layoutId, const RenderOptions& options, const std::wstring& path,
                                     std::wstring* error) const
{
    std::string bytes;
    const Status s = renderLayoutTo(layoutId, withFormatOf(options, path), nullptr, &bytes);
    return writeRendered(s, path, bytes, error);
}

Status DrawingRenderer::renderLayout(ObjectId layoutId, const RenderOptions& options, Bitmap& image) const
{
    RenderOptions raster = options;
    raster.format = RenderFormat::png;
    return renderLayoutTo(layoutId, raster, &image, nullptr);
}

Status DrawingRenderer::renderBlock(ObjectId blockId, const RenderOptions& options, Bitmap& image) const
{
    RenderOptions raster = options;
    raster.format = RenderFormat::png;
    return renderBlockTo(blockId, raster, &image, nullptr);
}

} // namespace cad
