/*
 * Implements a straight segment between start_ and end_ that can be extruded by thickness_ along
 * normal_. Its curve parameter is the distance from the start, running from 0 to length(), so
 * parameters and distances are the same numbers and the derivative has unit length. Methods that
 * build new lines go through copyWith, and those that change the line ask for write access before
 * touching a field. Grip and stretch indices refer to the order in which the matching get method
 * lists its points. DWG and DXF input and output let Curve handle its fields first.
 */
#include "host/database/entities/Line.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/GeomPiece.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Line, Curve, L"LINE", [] { return new Line(); })

using namespace curvesupport;

Status Line::setStartPoint(const Point3d& p)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    start_ = p;
    return Status::ok;
}

Status Line::setEndPoint(const Point3d& p)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    end_ = p;
    return Status::ok;
}

Status Line::setThickness(double thickness) { return setFinite(*this, thickness_, thickness); }

Status Line::setNormal(const Vector3d& normal) { return setNormalChecked(*this, normal_, normal); }

// A line of no length has the zero vector as direction. Callers rely on this: getPlane tests for
// it, and the offset code sees a zero cross product.
Vector3d Line::direction() const
{
    const double len = length();
    return len > 0.0 ? (end_ - start_) / len : Vector3d();
}

// Cloning carries over thickness, normal and the inherited properties, so only the ends need
// setting. The caller receives the new object, or null if the clone fails.
Line* Line::copyWith(const Point3d& start, const Point3d& end) const
{
    auto* copy = Line::cast(clone());
    if (copy) {
        copy->start_ = start;
        copy->end_ = end;
    }
    return copy;
}

Status Line::getPlane(Plane& plane) const
{
    const Vector3d d = direction();
    // The line's own normal serves when the line is at right angles to it or has no length.
    // Otherwise a plane with that normal would not contain the line, and a perpendicular of the
    // direction is taken.
    const bool inNormalPlane = d.length() == 0.0 || std::fabs(d.dotProduct(normal_)) <= Tol::global().equalVector();
    plane = Plane(start_, inNormalPlane ? normal_ : d.perpVector());
    return Status::ok;
}

Status Line::getStartParam(double& param) const
{
    param = 0.0;
    return Status::ok;
}

Status Line::getEndParam(double& param) const
{
    param = length();
    return Status::ok;
}

Status Line::getStartPoint(Point3d& point) const
{
    point = start_;
    return Status::ok;
}

Status Line::getEndPoint(Point3d& point) const
{
    point = end_;
    return Status::ok;
}

Status Line::getPointAtParam(double param, Point3d& point) const
{
    if (!inRange(param, 0.0, length()))
        return Status::invalidInput;
    point = start_ + direction() * param;
    return Status::ok;
}

Status Line::getParamAtPoint(const Point3d& point, double& param) const
{
    const LineSeg3d seg(start_, end_);
    if (seg.closestPointTo(point).distanceTo(point) > Tol::global().equalPoint())
        return Status::notOnCurve;
    // The segment's parameter runs from 0 to 1 and is scaled to a distance: a point a quarter of
    // the way along a line of length 10 gives 2.5. The clamp removes the slight overshoot that the
    // tolerance above lets through at the ends.
    param = seg.isDegenerate() ? 0.0 : std::clamp(seg.paramOf(point), 0.0, 1.0) * length();
    return Status::ok;
}

Status Line::getDistAtParam(double param, double& dist) const
{
    if (!inRange(param, 0.0, length()))
        return Status::invalidInput;
    // Keeps the result between 0 and length() whatever tolerance inRange applies.
    dist = std::clamp(param, 0.0, length());
    return Status::ok;
}

Status Line::getParamAtDist(double dist, double& param) const
{
    if (!inRange(dist, 0.0, length()))
        return Status::invalidInput;
    param = std::clamp(dist, 0.0, length());
    return Status::ok;
}

Status Line::getFirstDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, 0.0, length()))
        return Status::invalidInput;
    deriv = direction();
    return Status::ok;
}

Status Line::getSecondDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, 0.0, length()))
        return Status::invalidInput;
    deriv = Vector3d();
    return Status::ok;
}

Status Line::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    return getOffsetCurvesGivenPlaneNormal(normal_, offsetDist, offsetCurves);
}

Status Line::getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                             EntityArray& offsetCurves) const
{
    // Points to the right of the line as seen against the normal: along +X with normal +Z it is
    // -Y, so a positive distance offsets downwards. It vanishes for a line without length or
    // parallel to the normal, where no side is defined.
    const Vector3d right = direction().crossProduct(unitNormal(normal));
    if (right.length() <= Tol::global().equalVector())
        return Status::degenerateGeometry;
    // Normalized again because the cross product is shorter than 1 when the line is oblique to the
    // normal.
    const Vector3d shift = right.normal() * offsetDist;
    if (Line* copy = copyWith(start_ + shift, end_ + shift)) {
        offsetCurves.push_back(copy);
        return Status::ok;
    }
    return Status::outOfMemory;
}

Status Line::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    const DoubleArray bounds = splitBounds(params, 0.0, length());
    const Vector3d d = direction();
    // Bounds of 0, 4 and 10 give the pieces 0 to 4 and 4 to 10. Both are measured from start_ with
    // the same expression, so neighbours share exactly the same point.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        curveSegments.push_back(copyWith(start_ + d * bounds[i], start_ + d * bounds[i + 1]));
    return Status::ok;
}

Status Line::extend(double newParam)
{
    const double len = length();
    if (len == 0.0)
        return Status::degenerateGeometry;
    // Parameters on the line are refused, since this call only lengthens. On a line of length 10,
    // -2 moves the start back by 2 and 12 moves the end on by 2.
    if (inRange(newParam, 0.0, len))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const Point3d p = start_ + direction() * newParam;
    (newParam < 0.0 ? start_ : end_) = p;
    return Status::ok;
}

Status Line::extend(bool extendStart, const Point3d& toPoint)
{
    if (length() == 0.0)
        return Status::degenerateGeometry;
    // The moved end lands on the line at t, not on toPoint itself, so the direction is kept. With
    // t = 0 at the start and 1 at the end, the limits stop the moving end from reaching the fixed
    // one.
    const Line3d line(start_, end_);
    const double t = line.paramOf(toPoint);
    // The point must lie beyond the end that moves.
    if (extendStart ? t >= 1.0 : t <= 0.0)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    (extendStart ? start_ : end_) = line.evalPoint(t);
    return Status::ok;
}

Status Line::getArea(double& area) const
{
    area = 0.0;
    return Status::ok;
}

Status Line::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Normal and thickness stay as they are, so the extrusion covers the same surface.
    std::swap(start_, end_);
    return Status::ok;
}

bool Line::subWorldDraw(GiWorldDraw* wd)
{
    const Point3d pts[2] = {start_, end_};
    wd->geometry().polyline(2, pts);
    if (thickness_ != 0.0) {
        const Vector3d up = normal_ * thickness_;
        // The start is repeated as fifth point to close the outline of the extruded face.
        const Point3d box[5] = {start_, end_, end_ + up, start_ + up, start_};
        wd->geometry().polyline(5, box);
    }
    return true;
}

Status Line::subGetGeomExtents(Extents3d& extents) const
{
    extents = extruded(Extents3d().addPoint(start_).addPoint(end_), normal_, thickness_);
    return Status::ok;
}

Status Line::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    start_.transformBy(xform);
    end_.transformBy(xform);
    const Vector3d n = xform * normal_;
    // The normal picks up the scale of the transform, which is moved into the thickness: scaling
    // by 2 turns a thickness of 3 into 6 and leaves the normal at unit length. If the transform
    // flattens the normal to nothing, both keep their old values.
    if (n.length() > kNoDirection) {
        thickness_ *= n.length();
        normal_ = n.normal();
    }
    return Status::ok;
}

Status Line::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // This order, start, middle, end, is what the indices 0, 1 and 2 mean in subMoveGripPointsAt.
    grips.push_back(start_);
    grips.push_back(start_ + (end_ - start_) * 0.5);
    grips.push_back(end_);
    return Status::ok;
}

Status Line::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Flags are gathered first so that each end moves at most once: for indices 0 and 1 the start
    // is named twice but shifted by a single offset.
    bool moveStart = false, moveEnd = false;
    for (int i : indices) {
        moveStart = moveStart || i == 0 || i == 1;
        moveEnd = moveEnd || i == 1 || i == 2;
    }
    if (moveStart)
        start_ += offset;
    if (moveEnd)
        end_ += offset;
    return Status::ok;
}

Status Line::subGetStretchPoints(Point3dArray& points) const
{
    points.push_back(start_);
    points.push_back(end_);
    return Status::ok;
}

Status Line::subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Here 0 is the start and any other index the end. The offset is applied once per entry, so an
    // index should not be repeated.
    for (int i : indices)
        (i == 0 ? start_ : end_) += offset;
    return Status::ok;
}

Status Line::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                               const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    switch (mode) {
    case OsnapMode::end:
        snapPoints.push_back(start_);
        snapPoints.push_back(end_);
        break;
    case OsnapMode::mid:
        snapPoints.push_back(start_ + (end_ - start_) * 0.5);
        break;
    case OsnapMode::near:
        // Limited to the segment, while the perpendicular snap below uses the infinite line and
        // may give a foot beyond the ends.
        snapPoints.push_back(LineSeg3d(start_, end_).closestPointTo(pickPoint));
        break;
    case OsnapMode::perpendicular:
        if (length() > 0.0)
            snapPoints.push_back(Line3d(start_, end_).closestPointTo(lastPoint));
        break;
    default: break;
    }
    return Status::ok;
}

Status Line::subGetGeomPieces(GeomPieceArray& pieces, bool extended) const
{
    // A line without length has no direction to extend, so it remains a segment even when extended
    // is asked for.
    if (extended && length() > 0.0)
        pieces.push_back(Line3d(start_, end_));
    else
        pieces.push_back(LineSeg3d(start_, end_));
    return Status::ok;
}

void Line::subList() const
{
    Curve::subList();
    // The angle uses just the X and Y parts: a delta of (1, 1, 5) lists as 45 degrees, while the
    // length includes Z.
    const Vector3d d = end_ - start_;
    printToCommandLine(L"\n                  from point, " + pointText(start_) + L"\n                    to point, " +
                       pointText(end_) + L"\n          Length = " + numberText(length()) +
                       L",  Angle in XY Plane = " + numberText(toDegrees(Vector2d(d.x, d.y).angle())) +
                       L"\n                  Delta X = " + numberText(d.x) + L", Delta Y = " + numberText(d.y) +
                       L", Delta Z = " + numberText(d.z));
}

Status Line::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields reads the fields back in this order, so the two must be changed together.
    filer->writePoint3d(start_);
    filer->writePoint3d(end_);
    writeExtrusion(filer, thickness_, normal_);
    return filer->filerStatus();
}

Status Line::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readPoint3d(&start_);
    filer->readPoint3d(&end_);
    readExtrusion(filer, thickness_, normal_);
    return filer->filerStatus();
}

// One field list serves both directions: Self is const when writing and mutable when reading, and
// the visitor decides what happens to each field. A field added here is therefore written and read
// under the same group code.
template <class Self, class Visit> void Line::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbLine"});
    visit(dxfThickness(self.thickness_));
    visit(dxfField(10, self.start_));
    visit(dxfField(11, self.end_));
    visit(dxfNormal(self.normal_));
}

Status Line::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachDxfField(*this, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Line::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, visit); });
}

} // namespace cad
