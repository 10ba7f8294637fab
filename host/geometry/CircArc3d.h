#pragma once

#include "host/geometry/CircArc2d.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Plane.h"

namespace cad {

class LinearEnt3d;

// A circular arc (or full circle) in space: centre + radius * (cos(a) * refVec
// + sin(a) * normal x refVec), the angle a (the curve parameter) running from
// startAngle to endAngle, counterclockwise about the unit normal. refVec is a
// unit vector in the arc's plane. 0 < endAngle - startAngle <= 2*pi. Radius 0
// is degenerate: the arc is its centre and meets nothing.
class CAD_API CircArc3d {
public:
    CircArc3d() = default; // the unit circle about the origin in the XY plane
    // A full circle whose refVec is the arbitrary axis of the normal, as drawing
    // entities measure their angles.
    CircArc3d(const Point3d& center, const Vector3d& normal, double radius);
    CircArc3d(const Point3d& center, const Vector3d& normal, const Vector3d& refVec, double radius,
              double startAngle, double endAngle);
    CircArc3d(const Point3d& startPoint, const Point3d& point, const Point3d& endPoint);
    CircArc3d(const Point3d& startPoint, const Point3d& endPoint, double bulge, const Vector3d& normal);

    CircArc3d& set(const Point3d& center, const Vector3d& normal, double radius);
    // refVec is projected into the plane; without a usable one the arbitrary axis is taken.
    CircArc3d& set(const Point3d& center, const Vector3d& normal, const Vector3d& refVec, double radius,
                   double startAngle, double endAngle);
    // Through three points, counterclockwise about the normal they define
    // (refVec towards the start, startAngle 0). False, leaving a degenerate
    // arc at startPoint, for collinear or coincident points.
    bool set(const Point3d& startPoint, const Point3d& point, const Point3d& endPoint);
    // The arc from start to end in the plane with this normal whose bulge is
    // tan(sweep / 4), positive counterclockwise about the normal. A negative
    // bulge yields the arc about the opposite normal (refVec towards the
    // start, startAngle 0, endAngle the sweep), as polyline segments do.
    bool set(const Point3d& startPoint, const Point3d& endPoint, double bulge, const Vector3d& normal);
    CircArc3d& setRadius(double radius);
    CircArc3d& setCenter(const Point3d& center);
    CircArc3d& setAngles(double startAngle, double endAngle);

    const Point3d& center() const { return center_; }
    double radius() const { return radius_; }
    const Vector3d& normal() const { return normal_; }
    const Vector3d& refVec() const { return refVec_; }
    double startAng() const { return startAngle_; }
    double endAng() const { return endAngle_; }
    double sweep() const { return endAngle_ - startAngle_; }
    bool isClosed() const;
    bool isDegenerate() const { return radius_ <= kNoDirection; }
    Plane plane() const { return Plane(center_, refVec_, normal_.crossProduct(refVec_)); }
    // Start and end angle measured from the normal's arbitrary axis (the
    // angles a drawing arc entity stores): start in [0, 2*pi), end = start + sweep.
    void getOcsAngles(double& startAngle, double& endAngle) const;

    Point3d startPoint() const { return evalPoint(startAngle_); }
    Point3d endPoint() const { return evalPoint(endAngle_); }
    Point3d midPoint() const { return evalPoint((startAngle_ + endAngle_) / 2); }
    Point3d evalPoint(double param) const;
    Vector3d tangent(double param) const;
    // Angle of p's projection on the arc's plane (see CircArc2d::paramOf).
    double paramOf(const Point3d& p) const;
    double length() const { return radius_ * sweep(); }

    bool isOn(const Point3d& p, const Tol& tol = Tol::global()) const;
    Point3d closestPointTo(const Point3d& p) const;
    double distanceTo(const Point3d& p) const;
    Extents3d boundBlock() const;
    CircArc3d circle() const { return CircArc3d(center_, normal_, refVec_, radius_, 0.0, kTwoPi); }
    // This arc in the coordinates of its plane: centre at the origin, refVec +X.
    CircArc2d flat() const { return CircArc2d(Point2d(), radius_, startAngle_, endAngle_); }
    // A point or vector in, and out of, those plane coordinates.
    Point2d toLocal(const Point3d& p) const;
    Vector2d toLocal(const Vector3d& v) const;
    Point3d toWorld(const Point2d& p) const;

    // Intersections of the bounded pieces; 0, 1 or 2 points.
    bool intersectWith(const LinearEnt3d& line, int& count, Point3d& p1, Point3d& p2,
                       const Tol& tol = Tol::global()) const;
    bool intersectWith(const CircArc3d& arc, int& count, Point3d& p1, Point3d& p2,
                       const Tol& tol = Tol::global()) const;
    // The full circle with the unbounded line / the other full circle.
    bool intersectExtendedWith(const LinearEnt3d& line, int& count, Point3d& p1, Point3d& p2,
                               const Tol& tol = Tol::global()) const;
    bool intersectExtendedWith(const CircArc3d& arc, int& count, Point3d& p1, Point3d& p2,
                               const Tol& tol = Tol::global()) const;

    CircArc3d& reverse();
    // A non-uniform scaling keeps a circle of the mean radius.
    CircArc3d& transformBy(const Matrix3d& m);

private:
    Point3d center_;
    Vector3d normal_ = Vector3d::kZAxis;
    Vector3d refVec_ = Vector3d::kXAxis;
    double radius_ = 1.0;
    double startAngle_ = 0.0;
    double endAngle_ = kTwoPi;

    Vector3d perp() const { return normal_.crossProduct(refVec_); }
    // Another arc of this plane in its coordinates.
    CircArc2d flatten(const CircArc3d& arc) const;
    bool mapBack(int n, const Point2d& a, const Point2d& b, int& count, Point3d& p1, Point3d& p2) const;
};

} // namespace cad
