/*
 * Implements a plane arc as a centre, a radius, a reference direction and a range of angles that
 * grow in the direction of travel. The setters reduce three points, a bulge or a radius to that
 * form. radial() turns an angle into a direction according to the clockwise flag, and points,
 * tangents and bounds are built on it. Intersections are found on full circles and unbounded
 * lines, then filtered by isInsideSweep, which relies on paramOf.
 */
#include "host/geometry/CircArc2d.h"

#include "host/geometry/CurveMath.h"
#include "host/geometry/LinearEnt2d.h"
#include "host/geometry/Matrix2d.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Keeps the points that pass a filter, in order, as the (count, p1, p2) result.
template <typename Keep>
bool keepPoints(int n, const Point2d (&in)[2], Keep keep, int& count, Point2d& p1, Point2d& p2)
{
    // The first kept point lands in p1 even when it was in[1]; an output that gets no point is
    // left as it was.
    Point2d* out[2] = {&p1, &p2};
    count = 0;
    for (int i = 0; i < n; ++i)
        if (keep(in[i]))
            *out[count++] = in[i];
    return count > 0;
}

} // namespace

CircArc2d::CircArc2d(const Point2d& center, double radius) { set(center, radius); }

CircArc2d::CircArc2d(const Point2d& center, double radius, double startAngle, double endAngle,
                     const Vector2d& refVec, bool isClockWise)
{
    set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

CircArc2d::CircArc2d(const Point2d& startPoint, const Point2d& point, const Point2d& endPoint)
{
    set(startPoint, point, endPoint);
}

CircArc2d::CircArc2d(const Point2d& startPoint, const Point2d& endPoint, double value, bool isBulge)
{
    set(startPoint, endPoint, value, isBulge);
}

CircArc2d& CircArc2d::set(const Point2d& center, double radius)
{
    return set(center, radius, 0.0, kTwoPi);
}

CircArc2d& CircArc2d::set(const Point2d& center, double radius, double startAngle, double endAngle,
                          const Vector2d& refVec, bool isClockWise)
{
    center_ = center;
    radius_ = std::fabs(radius);
    // setRefVec ignores a vector too short to have a direction, so X is put in place first as the
    // fallback.
    refVec_ = Vector2d::kXAxis;
    setRefVec(refVec);
    clockwise_ = isClockWise;
    return setAngles(startAngle, endAngle);
}

bool CircArc2d::set(const Point2d& startPoint, const Point2d& point, const Point2d& endPoint)
{
    const Vector2d ab = point - startPoint, ac = endPoint - startPoint;
    const double cross = ab.crossProduct(ac);
    if (std::fabs(cross) <= 1e-12 * ab.length() * ac.length() || ab.length() <= kNoDirection ||
        ac.length() <= kNoDirection || (endPoint - point).length() <= kNoDirection) {
        set(startPoint, 0.0);
        return false;
    }
    const double d = 2.0 * cross;
    // Circumcentre relative to startPoint. For (1,0), (0,1), (-1,0): cross is 2, d is 4 and the
    // offset is (-1,0), giving the origin.
    const Point2d c = startPoint + Vector2d((ab.lengthSqrd() * ac.y - ac.lengthSqrd() * ab.y) / d,
                                            (ac.lengthSqrd() * ab.x - ab.lengthSqrd() * ac.x) / d);
    const Vector2d from = startPoint - c, to = endPoint - c;
    const bool cw = cross < 0.0;
    // Measured in the direction of travel; normalizeAngle lifts a negative result, so an arc
    // beyond a half circle comes out with its full sweep.
    const double turn = std::atan2(from.crossProduct(to), from.dotProduct(to)) * (cw ? -1.0 : 1.0);
    set(c, from.length(), 0.0, curvemath::normalizeAngle(turn), from, cw);
    return true;
}

bool CircArc2d::set(const Point2d& startPoint, const Point2d& endPoint, double value, bool isBulge)
{
    const Vector2d chord = endPoint - startPoint;
    const double c = chord.length();
    if (c <= kNoDirection || value == 0.0 || !std::isfinite(value)) {
        set(startPoint, 0.0);
        return false;
    }
    // A chord c in radius r spans 2 asin(c / 2r), and the bulge is the tangent of a quarter of
    // that. Chord 2 with radius 2 gives sweep pi/3 and a bulge of about 0.268.
    if (!isBulge)
        return set(startPoint, endPoint, std::tan(std::asin(std::min(1.0, c / (2.0 * std::fabs(value)))) / 2.0));
    const double b = value;
    const Vector2d left = chord.perpVector() / c;
    const Point2d mid = startPoint + chord * 0.5;
    // The offset is signed: the centre lies left of the chord for b between 0 and 1, on it for b =
    // 1 and right of it beyond. Chord 4 with b = 0.5 gives offset 1.5 and radius 2.5.
    const Point2d centre = mid + left * (c * (1.0 - b * b) / (4.0 * b));
    set(centre, c * (1.0 + b * b) / (4.0 * std::fabs(b)), 0.0, 4.0 * std::atan(std::fabs(b)), startPoint - centre,
        b < 0.0);
    return true;
}

CircArc2d& CircArc2d::setRadius(double radius)
{
    radius_ = std::fabs(radius);
    return *this;
}

CircArc2d& CircArc2d::setCenter(const Point2d& center)
{
    center_ = center;
    return *this;
}

CircArc2d& CircArc2d::setAngles(double startAngle, double endAngle)
{
    startAngle_ = std::isfinite(startAngle) ? startAngle : 0.0;
    // The stored end may differ from the argument by whole turns: 3*pi/2 to pi/2 is kept as 3*pi/2
    // to 5*pi/2.
    endAngle_ = startAngle_ + curvemath::sweepOf(startAngle_, endAngle);
    return *this;
}

CircArc2d& CircArc2d::setRefVec(const Vector2d& refVec)
{
    if (refVec.length() > kNoDirection)
        refVec_ = refVec / refVec.length();
    return *this;
}

bool CircArc2d::isClosed() const { return sweep() >= kTwoPi - 1e-12; }

double CircArc2d::bulge() const { return std::tan(sweep() / 4.0) * (clockwise_ ? -1.0 : 1.0); }

void CircArc2d::getCcwAngles(double& startAngle, double& endAngle) const
{
    // A clockwise arc run backwards is counterclockwise, so its end becomes the start. Clockwise
    // from 0 to pi/2 about +X gives 3*pi/2 to 2*pi.
    const double from = clockwise_ ? endAngle_ : startAngle_;
    startAngle = curvemath::normalizeAngle(radial(from).angle());
    endAngle = startAngle + sweep();
}

Vector2d CircArc2d::radial(double angle) const
{
    Vector2d v = refVec_;
    return v.rotateBy(clockwise_ ? -angle : angle);
}

Point2d CircArc2d::evalPoint(double param) const { return center_ + radial(param) * radius_; }

Vector2d CircArc2d::tangent(double param) const
{
    const Vector2d r = radial(param);
    return clockwise_ ? -r.perpVector() : r.perpVector();
}

double CircArc2d::paramOf(const Point2d& p) const
{
    const Vector2d v = p - center_;
    const double raw = std::atan2(refVec_.crossProduct(v), refVec_.dotProduct(v)) * (clockwise_ ? -1.0 : 1.0);
    // First the value in the turn after startAngle_, then the nearer side of the gap. On an arc
    // from 0 to 90 degrees, a point at 350 is 260 past the end but 10 before the start, so it
    // gives -10. The slack in isInsideSweep needs this.
    const double a = startAngle_ + curvemath::normalizeAngle(raw - startAngle_);
    if (a > endAngle_ && a - endAngle_ > startAngle_ + kTwoPi - a)
        return a - kTwoPi;
    return a;
}

double CircArc2d::length(double fromParam, double toParam) const { return radius_ * std::fabs(toParam - fromParam); }

double CircArc2d::paramAtLength(double fromParam, double length) const
{
    return isDegenerate() ? fromParam : fromParam + length / radius_;
}

bool CircArc2d::isInsideSweep(const Point2d& p, const Tol& tol) const
{
    if (isClosed())
        return true;
    const double slack = isDegenerate() ? 0.0 : tol.equalPoint() / radius_;
    const double a = paramOf(p);
    return a >= startAngle_ - slack && a <= endAngle_ + slack;
}

bool CircArc2d::isOn(const Point2d& p, const Tol& tol) const
{
    return std::fabs(center_.distanceTo(p) - radius_) <= tol.equalPoint() && isInsideSweep(p, tol);
}

Point2d CircArc2d::closestPointTo(const Point2d& p) const
{
    const Vector2d v = p - center_;
    if (isDegenerate() || v.length() <= kNoDirection)
        return startPoint();
    // Zero tolerance, so that a point just past an end gets the end itself and not a point beyond
    // the arc.
    if (isInsideSweep(p, Tol(0.0, 0.0)))
        return center_ + v / v.length() * radius_;
    const Point2d s = startPoint(), e = endPoint();
    return s.distanceTo(p) <= e.distanceTo(p) ? s : e;
}

double CircArc2d::distanceTo(const Point2d& p) const { return closestPointTo(p).distanceTo(p); }

Extents2d CircArc2d::boundBlock() const
{
    Extents2d box;
    const Vector2d u = radial(0.0) * radius_;
    // A quarter turn from u in the direction of travel, so that centre + u cos + v sin traces the
    // arc for the stored angles.
    const Vector2d v = (clockwise_ ? -u.perpVector() : u.perpVector());
    const Extents3d e =
        curvemath::trigExtents(Point3d(center_), Vector3d(u.x, u.y, 0), Vector3d(v.x, v.y, 0), startAngle_, endAngle_);
    box.set(e.minPoint().convert2d(), e.maxPoint().convert2d());
    return box;
}

bool CircArc2d::intersectExtendedWith(const LinearEnt2d& line, int& count, Point2d& p1, Point2d& p2,
                                      const Tol& tol) const
{
    count = 0;
    if (isDegenerate() || line.isDegenerate())
        return false;
    const Vector2d u = line.direction();
    const Point2d foot = line.pointOnLine() + u * (center_ - line.pointOnLine()).dotProduct(u);
    const double h = foot.distanceTo(center_);
    if (h > radius_ + tol.equalPoint())
        return false;
    // Within tolerance of touching, the foot is the one answer; h may exceed the radius here,
    // which would break the root below.
    if (h >= radius_ - tol.equalPoint()) {
        p1 = foot;
        count = 1;
        return true;
    }
    // Half the chord: radius 5 at distance 3 gives 4. p1 comes first along the line's direction.
    const double k = std::sqrt(radius_ * radius_ - h * h);
    p1 = foot - u * k;
    p2 = foot + u * k;
    count = 2;
    return true;
}

bool CircArc2d::intersectExtendedWith(const CircArc2d& arc, int& count, Point2d& p1, Point2d& p2,
                                      const Tol& tol) const
{
    count = 0;
    if (isDegenerate() || arc.isDegenerate())
        return false;
    const Vector2d w = arc.center_ - center_;
    const double d = w.length();
    const double r1 = radius_, r2 = arc.radius_, t = tol.equalPoint();
    if (d <= t || d > r1 + r2 + t || d < std::fabs(r1 - r2) - t)
        return false; // concentric (coincident included), apart, or one inside the other
    const Vector2d u = w / d;
    // The touching point lies towards the other centre, except when this circle is the smaller one
    // inside: radii 1 and 3 at distance 2 touch on the far side, at -u.
    if (d >= r1 + r2 - t || d <= std::fabs(r1 - r2) + t) {
        // Tangent: outside each other, or one inside touching.
        p1 = center_ + u * (d >= r1 + r2 - t || r1 > r2 ? r1 : -r1);
        count = 1;
        return true;
    }
    // Distance along u to the common chord, then half that chord: radii 3 and 4 at distance 5 give
    // 1.8 and 2.4.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const Point2d base = center_ + u * a;
    p1 = base - u.perpVector() * h;
    p2 = base + u.perpVector() * h;
    count = 2;
    return true;
}

bool CircArc2d::intersectWith(const LinearEnt2d& line, int& count, Point2d& p1, Point2d& p2, const Tol& tol) const
{
    Point2d raw[2];
    int n = 0;
    intersectExtendedWith(line, n, raw[0], raw[1], tol);
    return keepPoints(
        n, raw,
        [&](const Point2d& p) { return isInsideSweep(p, tol) && line.isWithinBounds(line.paramOf(p), tol); }, count,
        p1, p2);
}

bool CircArc2d::intersectWith(const CircArc2d& arc, int& count, Point2d& p1, Point2d& p2, const Tol& tol) const
{
    Point2d raw[2];
    int n = 0;
    intersectExtendedWith(arc, n, raw[0], raw[1], tol);
    return keepPoints(
        n, raw, [&](const Point2d& p) { return isInsideSweep(p, tol) && arc.isInsideSweep(p, tol); }, count, p1, p2);
}

CircArc2d& CircArc2d::reverse()
{
    const double s = sweep();
    // Needs the old sense and end angle, so it precedes the changes below. The old parameter t
    // becomes the old end angle minus t.
    refVec_ = radial(endAngle_);
    clockwise_ = !clockwise_;
    startAngle_ = 0.0;
    endAngle_ = s;
    return *this;
}

CircArc2d& CircArc2d::transformBy(const Matrix2d& m)
{
    const double det = m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0];
    const Vector2d ref = m * refVec_;
    center_ = m * center_;
    radius_ *= std::sqrt(std::fabs(det));
    setRefVec(ref);
    if (det < 0.0)
        clockwise_ = !clockwise_;
    return *this;
}

} // namespace cad
