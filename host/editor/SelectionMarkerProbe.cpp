/*
 * Finds which marker belongs to the first primitive that meets a square pick box. It lets the
 * crossing hit test judge each primitive and passes the answer through one recorder, which leaves
 * the test's outcome unchanged.
 */
#include "host/editor/SelectionMarkerProbe.h"

namespace cad {

namespace {

// The offset is added after the change to view coordinates. A view point (10,5) with aperture 2
// gives corners (8,3) and (12,7).
Point2d corner(const Point3d& worldPoint, const Matrix3d& worldToView, double offset)
{
    const Point3d p = worldToView * worldPoint;
    return {p.x + offset, p.y + offset};
}

} // namespace

SelectionMarkerProbe::SelectionMarkerProbe(const Point3d& worldPoint, double aperture, const Matrix3d& worldToView)
    : GiHitTester(Mode::crossing, corner(worldPoint, worldToView, -aperture), corner(worldPoint, worldToView, aperture),
                  worldToView)
{
}

std::optional<std::int64_t> SelectionMarkerProbe::markerOf(const GiDrawable* drawable)
{
    // Cleared first, so the probe can be used for several drawables.
    marker_.reset();
    test(drawable);
    return marker_;
}

// The first hit wins, and a stored 0 counts as one because marker_ is an optional. Negative
// markers are reported as 0.
bool SelectionMarkerProbe::note(bool stop)
{
    // The tester stops at the first primitive that touches the box.
    if (stop && !marker_)
        marker_ = selectionMarker() < 0 ? 0 : selectionMarker();
    return stop;
}

bool SelectionMarkerProbe::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    return note(GiHitTester::onPolyline(points, count, closed));
}

bool SelectionMarkerProbe::onArc(const GiArcPrimitive& arc) { return note(GiHitTester::onArc(arc)); }

bool SelectionMarkerProbe::onFill(const std::vector<Point3dArray>& loops) { return note(GiHitTester::onFill(loops)); }

bool SelectionMarkerProbe::onText(const std::wstring& message, bool raw, const GiTextStyle& style,
                                  const GiTextLayout& layout, const GiTextFrame& frame)
{
    return note(GiHitTester::onText(message, raw, style, layout, frame));
}

} // namespace cad
