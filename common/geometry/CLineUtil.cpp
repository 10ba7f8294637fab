/*
 * Works on lines given by two points: side and distance tests, crossings, interpolation by
 * parameter or elevation, and the drawing of lines and arrows. Most point overloads unpack into
 * coordinate forms, which rest on one cross product and one solver for the two line parameters; 3D
 * points then lose their z. The collinearity test in space and the 3D PointIsOn do use z.
 * Tolerances differ in meaning between methods: some bound a distance, others a cross product or a
 * line parameter.
 */
#include "common/geometry/CLineUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Line2d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/LineSeg3d.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;
using cad::Point3d;
using cad::Vector3d;

CLineUtil::~CLineUtil() = default;

namespace {

double Cross(double x1, double y1, double x2, double y2, double x, double y)
{
    // Twice the signed area of the triangle, positive when the point is left of the direction 1 to
    // 2; divided by the line's length it is the distance.
    return (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1);
}

// The parameters of the meeting of p1-p2 (t) and p3-p4 (s); false when the
// lines are parallel by the given bound on the denominator.
bool MeetingParams(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double parallelTol, double& t, double& s)
{
    // Equals, up to sign, both lengths times the sine of the angle between them, so very short
    // segments also fall under the bound.
    const double denom = (x4 - x3) * (y2 - y1) - (y4 - y3) * (x2 - x1);
    if (std::abs(denom) < parallelTol)
        return false;
    // For (0,0)-(4,0) and (1,-1)-(1,1) denom is -8, t is 0.25 and s is 0.5.
    t = -((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / denom;
    s = -((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / denom;
    return true;
}

bool StrictlyInside(double u)
{
    return u > 0.0 && u < 1.0;
}

} // namespace

int CLineUtil::PtInLeftOfLine(double x1, double y1, double x2, double y2, double x, double y, double tol)
{
    const double cross = Cross(x1, y1, x2, y2, x, y);
    // tol bounds the cross product, not the distance: for (0,0)-(4,0) and the point (1,2) the
    // value is 8 at distance 2. It must be positive for a collinear point to give 0.
    if (tol > std::abs(cross))
        return 0;
    return cross > 0 ? 1 : -1;
}

int CLineUtil::PtInLeftOfLine(const Point2d& p1, const Point2d& p2, const Point2d& pt, double tol)
{
    return PtInLeftOfLine(p1.x, p1.y, p2.x, p2.y, pt.x, pt.y, tol);
}

int CLineUtil::PtInLeftOfLine(const Point3d& p1, const Point3d& p2, const Point3d& pt, double tol)
{
    return PtInLeftOfLine(p1.x, p1.y, p2.x, p2.y, pt.x, pt.y, tol);
}

bool CLineUtil::PtIsInLine(double x1, double y1, double x2, double y2, double x, double y, double tol)
{
    const double cross = Cross(x1, y1, x2, y2, x, y);
    const double len2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // Coincident end points define no line, so no point is on it; the test also guards the
    // division.
    if (len2 == 0.0)
        return false;
    // Compares squared distances to the unlimited line: for (0,0)-(4,0) the point (9, 0.5) gives 4
    // / 16 = 0.25, which passes with tol 0.6 although it lies beyond the end.
    return tol * tol > std::abs(cross * cross / len2);
}

bool CLineUtil::PtIsInLine(const Point2d& p1, const Point2d& p2, const Point2d& pt, double tol)
{
    return PtIsInLine(p1.x, p1.y, p2.x, p2.y, pt.x, pt.y, tol);
}

bool CLineUtil::PtIsInLine(const Point3d& p1, const Point3d& p2, const Point3d& pt, double tol)
{
    return PtIsInLine(p1.x, p1.y, p2.x, p2.y, pt.x, pt.y, tol);
}

double CLineUtil::PtDistanceToLineSquare(double x1, double y1, double x2, double y2, double x, double y)
{
    const double len2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // A line this short has no dependable direction, so the distance to its first point stands in.
    if (len2 < 1e-15)
        return (x - x1) * (x - x1) + (y - y1) * (y - y1);
    const double cross = Cross(x1, y1, x2, y2, x, y);
    return std::abs(cross * cross / len2);
}

double CLineUtil::PtDistanceToLineSquare(const Point2d& p1, const Point2d& p2, const Point2d& pt)
{
    return PtDistanceToLineSquare(p1.x, p1.y, p2.x, p2.y, pt.x, pt.y);
}

double CLineUtil::PtDistanceToLineSquare(const Point3d& p1, const Point3d& p2, const Point3d& pt)
{
    return PtDistanceToLineSquare(p1.x, p1.y, p2.x, p2.y, pt.x, pt.y);
}

double CLineUtil::PtDistanceToLine(const Point2d& p1, const Point2d& p2, const Point2d& pt)
{
    return std::sqrt(PtDistanceToLineSquare(p1, p2, pt));
}

double CLineUtil::PtDistanceToLine(const Point3d& p1, const Point3d& p2, const Point3d& pt)
{
    return std::sqrt(PtDistanceToLineSquare(p1, p2, pt));
}

bool CLineUtil::PointIsOn(const Point2d& p1, const Point2d& p2, const Point2d& pt, double tol)
{
    return cad::LineSeg2d(p1, p2).isOn(pt, cad::Tol(tol, tol));
}

bool CLineUtil::PointIsOn(const Point3d& p1, const Point3d& p2, const Point3d& pt, double tol)
{
    // Measured in space to the segment, so z counts here, unlike in PtIsInLine.
    return cad::LineSeg3d(p1, p2).closestPointTo(pt).distanceTo(pt) < tol;
}

namespace {

double SpaceDistanceToLine(const Point3d& p1, const Point3d& p2, const Point3d& p)
{
    const Vector3d d = p2 - p1;
    if (d.length() <= cad::kNoDirection)
        return p.distanceTo(p1);
    // The cross product's length is the parallelogram area over d; dividing by the base leaves its
    // height, the distance.
    return (p - p1).crossProduct(d).length() / d.length();
}

} // namespace

bool CLineUtil::ThreePointIsCollinear(const Point3d& p1, const Point3d& p2, const Point3d& p3, double tol)
{
    return SpaceDistanceToLine(p1, p2, p3) < tol;
}

bool CLineUtil::ThreePointIsCollinearXOY(const Point3d& p1, const Point3d& p2, const Point3d& p3, double tol)
{
    // Flattening z to 0 reduces the space test to plan view.
    return SpaceDistanceToLine(Point3d(p1.x, p1.y, 0), Point3d(p2.x, p2.y, 0), Point3d(p3.x, p3.y, 0)) < tol;
}

int CLineUtil::IntersectWithLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                 double y4, bool infinite, double tol)
{
    double t = 0.0;
    double s = 0.0;
    if (!MeetingParams(x1, y1, x2, y2, x3, y3, x4, y4, 1e-9, t, s))
        return -1;
    // Unlimited lines that are not parallel always meet, so the parameters and tol no longer
    // matter.
    if (infinite)
        return 1;
    // The ends are judged first, so that a parameter just past 0 or 1 can still count as a hit.
    // tol applies to the parameter, a fraction of the segment's length. The result is 1 when both
    // parameters are at an end, 2 when one is, 3 when both are inside and 0 for a miss.
    const bool tEnd = CMathUtil::IsZeroOrOne(t, tol);
    const bool sEnd = CMathUtil::IsZeroOrOne(s, tol);
    if ((!tEnd && !StrictlyInside(t)) || (!sEnd && !StrictlyInside(s)))
        return 0;
    if (tEnd && sEnd)
        return 1;
    return tEnd || sEnd ? 2 : 3;
}

int CLineUtil::IntersectWithLine(const Point2d& p1, const Point2d& p2, const Point2d& p3, const Point2d& p4,
                                 bool infinite, double tol)
{
    return IntersectWithLine(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, infinite, tol);
}

int CLineUtil::IntersectWithLine(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& p4,
                                 bool infinite, double tol)
{
    return IntersectWithLine(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, infinite, tol);
}

int CLineUtil::IntersectWithLineNoTol(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                      double y4, double& offset)
{
    double t = 0.0;
    double s = 0.0;
    if (!MeetingParams(x1, y1, x2, y2, x3, y3, x4, y4, 1e-7, t, s)) {
        offset = 1000;
        return -1;
    }
    // The first parameter out of range, t before s, sets offset to its overshoot as a fraction of
    // that segment's length: t = 1.25 gives 0.25. Exactly 0 or 1 still counts as a hit, and a hit
    // leaves offset unwritten.
    for (const double u : {t, s}) {
        if (u < 0) {
            offset = std::abs(u);
            return 0;
        }
        if (u > 1) {
            offset = u - 1;
            return 0;
        }
    }
    return 3;
}

int CLineUtil::IntersectWithLineNoTol(const Point2d& p1, const Point2d& p2, const Point2d& p3, const Point2d& p4,
                                      double& offset)
{
    return IntersectWithLineNoTol(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, offset);
}

int CLineUtil::IntersectWithLineNoTol(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& p4,
                                      double& offset)
{
    return IntersectWithLineNoTol(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, offset);
}

bool CLineUtil::GetIntersectPoint(const Point2d& p1, const Point2d& p2, const Point2d& p3, const Point2d& p4,
                                  Point2d& out)
{
    return cad::LineSeg2d(p1, p2).intersectWith(cad::LineSeg2d(p3, p4), out);
}

bool CLineUtil::GetIntersectPoint(const Point2d& p1, double angle1, const Point2d& p2, double angle2, Point2d& out)
{
    // The distance 100 only supplies a second point to fix the direction; it does not limit the
    // search, which uses Line2d rather than LineSeg2d.
    const cad::Line2d first(p1, CGePointUtil::PolarPoint(p1, angle1, 100));
    const cad::Line2d second(p2, CGePointUtil::PolarPoint(p2, angle2, 100));
    return first.intersectWith(second, out);
}

bool CLineUtil::GetExtendIntersectPoint(const Point2d& p1, const Point2d& p2, const Point2d& p3, const Point2d& p4,
                                        double tol, Point2d& out)
{
    // The caller sets just the first part of the tolerance; the vector part stays at the global
    // setting.
    const cad::Tol tolerance(tol, cad::Tol::global().equalVector());
    return cad::Line2d(p1, p2).intersectWith(cad::Line2d(p3, p4), out, tolerance);
}

Point3d CLineUtil::InterpolatePoint(const Point3d& p1, const Point3d& p2, double t)
{
    return p1 + (p2 - p1) * t;
}

void CLineUtil::InterpolatePoint(const Point3d& p1, const Point3d& p2, double t, Point3d& out)
{
    out = InterpolatePoint(p1, p2, t);
}

bool CLineUtil::InterpolatePoint(const Point3d& p1, const Point3d& p2, double z, Point2d& out, bool halfOpen)
{
    double z1 = p1.z;
    double z2 = p2.z;
    if (halfOpen) {
        // An end on the level is treated as slightly above it, so neighbouring edges do not both
        // report a shared vertex that the contour passes through. At level 10 the edge 8 to 10 is
        // crossed, while 10 to 12 becomes 10.00001 to 12 and is missed; an edge lying wholly on
        // the level is missed too.
        if (std::abs(z1 - z) < 1e-7)
            z1 += 1e-5;
        if (std::abs(z2 - z) < 1e-7)
            z2 += 1e-5;
    }
    if (std::abs(z1 - z2) < 1e-7 || z < std::min(z1, z2) - 1e-7 || z > std::max(z1, z2) + 1e-7)
        return false;
    const double u = (z - z1) / (z2 - z1);
    out = Point2d(p1.x + u * (p2.x - p1.x), p1.y + u * (p2.y - p1.y));
    if (!halfOpen) {
        // Returns the end point itself instead of a rounded interpolation, and undoes any step
        // outside the edge that the 1e-7 slack allowed.
        if (std::abs(z - z1) < 1e-7)
            out = p1.convert2d();
        else if (std::abs(z - z2) < 1e-7)
            out = p2.convert2d();
    }
    return true;
}

bool CLineUtil::InterpolatePoint(const Point3d& p1, const Point3d& p2, double z, Point3d& out, bool halfOpen)
{
    Point2d planar;
    const bool found = InterpolatePoint(p1, p2, z, planar, halfOpen);
    // out is overwritten even on failure, so the return value must be checked before using it.
    out = found ? Point3d(planar, z) : Point3d(0, 0, z);
    return found;
}

Point2d CLineUtil::GetMiddlePoint(const Point2d& p1, const Point2d& p2)
{
    return CGePointUtil::GetMiddlePoint(p1, p2);
}

Point3d CLineUtil::GetMiddlePoint(const Point3d& p1, const Point3d& p2)
{
    return CGePointUtil::GetMiddlePoint(p1, p2);
}

void CLineUtil::Reverse(cad::Line* line)
{
    // Saved first, because setting the new start overwrites it.
    const Point3d start = line->startPoint();
    line->setStartPoint(line->endPoint());
    line->setEndPoint(start);
}

cad::ObjectId CLineUtil::Add(const Point3d& start, const Point3d& end, const wchar_t* layer, cad::Database* db)
{
    // No pointer to the new Line is kept here; the returned id is what the caller has to reach it
    // by.
    return CDwgDatabaseUtil::PostToModelSpace(new cad::Line(start, end), layer, db);
}

namespace {

// The unit vector from tip back towards start, turned about Z.
Vector3d TurnedBack(const Point3d& start, const Point3d& tip, double angle)
{
    // start and tip must differ to give a direction. Turning about Z keeps the z part, so the
    // wings of a sloping arrow slope with it.
    Vector3d back = (start - tip).normal();
    back.rotateBy(angle, Vector3d::kZAxis);
    return back;
}

} // namespace

std::vector<cad::Line*> CLineUtil::NewArrow(const Point3d& start, const Point3d& tip, double headLength,
                                            double halfAngle)
{
    // headLength is measured along the shaft, so the slanted wing is longer: 3 with a half angle
    // of 60 degrees gives 6. The half angle must stay below 90 degrees. The lines are not added to
    // a database here, so the caller receives three raw pointers to deal with.
    const double wing = headLength / std::cos(halfAngle);
    return {new cad::Line(start, tip), new cad::Line(tip + TurnedBack(start, tip, halfAngle) * wing, tip),
            new cad::Line(tip + TurnedBack(start, tip, -halfAngle) * wing, tip)};
}

cad::ObjectIdArray CLineUtil::AddArrow(const Point3d& start, const Point3d& tip, double wingLength, double headAngle,
                                       const wchar_t* layer)
{
    // Here headAngle is the full opening, halved for each side, and wingLength is the length of
    // the wing itself, not its part along the shaft. The ids come as shaft, then the two wings.
    return {Add(start, tip, layer), Add(tip, tip + TurnedBack(start, tip, headAngle / 2) * wingLength, layer),
            Add(tip, tip + TurnedBack(start, tip, -headAngle / 2) * wingLength, layer)};
}

cad::ObjectIdArray CLineUtil::AddArrow(const Point3d& centre, double length, double angle, const wchar_t* layer)
{
    const double pi = CMathUtil::PI();
    // centre is the middle of the shaft: length 20 puts tail and tip 10 away on either side and
    // makes each wing 3 long. The wings point backwards, 22.5 degrees to each side of the shaft.
    const Point3d tail = CGePointUtil::PolarPoint(centre, angle + pi, length / 2);
    const Point3d tip = CGePointUtil::PolarPoint(centre, angle, length / 2);
    const double wing = 0.15 * length;
    return {Add(tail, tip, layer), Add(tip, CGePointUtil::PolarPoint(tip, angle + pi - pi / 8, wing), layer),
            Add(tip, CGePointUtil::PolarPoint(tip, angle + pi + pi / 8, wing), layer)};
}
