/*
 * Represents a space segment as its start and the unnormalized vector to its end; the inherited
 * parameter operations then work on the range 0 to 1.
 */
#pragma once

#include "host/geometry/LinearEnt3d.h"

namespace cad {

// A segment from start (parameter 0) to end (parameter 1).
class CAD_API LineSeg3d : public LinearEnt3d {
public:
    LineSeg3d() : LineSeg3d(Point3d::kOrigin, Point3d(1, 0, 0)) {}
    LineSeg3d(const Point3d& start, const Point3d& end);
    LineSeg3d(const Point3d& start, const Vector3d& toEnd) : LineSeg3d(start, start + toEnd) {}

    LineSeg3d& set(const Point3d& start, const Point3d& end) { return *this = LineSeg3d(start, end); }
    const Point3d& startPoint() const { return origin_; }
    Point3d endPoint() const { return origin_ + dir_; }
    Point3d midPoint() const { return evalPoint(0.5); }
    double length() const { return dir_.length(); }
    // The start is passed by reference to origin_, which stays intact until the finished new
    // segment is assigned.
    LineSeg3d& reverse() { return set(endPoint(), startPoint()); }
};

} // namespace cad
