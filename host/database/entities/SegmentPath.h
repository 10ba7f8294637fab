#pragma once

#include "host/base/Status.h"
#include "host/database/entities/GeomPiece.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/LineSeg3d.h"

#include <vector>

namespace cad {

class PlanePath;

// A chain of straight and circular segments in world coordinates with the
// curve protocol of polylines: vertex i at parameter i, the parameter
// running with the length along straight segments and with the angle along
// arcs. Built for each query from a polyline's vertices.
class SegmentPath {
public:
    // A plane path lifted into the plane with this normal and elevation.
    SegmentPath(const PlanePath& path, const Vector3d& normal, double elevation);
    // Straight segments through space points.
    SegmentPath(const Point3dArray& points, bool closed);

    int numSegments() const { return static_cast<int>(segments_.size()); }
    bool isEmpty() const { return vertices_.empty(); }
    bool isClosed() const { return closed_; }
    double endParam() const { return numSegments(); }
    double length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }

    Status pointAtParam(double param, Point3d& point) const;
    Status paramAtPoint(const Point3d& point, double& param) const;
    Status distAtParam(double param, double& dist) const;
    Status paramAtDist(double dist, double& param) const;
    Status firstDeriv(double param, Vector3d& deriv) const;
    Status secondDeriv(double param, Vector3d& deriv) const;
    // The closest point; extend prolongs an open path's first and last
    // segments beyond its ends.
    Status closestPoint(const Point3d& given, bool extend, Point3d& closest) const;
    // One piece per segment; extended as closestPoint extends.
    void pieces(GeomPieceArray& out, bool extended) const;
    Extents3d extents() const;

private:
    struct Segment {
        bool isArc = false;
        LineSeg3d line;
        CircArc3d arc; // angles 0 .. sweep
        double length() const { return isArc ? arc.length() : line.length(); }
    };

    Status locate(double param, int& seg, double& fraction) const;
    // Calls eval(segment index, fraction) where the parameter falls, or
    // returns why it falls nowhere.
    template <class Eval>
    Status atParam(double param, Eval eval) const;
    Point3d pointOn(const Segment& s, double fraction) const;
    // Fraction of the segment's point nearest to p; unbounded sides allowed
    // below 0 and above 1.
    double nearestFraction(const Segment& s, const Point3d& p, bool below, bool above) const;
    void finish();

    std::vector<Point3d> vertices_;
    std::vector<Segment> segments_;
    DoubleArray cumulative_; // length before each segment, then the total
    bool closed_ = false;
};

} // namespace cad
