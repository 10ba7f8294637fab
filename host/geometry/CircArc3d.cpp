/*
 * Implements an arc in space as a centre, a unit normal, a unit reference direction in the plane
 * and a range of angles counterclockwise about the normal. Parameter, closest-point and coplanar
 * intersection queries go through toLocal() into a CircArc2d, and points come back through
 * toWorld(). toLocal() drops the height above the plane, so code that cares tests it separately.
 * The sense of travel is carried by the normal, which is flipped where an arc has to run the other
 * way.
 */
#include "host/geometry/CircArc3d.h"

#include "host/geometry/CurveMath.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/LinearEnt2d.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

CircArc3d::CircArc3d(const Point3d& center, const Vector3d& normal, double radius) { set(center, normal, radius); }

CircArc3d::CircArc3d(const Point3d& center, const Vector3d& normal, const Vector3d& refVec, double radius,
                     double startAngle, double endAngle)
{
    set(center, normal, refVec, radius, startAngle, endAngle);
}

CircArc3d::CircArc3d(const Point3d& startPoint, const Point3d& point, const Point3d& endPoint)
{
    set(startPoint, point, endPoint);
}

CircArc3d::CircArc3d(const Point3d& startPoint, const Point3d& endPoint, double bulge, const Vector3d& normal)
{
    set(startPoint, endPoint, bulge, normal);
}

CircArc3d& CircArc3d::set(const Point3d& center, const Vector3d& normal, double radius)
{
    const Vector3d n = normal.length() > kNoDirection ? normal / normal.length() : Vector3d::kZAxis;
    return set(center, n, n.perpVector(), radius, 0.0, kTwoPi);
}

CircArc3d& CircArc3d::set(const Point3d& center, const Vector3d& normal, const Vector3d& refVec, double radius,
                          double startAngle, double endAngle)
{
    center_ = center;
    normal_ = normal.length() > kNoDirection ? normal / normal.length() : Vector3d::kZAxis;
    // Removing the part along the normal keeps the axes at right angles; a refVec parallel to the
    // normal leaves nothing, and a direction made from the normal replaces it.
    const Vector3d inPlane = refVec - normal_ * refVec.dotProduct(normal_);
    refVec_ = inPlane.length() > kNoDirection ? inPlane / inPlane.length() : normal_.perpVector();
    radius_ = std::fabs(radius);
    return setAngles(startAngle, endAngle);
}

bool CircArc3d::set(const Point3d& startPoint, const Point3d& point, const Point3d& endPoint)
{
    // This normal makes the points run counterclockwise about it, which is why the flat arc's
    // sweep is used below without its sense. (1,0,0), (0,1,0), (-1,0,0) give +Z.
    const Vector3d n = (point - startPoint).crossProduct(endPoint - point);
    if (n.length() <= kNoDirection) {
        set(startPoint, Vector3d::kZAxis, 0.0);
        return false;
    }
    set(startPoint, n, 1.0); // a provisional frame in the points' plane
    CircArc2d arc;
    if (!arc.set(toLocal(startPoint), toLocal(point), toLocal(endPoint))) {
        set(startPoint, Vector3d::kZAxis, 0.0);
        return false;
    }
    // Must be mapped back before the next call replaces the frame that arc is expressed in.
    // Measured from startPoint - c, the arc then starts at angle 0.
    const Point3d c = toWorld(arc.center());
    set(c, normal_, startPoint - c, arc.radius(), 0.0, arc.sweep());
    return true;
}

bool CircArc3d::set(const Point3d& startPoint, const Point3d& endPoint, double bulge, const Vector3d& normal)
{
    set(startPoint, normal, 1.0);
    CircArc2d arc;
    // startPoint is the local origin here; an end point off the plane is projected onto it by
    // toLocal().
    if (!arc.set(toLocal(startPoint), toLocal(endPoint), bulge)) {
        set(startPoint, normal, 0.0);
        return false;
    }
    // A clockwise bulge becomes a counterclockwise arc about the opposite normal, so the stored
    // sweep stays positive.
    const Point3d c = toWorld(arc.center());
    set(c, bulge < 0.0 ? -normal_ : normal_, startPoint - c, arc.radius(), 0.0, arc.sweep());
    return true;
}

CircArc3d& CircArc3d::setRadius(double radius)
{
    radius_ = std::fabs(radius);
    return *this;
}

CircArc3d& CircArc3d::setCenter(const Point3d& center)
{
    center_ = center;
    return *this;
}

CircArc3d& CircArc3d::setAngles(double startAngle, double endAngle)
{
    startAngle_ = std::isfinite(startAngle) ? startAngle : 0.0;
    endAngle_ = startAngle_ + curvemath::sweepOf(startAngle_, endAngle);
    return *this;
}

bool CircArc3d::isClosed() const { return sweep() >= kTwoPi - 1e-12; }

void CircArc3d::getOcsAngles(double& startAngle, double& endAngle) const
{
    // Re-bases the angles from refVec_ to normal_.perpVector(), a direction that depends on the
    // normal alone, so arcs with equal normals can be compared.
    startAngle = curvemath::normalizeAngle(normal_.perpVector().angleTo(refVec_, normal_) + startAngle_);
    endAngle = startAngle + sweep();
}

Point2d CircArc3d::toLocal(const Point3d& p) const
{
    const Vector2d v = toLocal(p - center_);
    return {v.x, v.y};
}

Vector2d CircArc3d::toLocal(const Vector3d& v) const { return {v.dotProduct(refVec_), v.dotProduct(perp())}; }

Point3d CircArc3d::toWorld(const Point2d& p) const { return center_ + refVec_ * p.x + perp() * p.y; }

Point3d CircArc3d::evalPoint(double param) const
{
    return center_ + (refVec_ * std::cos(param) + perp() * std::sin(param)) * radius_;
}

Vector3d CircArc3d::tangent(double param) const { return perp() * std::cos(param) - refVec_ * std::sin(param); }

double CircArc3d::paramOf(const Point3d& p) const { return flat().paramOf(toLocal(p)); }

bool CircArc3d::isOn(const Point3d& p, const Tol& tol) const
{
    // The height is tested apart because toLocal() loses it.
    return std::fabs((p - center_).dotProduct(normal_)) <= tol.equalPoint() && flat().isOn(toLocal(p), tol);
}

// The height of p adds the same amount to the squared distance to every point of the arc, so
// dropping it does not change which one is nearest.
Point3d CircArc3d::closestPointTo(const Point3d& p) const { return toWorld(flat().closestPointTo(toLocal(p))); }

double CircArc3d::distanceTo(const Point3d& p) const { return closestPointTo(p).distanceTo(p); }

Extents3d CircArc3d::boundBlock() const
{
    return curvemath::trigExtents(center_, refVec_ * radius_, perp() * radius_, startAngle_, endAngle_);
}

CircArc2d CircArc3d::flatten(const CircArc3d& arc) const
{
    // Meant for parallel planes. An opposite normal makes the arc's angles run clockwise in this
    // frame, hence the last argument.
    return CircArc2d(toLocal(arc.center_), arc.radius_, arc.startAngle_, arc.endAngle_, toLocal(arc.refVec_),
                     arc.normal_.dotProduct(normal_) < 0.0);
}

bool CircArc3d::mapBack(int n, const Point2d& a, const Point2d& b, int& count, Point3d& p1, Point3d& p2) const
{
    count = n;
    if (n > 0)
        p1 = toWorld(a);
    if (n > 1)
        p2 = toWorld(b);
    return n > 0;
}

bool CircArc3d::intersectWith(const LinearEnt3d& line, int& count, Point3d& p1, Point3d& p2, const Tol& tol) const
{
    count = 0;
    if (isDegenerate() || line.isDegenerate())
        return false;
    if (line.direction().isPerpendicularTo(normal_, tol)) {
        if (std::fabs((line.pointOnLine() - center_).dotProduct(normal_)) > tol.equalPoint())
            return false;
        const LinearEnt2d flatLine(toLocal(line.pointOnLine()), toLocal(line.directionVector()), line.paramInterval());
        int n = 0;
        Point2d a, b;
        flat().intersectWith(flatLine, n, a, b, tol);
        return mapBack(n, a, b, count, p1, p2);
    }
    Point3d p;
    if (!line.intersectWith(plane(), p, tol) || !isOn(p, tol))
        return false;
    p1 = p;
    count = 1;
    return true;
}

bool CircArc3d::intersectWith(const CircArc3d& arc, int& count, Point3d& p1, Point3d& p2, const Tol& tol) const
{
    count = 0;
    if (isDegenerate() || arc.isDegenerate())
        return false;
    if (normal_.isParallelTo(arc.normal_, tol)) {
        if (std::fabs((arc.center_ - center_).dotProduct(normal_)) > tol.equalPoint())
            return false;
        int n = 0;
        Point2d a, b;
        flat().intersectWith(flatten(arc), n, a, b, tol);
        return mapBack(n, a, b, count, p1, p2);
    }
    // Non-coplanar: the circles can meet only on the line common to both planes.
    const double c = normal_.dotProduct(arc.normal_);
    const double d1 = center_.asVector().dotProduct(normal_), d2 = arc.center_.asVector().dotProduct(arc.normal_);
    // Solved as a combination of the two normals, with c their dot product; for planes x = 1 and y
    // = 2, c is 0 and the point is (1,2,0). Parallel normals, where 1 - c*c vanishes, were handled
    // above.
    const Point3d onBoth =
        Point3d::kOrigin + (normal_ * (d1 - d2 * c) + arc.normal_ * (d2 - d1 * c)) / (1.0 - c * c);
    int n = 0;
    Point3d cand[2];
    intersectWith(Line3d(onBoth, normal_.crossProduct(arc.normal_)), n, cand[0], cand[1], tol);
    Point3d* out[2] = {&p1, &p2};
    for (int i = 0; i < n; ++i)
        if (arc.isOn(cand[i], tol))
            *out[count++] = cand[i];
    return count > 0;
}

bool CircArc3d::intersectExtendedWith(const LinearEnt3d& line, int& count, Point3d& p1, Point3d& p2,
                                      const Tol& tol) const
{
    return circle().intersectWith(line.extended(), count, p1, p2, tol);
}

bool CircArc3d::intersectExtendedWith(const CircArc3d& arc, int& count, Point3d& p1, Point3d& p2,
                                      const Tol& tol) const
{
    return circle().intersectWith(arc.circle(), count, p1, p2, tol);
}

CircArc3d& CircArc3d::reverse()
{
    // Sweep and end are read before set() replaces the frame. With the normal flipped and the
    // angles measured from the old end, the same points are run backwards.
    const double s = sweep();
    const Point3d end = endPoint();
    return set(center_, -normal_, end - center_, radius_, 0.0, s);
}

CircArc3d& CircArc3d::transformBy(const Matrix3d& m)
{
    const Vector3d u = m * (refVec_ * radius_), v = m * (perp() * radius_);
    // The length of n is the squared radius times the area factor: radius 1 scaled by 2 and 8 in
    // the plane gives 16, so radius 4. Taking the normal from the images also keeps the sense of
    // travel under a mirror.
    const Vector3d n = u.crossProduct(v);
    center_ = m * center_;
    // No circle is left, so the arc becomes degenerate at the mapped centre and keeps its old
    // frame.
    if (n.length() <= kNoDirection) {
        radius_ = 0.0;
        return *this;
    }
    return set(center_, n, u, std::sqrt(n.length()), startAngle_, endAngle_);
}

} // namespace cad
