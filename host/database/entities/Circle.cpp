/*
 * Implements a circle kept as center, radius, unit normal and thickness, with the angle from 0 to
 * 2 pi as its curve parameter. Point queries, extents and snaps build a temporary CircArc3d
 * through geometry(), so there is no cached curve to refresh after an edit. Grip and stretch edits
 * end in setCenter or setRadius and share their checks. The center is held in world coordinates
 * and converted only on the way to and from DXF.
 */
#include "host/database/entities/Circle.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/GeomPiece.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Circle, Curve, L"CIRCLE", [] { return new Circle(); })

using namespace curvesupport;

// A negative radius is taken by its size, and 0 is accepted here although setRadius refuses it.
// The normal is made unit length because thickness offsets multiply it directly.
Circle::Circle(const Point3d& center, const Vector3d& normal, double radius)
    : center_(center), radius_(std::fabs(radius)), normal_(unitNormal(normal))
{
}

Status Circle::setCenter(const Point3d& center)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    center_ = center;
    return Status::ok;
}

Status Circle::setRadius(double radius)
{
    // The two tests together turn away zero, negative, infinite and NaN radii.
    return setChecked(*this, radius > 0.0 && std::isfinite(radius), radius_, radius);
}

Status Circle::setThickness(double thickness) { return setFinite(*this, thickness_, thickness); }

Status Circle::setNormal(const Vector3d& normal) { return setNormalChecked(*this, normal_, normal); }

CircArc3d Circle::geometry() const { return CircArc3d(center_, normal_, radius_); }

Status Circle::getPlane(Plane& plane) const
{
    plane = Plane(center_, normal_);
    return Status::ok;
}

Status Circle::getStartParam(double& param) const
{
    param = 0.0;
    return Status::ok;
}

Status Circle::getEndParam(double& param) const
{
    param = kTwoPi;
    return Status::ok;
}

Status Circle::getStartPoint(Point3d& point) const
{
    point = geometry().evalPoint(0.0);
    return Status::ok;
}

Status Circle::getEndPoint(Point3d& point) const { return getStartPoint(point); }

Status Circle::getPointAtParam(double param, Point3d& point) const
{
    if (!inRange(param, 0.0, kTwoPi))
        return Status::invalidInput;
    point = geometry().evalPoint(param);
    return Status::ok;
}

Status Circle::getParamAtPoint(const Point3d& point, double& param) const
{
    const CircArc3d circle = geometry();
    if (!circle.isOn(point))
        return Status::notOnCurve;
    param = std::clamp(circle.paramOf(point), 0.0, kTwoPi);
    // 0 and 2 pi name the same point, so the start point is reported as 0 rather than as the end
    // parameter.
    if (param >= kTwoPi)
        param = 0.0;
    return Status::ok;
}

Status Circle::getDistAtParam(double param, double& dist) const
{
    if (!inRange(param, 0.0, kTwoPi))
        return Status::invalidInput;
    // The clamp keeps the distance between 0 and the circumference, whatever slack the range check
    // allows.
    dist = radius_ * std::clamp(param, 0.0, kTwoPi);
    return Status::ok;
}

Status Circle::getParamAtDist(double dist, double& param) const
{
    // The radius test protects the division below, since a circle can be constructed with radius
    // 0.
    if (!inRange(dist, 0.0, circumference()) || radius_ <= 0.0)
        return Status::invalidInput;
    param = std::clamp(dist / radius_, 0.0, kTwoPi);
    return Status::ok;
}

Status Circle::getFirstDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, 0.0, kTwoPi))
        return Status::invalidInput;
    // The derivative by angle is as long as the radius, so the tangent direction is scaled by it.
    deriv = geometry().tangent(param) * radius_;
    return Status::ok;
}

Status Circle::getSecondDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, 0.0, kTwoPi))
        return Status::invalidInput;
    // Differentiating r(cos t, sin t) twice gives its negative, which is the vector from the point
    // back to the center.
    deriv = center_ - geometry().evalPoint(param);
    return Status::ok;
}

Status Circle::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    const double r = radius_ + offsetDist;
    // The negated comparison also catches NaN. A positive distance enlarges the circle; radius 5
    // with offset -5 gives 0 and is refused.
    if (!(r > Tol::global().equalPoint()))
        return Status::degenerateGeometry;
    auto* copy = Circle::cast(clone());
    if (!copy)
        return Status::outOfMemory;
    copy->radius_ = r;
    offsetCurves.push_back(copy);
    return Status::ok;
}

Status Circle::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    DoubleArray angles;
    for (double p : params) {
        // Brings each angle into the range from 0 up to 2 pi, so -pi/2 becomes 3 pi/2. Values
        // within 1e-10 of a full turn become 0, or the same point could be cut twice.
        double a = std::fmod(p, kTwoPi);
        if (a < 0.0)
            a += kTwoPi;
        angles.push_back(a >= kTwoPi - 1e-10 ? 0.0 : a);
    }
    // The lower limit -1 lies below every angle, which keeps a cut at 0 distinct from it. Both
    // limits are then removed, as a circle has no ends of its own.
    DoubleArray bounds = splitBounds(angles, -1.0, kTwoPi);
    bounds.erase(bounds.begin());
    bounds.pop_back();
    // It takes two different cuts to divide a closed curve into separate arcs.
    if (bounds.size() < 2)
        return Status::invalidInput;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        // The modulo lets the last arc run on through angle 0: cuts at pi/2 and pi give arcs from
        // pi/2 to pi and from pi to pi/2.
        auto* arc = new Arc(center_, normal_, radius_, bounds[i], bounds[(i + 1) % bounds.size()]);
        arc->setPropertiesFrom(this);
        arc->setThickness(thickness_);
        curveSegments.push_back(arc);
    }
    return Status::ok;
}

Status Circle::getArea(double& area) const
{
    area = kPi * radius_ * radius_;
    return Status::ok;
}

Status Circle::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    normal_ = -normal_;
    return Status::ok;
}

bool Circle::subWorldDraw(GiWorldDraw* wd)
{
    wd->geometry().circle(center_, radius_, normal_);
    // Thickness appears as a second circle shifted along the normal; a negative value puts it on
    // the opposite side.
    if (thickness_ != 0.0)
        wd->geometry().circle(center_ + normal_ * thickness_, radius_, normal_);
    return true;
}

Status Circle::subGetGeomExtents(Extents3d& extents) const
{
    extents = extruded(geometry().boundBlock(), normal_, thickness_);
    return Status::ok;
}

Status Circle::subTransformBy(const Matrix3d& xform)
{
    return transformCircular(*this, xform, center_, radius_, thickness_, normal_);
}

Point3dArray Circle::quadrants() const
{
    // x and y span the circle's plane. The order +x, +y, -x, -y fixes grip indices 1 to 4, so
    // subMoveGripPointsAt depends on it.
    const Vector3d x = normal_.perpVector(), y = normal_.crossProduct(x);
    return {center_ + x * radius_, center_ + y * radius_, center_ - x * radius_, center_ - y * radius_};
}

Status Circle::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // The center has to come first, because index 0 means the center when grips are moved.
    grips.push_back(center_);
    const Point3dArray quads = quadrants();
    grips.insert(grips.end(), quads.begin(), quads.end());
    return Status::ok;
}

Status Circle::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The center takes precedence: moving it carries the quadrants along, so their indices are
    // then ignored.
    for (int i : indices)
        if (i == 0)
            return setCenter(center_ + offset);
    for (int i : indices)
        if (i >= 1 && i <= 4) {
            const Point3d moved = quadrants()[i - 1] + offset;
            // Projecting onto the plane keeps movement along the normal out of the radius. With
            // radius 5, a quadrant dragged 3 outward and 4 along the normal gives 8, not about
            // 8.94. Only the first quadrant index found is used.
            return setRadius(Plane(center_, normal_).closestPointTo(moved).distanceTo(center_));
        }
    return Status::ok;
}

Status Circle::subGetStretchPoints(Point3dArray& points) const
{
    points.push_back(center_);
    return Status::ok;
}

Status Circle::subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The center is the only stretch point, so any index at all moves the whole circle.
    return indices.empty() ? Status::ok : setCenter(center_ + offset);
}

Status Circle::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                 const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    circularOsnaps(geometry(), mode, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

Status Circle::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    // Only the base circle is given; thickness adds no piece.
    pieces.push_back(geometry());
    return Status::ok;
}

void Circle::subList() const
{
    Curve::subList();
    printToCommandLine(L"\n            center point, " + pointText(center_) + L"\n            radius " +
                       numberText(radius_) + L"\n     circumference " + numberText(circumference()) +
                       L"\n            area " + numberText(kPi * radius_ * radius_));
}

Status Circle::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    writeCircular(filer, center_, radius_, {}, thickness_, normal_);
    return filer->filerStatus();
}

Status Circle::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    readCircular(filer, center_, radius_, {}, thickness_, normal_);
    return filer->filerStatus();
}

Status Circle::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    // DXF carries the center in the axes derived from the normal, so a converted local is written
    // and center_ stays in world coordinates.
    Point3d ocsCenter = toOcs(center_, normal_);
    forEachCircleField(DxfFieldWriter(filer), ocsCenter, radius_, thickness_, normal_);
    return filer->filerStatus();
}

Status Circle::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    Point3d ocsCenter;
    const Status s = readDxfFields(
        filer, [&](const auto& visit) { forEachCircleField(visit, ocsCenter, radius_, thickness_, normal_); });
    // The conversion waits until the fields are read, because it needs the normal, which may
    // arrive after the center.
    center_ = toWcs(ocsCenter, normal_);
    return s;
}

} // namespace cad
