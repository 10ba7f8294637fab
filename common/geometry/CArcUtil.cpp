/*
 * Reverses arcs and tells whether a point lies on the left of one. The side test needs a centre:
 * one overload is given it, the other has GetCenterPt derive it from the chord and a signed
 * radius. Outside the circle both fall back on the side of the chord.
 */
#include "common/geometry/CArcUtil.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Arc.h"
#include "host/geometry/CircArc2d.h"

#include <cmath>

using cad::Point2d;

CArcUtil::~CArcUtil() = default;

void CArcUtil::Reverse(cad::Arc* arc)
{
    const double pi = CMathUtil::PI();
    const double start = arc->startAngle();
    const double end = arc->endAngle();
    arc->setNormal(-arc->normal());
    // With the normal turned round, the arc's own x axis flips too, so an angle t becomes pi - t
    // and the ends swap roles: 0 to 90 degrees becomes 90 to 180.
    arc->setStartAngle(pi - end);
    arc->setEndAngle(pi - start);
}

bool CArcUtil::PtInLeftOfArc(const Point2d& centre, const Point2d& start, const Point2d& end, const Point2d& pt)
{
    const double radius = centre.distanceTo(start);
    if (centre.distanceTo(pt) > radius)
        return CLineUtil::PtInLeftOfLine(start, end, pt, 1e-7) >= 0;
    return true;
}

bool CArcUtil::PtInLeftOfArc(const Point2d& start, const Point2d& end, double radius, const Point2d& pt)
{
    Point2d centre;
    GetCenterPt(start, end, radius, centre);
    const double d = centre.distanceTo(pt);
    if (radius > 0)
        return d > radius ? CLineUtil::PtInLeftOfLine(start, end, pt, 1e-7) >= 0 : true;
    // For a negative radius the inside of the circle is the right side: a point 3 from the centre
    // gives false for radius -5, but true for radius 5.
    return d >= -radius ? CLineUtil::PtInLeftOfLine(start, end, pt, 1e-7) >= 0 : false;
}

bool CArcUtil::GetCenterPt(const Point2d& start, const Point2d& end, double radius, Point2d& centre)
{
    const double r = std::abs(radius);
    int count = 0;
    Point2d q0;
    Point2d q1;
    // The centre is one radius from both ends, so it is where equal circles about them cross. For
    // (0,0) to (6,0) these are (3,4) and (3,-4); radius 5 takes the first, -5 the second.
    cad::CircArc2d(start, r).intersectWith(cad::CircArc2d(end, r), count, q0, q1);
    if (count == 0) {
        centre = CGePointUtil::GetMiddlePoint(start, end);
        return true;
    }
    if (count == 1) {
        centre = q0;
        return true;
    }
    const bool q0Left = CLineUtil::PtInLeftOfLine(start, end, q0, 1e-7) >= 0;
    centre = (radius > 0) == q0Left ? q0 : q1;
    return true;
}
