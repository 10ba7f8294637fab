/*
 * Represents a plane segment as an origin plus the whole vector to its end, so the length and end
 * point come straight from that vector.
 */
#pragma once

#include "host/geometry/LinearEnt2d.h"

namespace cad {

// A segment from start (parameter 0) to end (parameter 1).
class CAD_API LineSeg2d : public LinearEnt2d {
public:
    LineSeg2d() : LineSeg2d(Point2d::kOrigin, Point2d(1, 0)) {}
    LineSeg2d(const Point2d& start, const Point2d& end);
    LineSeg2d(const Point2d& start, const Vector2d& toEnd) : LineSeg2d(start, start + toEnd) {}

    LineSeg2d& set(const Point2d& start, const Point2d& end) { return *this = LineSeg2d(start, end); }
    const Point2d& startPoint() const { return origin_; }
    Point2d endPoint() const { return origin_ + dir_; }
    Point2d midPoint() const { return evalPoint(0.5); }
    double length() const { return dir_.length(); }
    // startPoint() refers to origin_, but set builds the new segment completely before assigning
    // it.
    LineSeg2d& reverse() { return set(endPoint(), startPoint()); }
};

} // namespace cad
