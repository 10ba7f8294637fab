/*
 * Decides whether a drawable lies wholly inside a rectangle in view coordinates (window) or
 * touches it (crossing). test clears the flags and draws; the hooks project each primitive to the
 * view and pass two findings, inside and touches, to record. record gathers them and stops the
 * drawing once the answer is settled, after which test reads the flag that belongs to the mode.
 * The static functions wrap this for a single query.
 */
#include "host/graphics/GiHitTester.h"

#include "host/geometry/PolygonMath.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiTextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

namespace {

// Liang-Barsky: whether the part of p + t·d with t in [t0, t1] meets the box.
bool clipLine(const Point2d& p, const Vector2d& d, double t0, double t1, const Extents2d& box)
{
    const double lo[2] = {box.minPoint().x, box.minPoint().y};
    const double hi[2] = {box.maxPoint().x, box.maxPoint().y};
    const double origin[2] = {p.x, p.y};
    const double dir[2] = {d.x, d.y};
    for (int k = 0; k < 2; ++k) {
        // A line parallel to these two sides never crosses them, so it is either between them for
        // every t or misses the box; this also avoids a division by zero.
        if (dir[k] == 0.0) {
            if (origin[k] < lo[k] || origin[k] > hi[k])
                return false;
            continue;
        }
        double ta = (lo[k] - origin[k]) / dir[k];
        double tb = (hi[k] - origin[k]) / dir[k];
        if (ta > tb)
            std::swap(ta, tb);
        // Keeps the part of t that lies within both pairs of sides. From (0,0) along (10,0), a box
        // with x from 4 to 6 and y from -1 to 1 leaves t in [0.4, 0.6].
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Even-odd containment in a set of loops.
bool insideLoops(const std::vector<Point2dArray>& loops, const Point2d& p)
{
    bool in = false;
    for (const Point2dArray& loop : loops)
        in = in != polygonmath::isInside(p, loop);
    return in;
}

Extents2d boxOf(const Point2d& c1, const Point2d& c2)
{
    // The corners may come in any order, so a window dragged from right to left works too.
    return Extents2d(Point2d(std::min(c1.x, c2.x), std::min(c1.y, c2.y)),
                     Point2d(std::max(c1.x, c2.x), std::max(c1.y, c2.y)));
}

} // namespace

GiHitTester::GiHitTester(Mode mode, const Point2d& corner1, const Point2d& corner2, const Matrix3d& worldToView)
    : mode_(mode), box_(boxOf(corner1, corner2)), worldToView_(worldToView)
{
}

bool GiHitTester::test(const GiDrawable* drawable)
{
    // Puts back the flags and the abort state of an earlier run, so one tester can serve several
    // drawables.
    any_ = false;
    allInside_ = true;
    touched_ = false;
    resetAbort();
    draw(const_cast<GiDrawable*>(drawable));
    // any_ is needed because allInside_ starts as true: a drawable that emits nothing must not
    // count as inside the window.
    return mode_ == Mode::window ? any_ && allInside_ : touched_;
}

bool GiHitTester::hitsPoint(const GiDrawable* drawable, const Point3d& point, double aperture,
                            const Matrix3d& worldToView)
{
    const Point3d p = worldToView * point;
    // The aperture is half the side of the pick box, in view units, and its sign is ignored.
    const double a = std::fabs(aperture);
    GiHitTester tester(Mode::crossing, Point2d(p.x - a, p.y - a), Point2d(p.x + a, p.y + a), worldToView);
    return tester.test(drawable);
}

bool GiHitTester::insideWindow(const GiDrawable* drawable, const Point2d& corner1, const Point2d& corner2,
                               const Matrix3d& worldToView)
{
    GiHitTester tester(Mode::window, corner1, corner2, worldToView);
    return tester.test(drawable);
}

bool GiHitTester::crossesWindow(const GiDrawable* drawable, const Point2d& corner1, const Point2d& corner2,
                                const Matrix3d& worldToView)
{
    GiHitTester tester(Mode::crossing, corner1, corner2, worldToView);
    return tester.test(drawable);
}

Point2d GiHitTester::toView(const Point3d& p) const { return (worldToView_ * p).convert2d(); }

bool GiHitTester::pointInside(const Point2d& p) const { return box_.contains(p); }

bool GiHitTester::segmentTouches(const Point2d& a, const Point2d& b) const
{
    return clipLine(a, b - a, 0.0, 1.0, box_);
}

bool GiHitTester::areaTouches(const std::vector<Point2dArray>& loops) const
{
    for (const Point2dArray& loop : loops) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            if (segmentTouches(loop[i], loop[(i + 1) % loop.size()]))
                return true;
        }
    }
    // With no edge meeting the box, the box lies entirely in the area or entirely out of it, so a
    // single corner decides.
    return insideLoops(loops, box_.minPoint());
}

bool GiHitTester::record(bool inside, bool touches)
{
    any_ = true;
    allInside_ = allInside_ && inside;
    touched_ = touched_ || touches;
    // One primitive outside settles a window test, and one touch settles a crossing test; nothing
    // drawn later could change either.
    if ((mode_ == Mode::window && !inside) || (mode_ == Mode::crossing && touches))
        abortDrawing();
    return regenAbort();
}

bool GiHitTester::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    Point2dArray pts;
    pts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        pts.push_back(toView(points[i]));
    const bool inside = std::all_of(pts.begin(), pts.end(), [&](const Point2d& p) { return pointInside(p); });
    bool touches = inside || (count == 1 && pointInside(pts[0]));
    const std::size_t segments = closed ? count : count - 1;
    // The segments are examined only in crossing mode, since a window test does not read touched_,
    // and only until one touches.
    for (std::size_t i = 0; i < segments && !touches && mode_ == Mode::crossing; ++i)
        touches = segmentTouches(pts[i], pts[(i + 1) % count]);
    return record(inside, touches);
}

bool GiHitTester::onArc(const GiArcPrimitive& arc)
{
    const GiArcPrimitive seen = arc.transformedBy(worldToView_);
    // These bounds are exact, so when both corners lie in the box the whole arc does.
    const Extents3d b = seen.bounds();
    const bool inside = pointInside(b.minPoint().convert2d()) && pointInside(b.maxPoint().convert2d());
    bool touches = inside;
    if (!touches && mode_ == Mode::crossing) {
        // For crossing, the projected arc is tested as chords of at most one degree.
        const Point3dArray pts = seen.samples(kPi / 180.0);
        for (std::size_t i = 0; i + 1 < pts.size() && !touches; ++i)
            touches = segmentTouches(pts[i].convert2d(), pts[i + 1].convert2d());
    }
    return record(inside, touches);
}

bool GiHitTester::onFill(const std::vector<Point3dArray>& loops)
{
    std::vector<Point2dArray> seen;
    bool inside = true;
    for (const Point3dArray& loop : loops) {
        Point2dArray pts;
        for (const Point3d& p : loop) {
            pts.push_back(toView(p));
            inside = inside && pointInside(pts.back());
        }
        seen.push_back(std::move(pts));
    }
    // Filled areas also count as touched when the box lies within them without meeting an edge.
    return record(inside, inside || (mode_ == Mode::crossing && areaTouches(seen)));
}

bool GiHitTester::onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout& layout,
                         const GiTextFrame& frame)
{
    Point2d mn, mx;
    layout.inkBox(mn, mx);
    Point3dArray corners;
    for (const Point2d& c : {mn, Point2d(mx.x, mn.y), mx, Point2d(mn.x, mx.y)})
        corners.push_back(frame.toWorld(c.x, c.y));
    // The ink box is treated as a filled quadrilateral, so a pick between two letters still hits
    // the text.
    return onFill({corners});
}

bool GiHitTester::onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays)
{
    const Point2d p = toView(base);
    const Vector2d d = (worldToView_ * direction).convert2d();
    const double inf = std::numeric_limits<double>::infinity();
    // A ray starts at t = 0, and a line runs both ways without end. When the direction vanishes in
    // the view, the line is seen end-on and is tested as a point.
    const bool touches = d.length() >= kNoDirection ? clipLine(p, d, bothWays ? -inf : 0.0, inf, box_)
                                                     : pointInside(p);
    // An infinite line cannot fit inside a window, so inside is always false and a window test
    // ends here.
    return record(false, touches);
}

} // namespace cad
