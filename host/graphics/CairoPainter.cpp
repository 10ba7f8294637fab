/*
 * Turns primitives in world coordinates into strokes, fills and glyphs on a cairo context, mapping
 * them to the device through the view. Thin continuous lines can bypass cairo and go directly into
 * the surface's pixels; toCairo() and toPixels() switch between the two routes so that neither
 * works on stale data. Cairo drawing therefore passes through toCairo() first, either directly or
 * in setStroke(). finish() has to come last, so that cairo learns of the final direct writes.
 */
#include "host/graphics/CairoPainter.h"

#include "host/gi/GiTextLayout.h"
#include "host/geometry/Tol.h"
#include "host/graphics/GlyphPainter.h"
#include "host/graphics/HairlineRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Texts smaller than this (device units) are shown as a faint box.
constexpr double kGreekingSize = 1.5;
// Dash patterns shorter than this on the device are drawn continuous.
constexpr double kShortestPattern = 3.0;

} // namespace

CairoPainter::CairoPainter(cairo_t* cr, const ViewTransform& view, const RenderOptions& options)
    : cr_(cr), view_(view), options_(options), glyphs_(std::make_unique<GlyphPainter>(cr, options.antialias))
{
    cairo_set_antialias(cr_, options.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

CairoPainter::~CairoPainter() = default;

// Tells cairo to drop what it may have cached about pixels that were changed without it. Does
// nothing more when no direct write came before.
void CairoPainter::toCairo()
{
    if (pixelsWritten_)
        cairo_surface_mark_dirty(cairo_get_target(cr_));
    pixelsWritten_ = false;
}

// Flushes cairo's pending drawing before the first direct write; further hairlines in a row skip
// the flush.
void CairoPainter::toPixels()
{
    if (!pixelsWritten_)
        cairo_surface_flush(cairo_get_target(cr_));
    pixelsWritten_ = true;
}

void CairoPainter::finish() { toCairo(); }

void CairoPainter::setSource(std::uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

// With lineweights off the thinnest width is used; with them on it is the lower limit. At 10 units
// per millimetre a 0.25 mm pen gives 2.5, while a 0.05 mm pen gives 0.5 and is raised to 1.0 for
// PNG.
double CairoPainter::deviceWidth(const RenderPen& pen) const
{
    const double thinnest = options_.format == RenderFormat::png ? 1.0 : 0.5;
    const double width = options_.lineweights ? pen.lineWeightMm * options_.unitsPerMm() : thinnest;
    return std::max(width, thinnest);
}

// Direct pixels suit only a plain line: no highlight dashes, no anti-aliasing, at most one unit
// wide. The pattern test mirrors the one in setStroke(), so a short pattern looks continuous by
// either route.
bool CairoPainter::isHairline(const RenderPen& pen) const
{
    return hairlines_ && !highlighted_ && !options_.antialias && deviceWidth(pen) <= 1.0 &&
           (pen.pattern.isContinuous() || pen.pattern.patternLength() * view_.scale() < kShortestPattern);
}

void CairoPainter::setStroke(const RenderPen& pen)
{
    toCairo();
    setSource(pen.rgb);
    cairo_set_line_width(cr_, deviceWidth(pen));
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    // Highlighting replaces the pen's own pattern with dashes fixed in device units, so they look
    // the same at every zoom.
    if (highlighted_) {
        static constexpr double kHighlightDash[] = {4.0, 3.0};
        cairo_set_dash(cr_, kHighlightDash, 2, 0.0);
        return;
    }
    const LinetypePattern& pattern = pen.pattern;
    const double s = view_.scale();
    if (pattern.isContinuous() || pattern.patternLength() * s < kShortestPattern) {
        cairo_set_dash(cr_, nullptr, 0, 0.0);
        return;
    }
    // Pattern lengths grow with the view: a dash of 0.5 at a scale of 20 becomes 10 device units.
    std::vector<double> dashes;
    for (double len : pattern.lengths())
        dashes.push_back(len * s);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), pattern.offset() * s);
    // Cairo shows a zero-length dash only when the caps extend it, so the butt cap set above would
    // lose the dots.
    if (pattern.hasDots())
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

void CairoPainter::polyline(const Point3d* points, std::size_t count, bool closed, const RenderPen& pen)
{
    if (count == 0)
        return;
    const Point2d first = view_.toDevice(points[0]);
    if (isHairline(pen)) {
        toPixels();
        if (count == 1)
            hairlines_->dot(first, pen.rgb);
        Point2d previous = first;
        for (std::size_t i = 1; i < count; ++i) {
            const Point2d p = view_.toDevice(points[i]);
            hairlines_->line(previous, p, pen.rgb);
            previous = p;
        }
        // With two points the closing segment would only retrace the first one.
        if (closed && count > 2)
            hairlines_->line(previous, first, pen.rgb);
        return;
    }
    setStroke(pen);
    cairo_move_to(cr_, first.x, first.y);
    for (std::size_t i = 1; i < count; ++i) {
        const Point2d p = view_.toDevice(points[i]);
        cairo_line_to(cr_, p.x, p.y);
    }
    if (count == 1) {
        cairo_line_to(cr_, first.x, first.y); // a point: drawn as a dot with round caps
        // Has to follow setStroke(), which sets butt caps; cairo reads the cap when it strokes.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    }
    if (closed)
        cairo_close_path(cr_);
    cairo_stroke(cr_);
}

void CairoPainter::arc(const GiArcPrimitive& arc, const RenderPen& pen)
{
    const Point2d c = view_.toDevice(arc.center);
    const Vector2d a = view_.toDevice(arc.axisA);
    const Vector2d b = view_.toDevice(arc.axisB);
    // This cross product vanishes when the projected axes are parallel or one has no length. The
    // matrix built from them below would then be singular, which cairo rejects.
    if (std::fabs(a.x * b.y - a.y * b.x) < 1e-9) {
        // Seen edge-on: a straight stroke through its samples.
        const Point3dArray pts = arc.samples(kPi / 18.0);
        polyline(pts.data(), pts.size(), false, pen);
        return;
    }
    if (isHairline(pen)) {
        // Chords within half a pixel of the curve.
        const double radius = std::max(a.length(), b.length());
        // A chord over an angle s strays from the curve by r * (1 - cos(s / 2)), solved here for
        // 0.5. With r = 100 the step is about 0.2 radians, so a full circle takes 32 chords. For
        // very small radii the argument of acos would fall below -1, so quarter turns are used
        // instead.
        const double step = radius > 0.5 ? 2.0 * std::acos(1.0 - 0.5 / radius) : kPi / 2;
        const int n = std::clamp(static_cast<int>(std::ceil(arc.sweep / step)), 1, 1024);
        toPixels();
        Point2d previous = c + a;
        for (int i = 1; i <= n; ++i) {
            const double t = arc.sweep * i / n;
            const Point2d p = c + a * std::cos(t) + b * std::sin(t);
            hairlines_->line(previous, p, pen.rgb);
            previous = p;
        }
        return;
    }
    setStroke(pen);
    cairo_matrix_t saved, m;
    cairo_get_matrix(cr_, &saved);
    // Maps the unit circle onto the projected ellipse, with angle 0 at axisA and a quarter turn at
    // axisB.
    cairo_matrix_init(&m, a.x, a.y, b.x, b.y, c.x, c.y);
    cairo_transform(cr_, &m);
    // Keeps cairo from joining an earlier current point to the start of the arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, arc.sweep);
    // Restored before stroking; otherwise the ellipse's matrix would stretch the line width and
    // the dashes as well.
    cairo_set_matrix(cr_, &saved);
    cairo_stroke(cr_);
}

// All loops go into one path before it is filled, so a loop inside another one leaves a hole.
void CairoPainter::fill(const std::vector<Point3dArray>& loops, std::uint32_t rgb)
{
    toCairo();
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
    setSource(rgb);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
}

void CairoPainter::text(const GiTextLayout& layout, const GiTextFrame& frame, const RenderPen& pen)
{
    const Point2d o = view_.toDevice(frame.origin);
    const Vector2d x = view_.toDevice(frame.xAxis);
    const Vector2d y = view_.toDevice(frame.yAxis);
    const double toDevice[6] = {x.x, x.y, y.x, y.y, o.x, o.y};
    // Zero when the text is seen edge-on or an axis has no length; there is then no area to draw
    // glyphs in.
    const double det = x.x * y.y - x.y * y.x;
    const double size = layout.textSize() * y.length();
    if (std::fabs(det) < 1e-12 || size <= 0.0)
        return;
    toCairo();
    if (size < kGreekingSize) {
        Point2d mn, mx;
        layout.inkBox(mn, mx);
        // With the path emptied, the first cairo_line_to acts as a move. The ink box is mapped
        // corner by corner, so it follows rotation and slant.
        cairo_new_path(cr_);
        for (const Point2d& c : {mn, Point2d(mx.x, mn.y), mx, Point2d(mn.x, mx.y)}) {
            const Point2d d = view_.toDevice(frame.toWorld(c.x, c.y));
            cairo_line_to(cr_, d.x, d.y);
        }
        cairo_close_path(cr_);
        setSource(pen.rgb, 0.35);
        cairo_fill(cr_);
        return;
    }
    setSource(pen.rgb);
    glyphs_->paint(layout, toDevice);
    for (const GiTextLayout::Stroke& s : layout.decorations()) {
        const Point2d a = view_.toDevice(frame.toWorld(s.from.x, s.from.y));
        const Point2d b = view_.toDevice(frame.toWorld(s.to.x, s.to.y));
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
    }
    if (!layout.decorations().empty()) {
        // Decorations keep the text's colour and width but not its linetype, which would break up
        // an underline.
        RenderPen plain = pen;
        plain.pattern = LinetypePattern();
        setStroke(plain);
        cairo_stroke(cr_);
    }
}

void CairoPainter::infiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays, const RenderPen& pen)
{
    const Point2d p = view_.toDevice(base);
    const Vector2d d = view_.toDevice(direction);
    // A line seen end-on has no direction on the device, and normalising it would divide by zero.
    if (d.length() < 1e-12)
        return;
    const Vector2d u = d * (1.0 / d.length());
    // Long enough to leave the device on both sides wherever the base lies.
    const double reach = 2.0 * (std::fabs(p.x) + std::fabs(p.y) + options_.deviceWidth() + options_.deviceHeight());
    const Point2d from = bothWays ? p - u * reach : p;
    const Point2d to = p + u * reach;
    setStroke(pen);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    cairo_stroke(cr_);
}

void CairoPainter::overlayLine(const Point3d& from, const Point3d& to, std::uint32_t rgb, bool dashed)
{
    static constexpr double kDash[] = {6.0, 4.0};
    toCairo();
    // The saved state keeps this width, colour and dash from leaking into later drawing.
    cairo_save(cr_);
    cairo_set_line_width(cr_, 2.0);
    setSource(rgb);
    cairo_set_dash(cr_, kDash, dashed ? 2 : 0, 0.0);
    const Point2d a = view_.toDevice(from), b = view_.toDevice(to);
    cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

} // namespace cad
