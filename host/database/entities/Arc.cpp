/*
 * Implements a circular arc stored as a world-space center, a unit normal, a radius and two angles
 * in radians, running counter-clockwise about the normal. Queries build a CircArc3d through
 * geometry() and evaluate that, so they share one parameter range, from startAngle_ to endParam().
 * Edits check their input first, then call assertWriteEnabled, and store angles normalized. Grip
 * and stretch edits rebuild the arc through three points with setThrough, and the dxf pair shares
 * a single field list.
 */
#include "host/database/entities/Arc.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/GeomPiece.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Arc, Curve, L"ARC", [] { return new Arc(); })

using namespace curvesupport;

// A negative radius is stored as its absolute value, so -5 becomes 5, whereas setRadius rejects
// it. Zero is accepted here, which is why getParamAtDist tests the radius.
Arc::Arc(const Point3d& center, double radius, double startAngle, double endAngle)
    : center_(center), radius_(std::fabs(radius)), startAngle_(normalizedAngle(startAngle)),
      endAngle_(normalizedAngle(endAngle))
{
}

Arc::Arc(const Point3d& center, const Vector3d& normal, double radius, double startAngle, double endAngle)
    : Arc(center, radius, startAngle, endAngle)
{
    // Set in the body because a delegating constructor cannot initialize members as well.
    normal_ = unitNormal(normal);
}

Status Arc::setCenter(const Point3d& center)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    center_ = center;
    return Status::ok;
}

Status Arc::setRadius(double radius)
{
    // NaN fails the first comparison and infinity the second, so neither reaches the field.
    return setChecked(*this, radius > 0.0 && std::isfinite(radius), radius_, radius);
}

Status Arc::setStartAngle(double angle)
{
    return setChecked(*this, std::isfinite(angle), startAngle_, normalizedAngle(angle));
}

Status Arc::setEndAngle(double angle)
{
    return setChecked(*this, std::isfinite(angle), endAngle_, normalizedAngle(angle));
}

Status Arc::setThickness(double thickness) { return setFinite(*this, thickness_, thickness); }

// The stored angles stay the same but are measured from the perpVector of the new normal, so the
// arc can also turn about its center.
Status Arc::setNormal(const Vector3d& normal) { return setNormalChecked(*this, normal_, normal); }

double Arc::totalAngle() const
{
    // Normalizing the difference handles arcs that cross zero: from 350 to 10 degrees the
    // difference is -340, which becomes 20. Equal angles give 0 and are taken as a full circle.
    const double sweep = normalizedAngle(endAngle_ - startAngle_);
    return sweep > 0.0 ? sweep : kTwoPi;
}

CircArc3d Arc::geometry() const
{
    // Angle zero points along the normal's perpVector. The end is passed as endParam() rather than
    // endAngle_, so it does not fall below the start when the arc crosses zero.
    return CircArc3d(center_, normal_, normal_.perpVector(), radius_, startAngle_, endParam());
}

Point3d Arc::pointAt(double angle) const { return geometry().evalPoint(angle); }

Arc* Arc::copyWith(double startAngle, double endAngle) const
{
    // Cloning keeps the other properties of the arc, so only the angles are replaced. The result
    // can be null, which getOffsetCurves checks for.
    auto* copy = Arc::cast(clone());
    if (copy) {
        copy->startAngle_ = normalizedAngle(startAngle);
        copy->endAngle_ = normalizedAngle(endAngle);
    }
    return copy;
}

Status Arc::getPlane(Plane& plane) const
{
    plane = Plane(center_, normal_);
    return Status::ok;
}

Status Arc::getStartParam(double& param) const
{
    param = startAngle_;
    return Status::ok;
}

Status Arc::getEndParam(double& param) const
{
    param = endParam();
    return Status::ok;
}

Status Arc::getStartPoint(Point3d& point) const
{
    point = pointAt(startAngle_);
    return Status::ok;
}

Status Arc::getEndPoint(Point3d& point) const
{
    point = pointAt(endParam());
    return Status::ok;
}

Status Arc::getPointAtParam(double param, Point3d& point) const
{
    // Parameters are not wrapped: an arc from 350 to 10 degrees runs from 350 to 370, so 365 is
    // accepted and 5 is not.
    if (!inRange(param, startAngle_, endParam()))
        return Status::invalidInput;
    point = pointAt(param);
    return Status::ok;
}

Status Arc::getParamAtPoint(const Point3d& point, double& param) const
{
    const CircArc3d arc = geometry();
    if (!arc.isOn(point))
        return Status::notOnCurve;
    // Clamping keeps a result that rounding pushed past an end inside the range that the other
    // parameter methods accept.
    param = std::clamp(arc.paramOf(point), startAngle_, endParam());
    return Status::ok;
}

Status Arc::getDistAtParam(double param, double& dist) const
{
    if (!inRange(param, startAngle_, endParam()))
        return Status::invalidInput;
    // Arc length is radius times swept angle: with radius 2 and start 0, the parameter pi/2 gives
    // pi.
    dist = radius_ * std::clamp(param - startAngle_, 0.0, totalAngle());
    return Status::ok;
}

Status Arc::getParamAtDist(double dist, double& param) const
{
    // The radius test protects the division below.
    if (!inRange(dist, 0.0, length()) || radius_ <= 0.0)
        return Status::invalidInput;
    param = startAngle_ + std::clamp(dist / radius_, 0.0, totalAngle());
    return Status::ok;
}

Status Arc::getFirstDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, startAngle_, endParam()))
        return Status::invalidInput;
    // The parameter is an angle, so the derivative is the tangent direction scaled to the length
    // of the radius.
    deriv = geometry().tangent(param) * radius_;
    return Status::ok;
}

Status Arc::getSecondDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, startAngle_, endParam()))
        return Status::invalidInput;
    // For a circle the second derivative points from the curve point to the center, with the
    // length of the radius.
    deriv = center_ - pointAt(param);
    return Status::ok;
}

Status Arc::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    const double r = radius_ + offsetDist;
    // A positive distance enlarges the arc and a negative one shrinks it: radius 5 with offset -5
    // gives 0 and is refused. Writing the test as a negated comparison also refuses NaN.
    if (!(r > Tol::global().equalPoint()))
        return Status::degenerateGeometry;
    Arc* copy = copyWith(startAngle_, endAngle_);
    if (!copy)
        return Status::outOfMemory;
    copy->radius_ = r;
    offsetCurves.push_back(copy);
    return Status::ok;
}

Status Arc::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    const DoubleArray bounds = splitBounds(params, startAngle_, endParam());
    // Each neighbouring pair of bounds becomes one arc, so bounds 0, 1 and 2 give arcs 0 to 1 and
    // 1 to 2. The i + 1 form avoids unsigned underflow on an empty list.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        curveSegments.push_back(copyWith(bounds[i], bounds[i + 1]));
    return Status::ok;
}

Status Arc::extend(double newParam)
{
    // A parameter already on the arc would shorten it, so it is refused.
    if (inRange(newParam, startAngle_, endParam()))
        return Status::invalidInput;
    // Measures the sweep the arc would have. For an arc from 0 to pi/2, the parameter -pi/2 gives
    // a sweep of pi and a new start of 3pi/2.
    const double sweep = newParam < startAngle_ ? endParam() - newParam : newParam - startAngle_;
    // A full turn or more must be refused, since normalizing the stored angle would lose the extra
    // turns.
    if (sweep >= kTwoPi)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    (newParam < startAngle_ ? startAngle_ : endAngle_) = normalizedAngle(newParam);
    return Status::ok;
}

Status Arc::extend(bool extendStart, const Point3d& toPoint)
{
    // Gives the offset from the center in the arc's own plane axes. Only its direction is used, so
    // the point need not lie on the circle or in the plane.
    const Point3d ocs = toOcs(toPoint, normal_) - toOcs(center_, normal_).asVector();
    // A point on the axis through the center gives no direction to take an angle from.
    if (Vector2d(ocs.x, ocs.y).length() <= kNoDirection)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    (extendStart ? startAngle_ : endAngle_) = Vector2d(ocs.x, ocs.y).angle();
    return Status::ok;
}

Status Arc::getArea(double& area) const
{
    const double sweep = totalAngle();
    // This is the area between the arc and its chord: radius 2 and a sweep of pi give 2pi, half
    // the disc.
    area = 0.5 * radius_ * radius_ * (sweep - std::sin(sweep));
    return Status::ok;
}

Status Arc::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Since arcs run counter-clockwise about their normal, reversing means taking the normal of
    // the reversed curve and angles measured again for it.
    CircArc3d arc = geometry();
    arc.reverse();
    normal_ = arc.normal();
    arc.getOcsAngles(startAngle_, endAngle_);
    startAngle_ = normalizedAngle(startAngle_);
    endAngle_ = normalizedAngle(endAngle_);
    return Status::ok;
}

bool Arc::subWorldDraw(GiWorldDraw* wd)
{
    const CircArc3d arc = geometry();
    wd->geometry().circularArc(center_, radius_, normal_, arc.startPoint() - center_, totalAngle());
    // With a thickness, a second arc is drawn, shifted along the normal by that amount.
    if (thickness_ != 0.0) {
        wd->subEntityTraits().setThickness(thickness_);
        wd->geometry().circularArc(center_ + normal_ * thickness_, radius_, normal_, arc.startPoint() - center_,
                                   totalAngle());
    }
    return true;
}

Status Arc::subGetGeomExtents(Extents3d& extents) const
{
    // The box of the flat arc is widened to take in the copy shifted by the thickness.
    extents = extruded(geometry().boundBlock(), normal_, thickness_);
    return Status::ok;
}

Status Arc::subTransformBy(const Matrix3d& xform)
{
    // The helper works on local angles, so a failed transform leaves the stored ones alone. The
    // end starts as endParam() to keep the full sweep.
    double start = startAngle_, end = endParam();
    if (const Status s = transformCircular(*this, xform, center_, radius_, thickness_, normal_, &start, &end);
        s != Status::ok)
        return s;
    startAngle_ = normalizedAngle(start);
    endAngle_ = normalizedAngle(end);
    return Status::ok;
}

Status Arc::setThrough(const Point3d& start, const Point3d& mid, const Point3d& end)
{
    // The points are taken into the plane axes of the current normal, which this method keeps.
    const Point3d a = toOcs(start, normal_), b = toOcs(mid, normal_), c = toOcs(end, normal_);
    CircArc2d arc;
    // Points on one line define no circle. Failing here, ahead of the write check, leaves the arc
    // untouched.
    if (!arc.set(Point2d(a.x, a.y), Point2d(b.x, b.y), Point2d(c.x, c.y)))
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    double s = 0.0, e = 0.0;
    // The points may run either way round, so the angles are put in counter-clockwise order, which
    // can swap start and end.
    arc.getCcwAngles(s, e);
    // The elevation comes from the first point alone; the z values of the other two are dropped.
    center_ = toWcs(Point3d(arc.center().x, arc.center().y, a.z), normal_);
    radius_ = arc.radius();
    startAngle_ = normalizedAngle(s);
    endAngle_ = normalizedAngle(e);
    return Status::ok;
}

Status Arc::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    const CircArc3d arc = geometry();
    // The order fixes the indices used by subMoveGripPointsAt: start 0, middle 1, end 2, center 3.
    grips.push_back(arc.startPoint());
    grips.push_back(arc.midPoint());
    grips.push_back(arc.endPoint());
    grips.push_back(center_);
    return Status::ok;
}

Status Arc::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (indices.empty())
        return Status::ok;
    const CircArc3d arc = geometry();
    Point3d pts[3] = {arc.startPoint(), arc.midPoint(), arc.endPoint()};
    bool moveAll = false;
    for (int i : indices) {
        if (i == 3)
            moveAll = true;
        else if (i >= 0 && i < 3)
            pts[i] += offset;
    }
    // The center grip moves the whole arc and overrides any other grip in the list.
    if (moveAll)
        return setCenter(center_ + offset);
    return setThrough(pts[0], pts[1], pts[2]);
}

Status Arc::subGetStretchPoints(Point3dArray& points) const
{
    const CircArc3d arc = geometry();
    points.push_back(arc.startPoint());
    points.push_back(arc.endPoint());
    return Status::ok;
}

Status Arc::subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset)
{
    const CircArc3d arc = geometry();
    Point3d start = arc.startPoint(), end = arc.endPoint();
    const Point3d mid = arc.midPoint();
    bool moveStart = false, moveEnd = false;
    for (int i : indices) {
        moveStart = moveStart || i == 0;
        moveEnd = moveEnd || i == 1;
    }
    // Moving both ends by the same offset is a plain move, so radius and angles are kept.
    if (moveStart && moveEnd)
        return setCenter(center_ + offset);
    if (moveStart)
        start += offset;
    if (moveEnd)
        end += offset;
    // With one end moved, the middle point follows by half: an offset of (2, 0, 0) shifts it by
    // (1, 0, 0).
    return setThrough(start, mid + offset * 0.5, end);
}

Status Arc::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                              const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const CircArc3d arc = geometry();
    switch (mode) {
    case OsnapMode::end:
        snapPoints.push_back(arc.startPoint());
        snapPoints.push_back(arc.endPoint());
        break;
    case OsnapMode::mid: snapPoints.push_back(arc.midPoint()); break;
    default: circularOsnaps(arc, mode, pickPoint, lastPoint, snapPoints); break;
    }
    return Status::ok;
}

Status Arc::subGetGeomPieces(GeomPieceArray& pieces, bool extended) const
{
    const CircArc3d arc = geometry();
    // An extended request gets the full circle, so that intersections beyond the arc's ends can be
    // found.
    pieces.push_back(extended ? arc.circle() : arc);
    return Status::ok;
}

void Arc::subList() const
{
    Curve::subList();
    double area = 0.0;
    getArea(area);
    // Angles are stored in radians and shown in degrees.
    printToCommandLine(L"\n            center point, " + pointText(center_) + L"\n            radius " +
                       numberText(radius_) + L"\n           length " + numberText(length()) +
                       L"\n     start angle " + numberText(toDegrees(startAngle_)) + L"\n       end angle " +
                       numberText(toDegrees(endAngle_)) + L"\n           area " + numberText(area));
}

Status Arc::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    // The sequence of center, radius, angles, thickness and normal must match readCircular below.
    writeCircular(filer, center_, radius_, {startAngle_, endAngle_}, thickness_, normal_);
    return filer->filerStatus();
}

Status Arc::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    readCircular(filer, center_, radius_, {&startAngle_, &endAngle_}, thickness_, normal_);
    return filer->filerStatus();
}

// One field list serves both reading and writing, with Self const when writing, so the two cannot
// drift apart. The center is passed in separately because the file holds it in the plane axes of
// the normal, not in world coordinates.
template <class Self, class Visit> void Arc::forEachDxfField(Self& self, Point3d& ocsCenter, const Visit& visit)
{
    forEachCircleField(visit, ocsCenter, self.radius_, self.thickness_, self.normal_);
    visit(DxfSubclass{L"AcDbArc"});
    visit(dxfAngle(50, self.startAngle_, DxfWrite::always, &readNormalizedAngle));
    visit(dxfAngle(51, self.endAngle_, DxfWrite::always, &readNormalizedAngle));
}

Status Arc::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    Point3d ocsCenter = toOcs(center_, normal_);
    forEachDxfField(*this, ocsCenter, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Arc::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    Point3d ocsCenter;
    const Status s = readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, ocsCenter, visit); });
    // The conversion needs the final normal, so it has to wait until all fields have been read.
    center_ = toWcs(ocsCenter, normal_);
    return s;
}

} // namespace cad
