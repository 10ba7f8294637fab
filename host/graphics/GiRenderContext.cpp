/*
 * Turns the primitives a drawable emits into cairo paths, mapped through a view and stroked or
 * filled at once. enterDrawable pushes the drawable's resolved properties on a stack and
 * leaveDrawable pops them; in between, the primitive handlers ask current() for properties
 * resolved against the enclosing drawable's entry. They skip what is invisible before touching the
 * path, so none is left behind, and return false so that drawing goes on. Colour, dash, width and
 * cap stay set in the cairo context from one primitive to the next.
 */
#include "host/graphics/GiRenderContext.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/gi/GiTextLayout.h"
#include "host/graphics/GlyphPainter.h"
#include "host/graphics/LinetypePattern.h"
#include "host/platform/TextCase.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

constexpr double kDefaultLineWeightMm = 0.25;
// Texts smaller than this (device units) are shown as a faint box.
constexpr double kGreekingSize = 1.5;
// Dash patterns shorter than this on the device are drawn continuous.
constexpr double kShortestPattern = 3.0;

bool nameIs(ObjectId id, const wchar_t* name)
{
    const auto* rec = SymbolTableRecord::cast(id.object());
    return rec && equalsNoCase(rec->getName(), name);
}

// Explicit weights are enum values in hundredths of a millimetre, so 35 gives 0.35. A layer whose
// own weight is ByLayer or ByBlock yields the default, which also ends the recursion after one
// step.
double lineWeightMm(LineWeight w, const LayerTableRecord* layer, double parent)
{
    switch (w) {
    case LineWeight::byLayer:
        return layer && layer->lineWeight() != LineWeight::byLayer && layer->lineWeight() != LineWeight::byBlock
                   ? lineWeightMm(layer->lineWeight(), nullptr, parent)
                   : kDefaultLineWeightMm;
    case LineWeight::byBlock: return parent;
    case LineWeight::byLineWeightDefault: return kDefaultLineWeightMm;
    default: return static_cast<int>(w) / 100.0;
    }
}

// Weighs the channels by perceived brightness and splits at half of 255: pure green gives 0.587 *
// 255 = 149.7 and counts as light, pure red gives 76.2 and counts as dark.
bool isLight(std::uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b > 127.5;
}

} // namespace

GiRenderContext::GiRenderContext(cairo_t* cr, const ViewTransform& view, const RenderOptions& options, Database* db,
                                 RegenType regenType)
    : GiWorldDrawContext(regenType, db), cr_(cr), view_(view), options_(options),
      viewport_(view, options.deviceWidth(), options.deviceHeight()),
      foreground_(isLight(options.background) ? 0x000000 : 0xFFFFFF),
      painter_(std::make_unique<GlyphPainter>(cr, options.antialias))
{
    if (Database* d = database())
        ltscale_ = d->ltscale();
    cairo_set_antialias(cr_, options.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

// Defined here, where GlyphPainter is complete, because the header only declares it and unique_ptr
// needs the full type to delete it.
GiRenderContext::~GiRenderContext() = default;

// A layer coloured ByLayer or ByBlock has nothing further to refer to and shows in the foreground
// colour. ByBlock takes the colour already resolved for the parent, or the foreground at top
// level.
std::uint32_t GiRenderContext::rgbOf(const Color& color, const LayerTableRecord* layer,
                                     const std::optional<Resolved>& parent) const
{
    switch (color.method()) {
    case Color::Method::byLayer:
        return layer && !layer->color().isByLayer() && !layer->color().isByBlock() ? rgbOf(layer->color(), nullptr, parent)
                                                                                  : foreground_;
    case Color::Method::byBlock: return parent ? parent->rgb : foreground_;
    case Color::Method::byColor: return color.rgb24();
    case Color::Method::byAci: {
        const int index = color.colorIndex();
        // A palette of 256 entries overrides the standard index colours, 7 included, so index 7
        // follows the background only without one.
        if (options_.palette.size() == 256)
            return options_.palette[index] & 0xFFFFFF;
        return index == 7 ? foreground_ : Color::indexToRgb24(index);
    }
    case Color::Method::none: break;
    }
    return foreground_;
}

void GiRenderContext::drawOverlay(const std::vector<OverlayVector>& vectors)
{
    static constexpr double kDash[] = {6.0, 4.0};
    // Save and restore keep the overlay's width, dash and colour out of later drawing.
    cairo_save(cr_);
    cairo_set_line_width(cr_, 2.0);
    for (const OverlayVector& v : vectors) {
        // Indexes outside the palette (the platform's XOR ink) show in the foreground colour.
        const int index = v.colorIndex >= 1 && v.colorIndex <= 255 ? v.colorIndex : 7;
        setSource(rgbOf(Color::fromIndex(index), nullptr, std::nullopt));
        cairo_set_dash(cr_, kDash, v.dashed ? 2 : 0, 0.0);
        const Point2d a = view_.toDevice(v.from), b = view_.toDevice(v.to);
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
        cairo_stroke(cr_);
    }
    cairo_restore(cr_);
}

// The layer is settled first because visibility, colour, linetype and lineweight all depend on it.
// Visibility is not inherited: inside a reference whose layer is off, contents on another layer
// that is on stay visible, whereas enterDrawable refuses a reference on a frozen layer as a whole.
GiRenderContext::Resolved GiRenderContext::resolve(const std::optional<Resolved>& parent) const
{
    Resolved r;
    // Inside a block, what lies on layer 0 takes the reference's layer.
    r.layer = layerId();
    if (parent && !parent->layer.isNull() && (r.layer.isNull() || nameIs(r.layer, L"0")))
        r.layer = parent->layer;
    const auto* layer = LayerTableRecord::cast(r.layer.object());
    r.visible = !(layer && (layer->isOff() || layer->isFrozen() || (options_.plotting && !layer->isPlottable()))) &&
                std::find(hiddenLayers_.begin(), hiddenLayers_.end(), r.layer) == hiddenLayers_.end();
    r.rgb = rgbOf(trueColor(), layer, parent);

    ObjectId lt = lineTypeId();
    if (lt.isNull() || nameIs(lt, L"ByLayer"))
        lt = layer ? layer->linetypeObjectId() : ObjectId();
    else if (nameIs(lt, L"ByBlock"))
        lt = parent ? parent->linetype : ObjectId();
    r.linetype = nameIs(lt, L"Continuous") ? ObjectId() : lt;
    r.linetypeScale = lineTypeScale() > 0.0 ? lineTypeScale() : 1.0;
    r.lineWeightMm = lineWeightMm(lineWeight(), layer, parent ? parent->lineWeightMm : kDefaultLineWeightMm);
    return r;
}

GiRenderContext::Resolved GiRenderContext::current() const
{
    // The top of the stack is the current drawable's own entry, so its parent is the one below:
    // with entries [insert, line], a primitive of the line resolves against the insert. Resolving
    // again for each primitive picks up traits the drawable changed since it was entered.
    return resolve(stack_.size() >= 2 ? std::optional<Resolved>(stack_[stack_.size() - 2]) : std::nullopt);
}

bool GiRenderContext::enterDrawable(GiDrawable*, const Entity* entity)
{
    if (entity) {
        if (entity->visibility() == Visibility::invisible)
            return false;
        // A frozen layer hides everything a block reference on it holds.
        const auto* own = LayerTableRecord::cast(entity->layerId().object());
        if (own && own->isFrozen())
            return false;
        if (std::find(hiddenLayers_.begin(), hiddenLayers_.end(), entity->layerId()) != hiddenLayers_.end())
            return false;
    }
    // Pushed only once the drawable is accepted, so leaveDrawable must pair with a successful
    // enter. The entry is a snapshot: nested drawables do not see traits changed later through it.
    stack_.push_back(resolve(stack_.empty() ? std::nullopt : std::optional<Resolved>(stack_.back())));
    return true;
}

void GiRenderContext::leaveDrawable(GiDrawable*, const Entity*)
{
    if (!stack_.empty())
        stack_.pop_back();
}

void GiRenderContext::setSource(std::uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

void GiRenderContext::setStroke(const Resolved& r)
{
    setSource(r.rgb);
    const bool raster = options_.format == RenderFormat::png;
    const double thinnest = raster ? 1.0 : 0.5;
    // The weight becomes device units but never goes below the thinnest line: 0.25 mm at 3 units
    // per mm is 0.75, which PNG raises to 1.0 and other formats keep.
    const double width = options_.lineweights ? r.lineWeightMm * options_.unitsPerMm() : thinnest;
    cairo_set_line_width(cr_, std::max(width, thinnest));
    // Reset for each pen, since a round cap left by a dot pattern or a single point would lengthen
    // dashes and line ends.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    const LinetypePattern pattern =
        LinetypePattern::fromRecord(LinetypeTableRecord::cast(r.linetype.object()), r.linetypeScale * ltscale_);
    const double s = view_.scale();
    // The view scale turns pattern lengths into device units: a pattern of 0.5 at scale 4 covers 2
    // units and is drawn solid, at scale 8 it covers 4 and is dashed. The previous dash must be
    // cleared before returning.
    if (pattern.isContinuous() || pattern.patternLength() * s < kShortestPattern) {
        cairo_set_dash(cr_, nullptr, 0, 0.0);
        return;
    }
    std::vector<double> dashes;
    for (double len : pattern.lengths())
        dashes.push_back(len * s);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), pattern.offset() * s);
    if (pattern.hasDots())
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

void GiRenderContext::stroke(const Resolved& r)
{
    setStroke(r);
    cairo_stroke(cr_);
}

bool GiRenderContext::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    const Resolved r = current();
    if (!r.visible || count == 0)
        return false;
    const Point2d first = view_.toDevice(points[0]);
    cairo_move_to(cr_, first.x, first.y);
    for (std::size_t i = 1; i < count; ++i) {
        const Point2d p = view_.toDevice(points[i]);
        cairo_line_to(cr_, p.x, p.y);
    }
    if (count == 1)
        cairo_line_to(cr_, first.x, first.y); // a point: drawn as a dot with round caps
    if (closed)
        cairo_close_path(cr_);
    // setStroke chooses the cap itself, so the round cap for a single point has to be set after
    // it.
    setStroke(r);
    if (count == 1)
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
    return false;
}

bool GiRenderContext::onArc(const GiArcPrimitive& arc)
{
    const Resolved r = current();
    if (!r.visible)
        return false;
    const Point2d c = view_.toDevice(arc.center);
    const Vector2d a = view_.toDevice(arc.axisA);
    const Vector2d b = view_.toDevice(arc.axisB);
    // The cross product is the area the device axes span. Near zero the matrix below could not be
    // inverted, and cairo would enter an error state that stops further drawing.
    if (std::fabs(a.x * b.y - a.y * b.x) < 1e-9) {
        // Seen edge-on: a straight stroke through its samples.
        const Point3dArray pts = arc.samples(kPi / 18.0);
        return onPolyline(pts.data(), pts.size(), false);
    }
    cairo_matrix_t saved, m;
    cairo_get_matrix(cr_, &saved);
    // Maps the unit circle to the ellipse, angle 0 to c + a and a quarter turn to c + b. With c
    // (100, 50), a (20, 0) and b (0, 10) these are (120, 50) and (100, 60).
    cairo_matrix_init(&m, a.x, a.y, b.x, b.y, c.x, c.y);
    cairo_transform(cr_, &m);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, arc.sweep);
    // Restored before the stroke, because cairo applies the current matrix to the pen and would
    // stretch the line width with the ellipse.
    cairo_set_matrix(cr_, &saved);
    stroke(r);
    return false;
}

bool GiRenderContext::onFill(const std::vector<Point3dArray>& loops)
{
    const Resolved r = current();
    if (!r.visible)
        return false;
    // All loops go into one path for a single even-odd fill, so a loop inside another cuts a hole
    // whichever way it winds.
    for (const Point3dArray& loop : loops) {
        if (loop.empty())
            continue;
        const Point2d first = view_.toDevice(loop[0]);
        cairo_move_to(cr_, first.x, first.y);
        for (std::size_t i = 1; i < loop.size(); ++i) {
            const Point2d p = view_.toDevice(loop[i]);
            cairo_line_to(cr_, p.x, p.y);
        }
        cairo_close_path(cr_);
    }
    setSource(r.rgb);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
    return false;
}

bool GiRenderContext::onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout& layout,
                             const GiTextFrame& frame)
{
    const Resolved r = current();
    if (!r.visible)
        return false;
    const Point2d o = view_.toDevice(frame.origin);
    const Vector2d x = view_.toDevice(frame.xAxis);
    const Vector2d y = view_.toDevice(frame.yAxis);
    const double toDevice[6] = {x.x, x.y, y.x, y.y, o.x, o.y};
    const double det = x.x * y.y - x.y * y.x;
    // Text height on the device: a text size of 2.5 under a y axis 0.5 units long gives 1.25,
    // below the limit, and becomes a box.
    const double size = layout.textSize() * y.length();
    if (std::fabs(det) < 1e-12 || size <= 0.0)
        return false;
    if (size < kGreekingSize) {
        Point2d mn, mx;
        layout.inkBox(mn, mx);
        cairo_new_path(cr_);
        for (const Point2d& c : {mn, Point2d(mx.x, mn.y), mx, Point2d(mn.x, mx.y)}) {
            const Point2d d = view_.toDevice(frame.toWorld(c.x, c.y));
            cairo_line_to(cr_, d.x, d.y);
        }
        cairo_close_path(cr_);
        setSource(r.rgb, 0.35);
        cairo_fill(cr_);
        return false;
    }
    setSource(r.rgb);
    painter_->paint(layout, toDevice);
    for (const GiTextLayout::Stroke& s : layout.decorations()) {
        const Point2d a = view_.toDevice(frame.toWorld(s.from.x, s.from.y));
        const Point2d b = view_.toDevice(frame.toWorld(s.to.x, s.to.y));
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
    }
    if (!layout.decorations().empty()) {
        // Decorations take the text's colour and weight but stay continuous whatever its linetype.
        Resolved plain = r;
        plain.linetype = ObjectId();
        stroke(plain);
    }
    return false;
}

bool GiRenderContext::onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays)
{
    const Resolved r = current();
    if (!r.visible)
        return false;
    const Point2d p = view_.toDevice(base);
    const Vector2d d = view_.toDevice(direction);
    if (d.length() < 1e-12)
        return false;
    const Vector2d u = d * (1.0 / d.length());
    // Long enough to leave the device on both sides wherever the base lies.
    const double reach = 2.0 * (std::fabs(p.x) + std::fabs(p.y) + options_.deviceWidth() + options_.deviceHeight());
    const Point2d from = bothWays ? p - u * reach : p;
    const Point2d to = p + u * reach;
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    stroke(r);
    return false;
}

} // namespace cad
