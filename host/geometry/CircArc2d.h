#pragma once

#include "host/geometry/Extents2d.h"

namespace cad {

class LinearEnt2d;

// A circular arc (or full circle) of the plane. Points are
// centre + radius * (refVec turned by the angle), the angle running from
// startAngle to endAngle counterclockwise, or clockwise when isClockWise().
// The curve parameter is that angle. 0 < endAngle - startAngle <= 2*pi; equal
// angles make a full circle. An arc of radius 0 is degenerate: it is its
// centre, has no length and meets nothing.
class CAD_API CircArc2d {
public:
    CircArc2d() = default; // the unit circle about the origin
    CircArc2d(const Point2d& center, double radius);
    CircArc2d(const Point2d& center, double radius, double startAngle, double endAngle,
              const Vector2d& refVec = Vector2d::kXAxis, bool isClockWise = false);
    // Through three points, from start via point to end (see set).
    CircArc2d(const Point2d& startPoint, const Point2d& point, const Point2d& endPoint);
    // From start to end with a bulge (see set).
    CircArc2d(const Point2d& startPoint, const Point2d& endPoint, double value, bool isBulge = true);

    CircArc2d& set(const Point2d& center, double radius);
    CircArc2d& set(const Point2d& center, double radius, double startAngle, double endAngle,
                   const Vector2d& refVec = Vector2d::kXAxis, bool isClockWise = false);
    // The arc from start through point to end; false, leaving a degenerate
    // arc at startPoint, when the points are collinear or coincide.
    bool set(const Point2d& startPoint, const Point2d& point, const Point2d& endPoint);
    // isBulge: value is the bulge tan(sweep / 4), positive counterclockwise
    // (1 = half circle). Otherwise value is a radius and the arc is the
    // shorter counterclockwise one from start to end (its sign is ignored; a
    // chord longer than the diameter gives the half circle on the chord).
    // False, leaving a degenerate arc, for coincident points or a 0 value.
    bool set(const Point2d& startPoint, const Point2d& endPoint, double value, bool isBulge = true);
    CircArc2d& setRadius(double radius);
    CircArc2d& setCenter(const Point2d& center);
    CircArc2d& setAngles(double startAngle, double endAngle);
    CircArc2d& setRefVec(const Vector2d& refVec);

    const Point2d& center() const { return center_; }
    double radius() const { return radius_; }
    double startAng() const { return startAngle_; }
    double endAng() const { return endAngle_; }
    const Vector2d& refVec() const { return refVec_; }
    bool isClockWise() const { return clockwise_; }
    bool isDegenerate() const { return radius_ <= kNoDirection; }
    bool isClosed() const;
    double sweep() const { return endAngle_ - startAngle_; }
    // tan(sweep / 4), negative for a clockwise arc.
    double bulge() const;
    // The same points as a counterclockwise arc measured from +X: start in
    // [0, 2*pi), end = start + sweep.
    void getCcwAngles(double& startAngle, double& endAngle) const;

    Point2d startPoint() const { return evalPoint(startAngle_); }
    Point2d endPoint() const { return evalPoint(endAngle_); }
    Point2d midPoint() const { return evalPoint((startAngle_ + endAngle_) / 2); }
    Point2d evalPoint(double param) const;
    // Unit tangent in the direction of travel.
    Vector2d tangent(double param) const;
    // The angle of p seen from the centre, in [startAngle, startAngle + 2*pi),
    // moved below startAngle when p lies nearer the start than the end.
    double paramOf(const Point2d& p) const;
    double length() const { return radius_ * sweep(); }
    // Arc length between two parameters, and the parameter a length further on.
    double length(double fromParam, double toParam) const;
    double paramAtLength(double fromParam, double length) const;

    bool isOn(const Point2d& p, const Tol& tol = Tol::global()) const;
    // Within the arc's angular range (any distance from the centre).
    bool isInsideSweep(const Point2d& p, const Tol& tol = Tol::global()) const;
    Point2d closestPointTo(const Point2d& p) const;
    double distanceTo(const Point2d& p) const;
    Extents2d boundBlock() const;
    // The full circle of this arc.
    CircArc2d circle() const { return CircArc2d(center_, radius_, 0.0, kTwoPi, refVec_, clockwise_); }

    // Intersections of the bounded pieces (the arc and the line as they are):
    // count 0, 1 (tangent) or 2. Coincident circles give 0.
    bool intersectWith(const LinearEnt2d& line, int& count, Point2d& p1, Point2d& p2,
                       const Tol& tol = Tol::global()) const;
    bool intersectWith(const CircArc2d& arc, int& count, Point2d& p1, Point2d& p2,
                       const Tol& tol = Tol::global()) const;
    // Intersections of the full circle with the unbounded line / other full circle.
    bool intersectExtendedWith(const LinearEnt2d& line, int& count, Point2d& p1, Point2d& p2,
                               const Tol& tol = Tol::global()) const;
    bool intersectExtendedWith(const CircArc2d& arc, int& count, Point2d& p1, Point2d& p2,
                               const Tol& tol = Tol::global()) const;

    CircArc2d& reverse();
    // A mirror reverses the sense; a non-uniform scaling keeps a circle of the
    // mean radius (sqrt of the area factor).
    CircArc2d& transformBy(const Matrix2d& m);

private:
    Point2d center_;
    double radius_ = 1.0;
    double startAngle_ = 0.0;
    double endAngle_ = kTwoPi;
    Vector2d refVec_ = Vector2d::kXAxis;
    bool clockwise_ = false;

    Vector2d radial(double angle) const;
};

} // namespace cad
