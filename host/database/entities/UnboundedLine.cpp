/*
 * Implements what lines running endlessly both ways and lines running endlessly one way have in
 * common, with bothWays() and lowestParam() telling the two apart. The geometry is a base point
 * and a unit direction, so a parameter is also the signed distance from the base point. Queries,
 * snaps and splits all build on base_ + dir_ * t, which is why setters, transforms and DXF reading
 * normalize the direction before storing it. Splitting yields bounded lines and rays, while
 * offsetting yields a moved copy of the same class.
 */
#include "host/database/entities/UnboundedLine.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/GeomPiece.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Ray.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Ray3d.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(UnboundedLine, Curve, L"", nullptr)

using namespace curvesupport;

UnboundedLine::UnboundedLine(const Point3d& base, const Vector3d& direction) : base_(base)
{
    // A direction too short to normalize is not taken, and dir_ keeps its initial value.
    if (direction.length() > kNoDirection)
        dir_ = direction.normal();
}

Status UnboundedLine::setBasePoint(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    base_ = point;
    return Status::ok;
}

Status UnboundedLine::setUnitDir(const Vector3d& direction)
{
    // The finite test also catches NaN, which would pass the length comparison. Input is checked
    // before write access is asked for, so bad input changes nothing.
    if (direction.length() <= kNoDirection || !std::isfinite(direction.length()))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    dir_ = direction.normal();
    return Status::ok;
}

Status UnboundedLine::getPlane(Plane& plane) const
{
    const Vector3d n = dir_.crossProduct(Vector3d::kZAxis);
    plane = Plane(base_, n.length() > Tol::global().equalVector() ? Vector3d::kZAxis : dir_.perpVector());
    return Status::ok;
}

Status UnboundedLine::getPointAtParam(double param, Point3d& point) const
{
    // Written as a negated comparison so that NaN is refused too. A parameter up to 1e-12 below
    // the lowest is accepted and then clamped: with a lowest of 0, -1e-13 gives the base point
    // itself.
    if (!(param >= lowestParam() - 1e-12) || !std::isfinite(param))
        return Status::invalidInput;
    point = base_ + dir_ * std::max(param, lowestParam());
    return Status::ok;
}

Status UnboundedLine::getParamAtPoint(const Point3d& point, double& param) const
{
    // Projects the point on the direction, then checks how far it lies from its projection. With
    // the base at the origin and direction X, (3,0,0) gives 3, while (3,1,0) also projects to 3
    // but lies 1 away and is not on the curve.
    const double t = (point - base_).dotProduct(dir_);
    if (t < lowestParam() - Tol::global().equalPoint() ||
        (base_ + dir_ * t).distanceTo(point) > Tol::global().equalPoint())
        return Status::notOnCurve;
    param = std::max(t, lowestParam());
    return Status::ok;
}

Status UnboundedLine::getDistAtParam(double param, double& dist) const
{
    if (!(param >= lowestParam() - 1e-12) || !std::isfinite(param))
        return Status::invalidInput;
    // The direction has unit length, so distance and parameter are the same number; getParamAtDist
    // relies on this by calling this method.
    dist = std::max(param, lowestParam());
    return Status::ok;
}

Status UnboundedLine::getParamAtDist(double dist, double& param) const { return getDistAtParam(dist, param); }

Status UnboundedLine::getFirstDeriv(double param, Vector3d& deriv) const
{
    if (!(param >= lowestParam() - 1e-12) || !std::isfinite(param))
        return Status::invalidInput;
    deriv = dir_;
    return Status::ok;
}

Status UnboundedLine::getSecondDeriv(double param, Vector3d& deriv) const
{
    if (!(param >= lowestParam() - 1e-12) || !std::isfinite(param))
        return Status::invalidInput;
    deriv = Vector3d();
    return Status::ok;
}

Status UnboundedLine::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    return getOffsetCurvesGivenPlaneNormal(Vector3d::kZAxis, offsetDist, offsetCurves);
}

Status UnboundedLine::getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                                      EntityArray& offsetCurves) const
{
    // A positive distance goes to the right of the direction as seen against the normal: direction
    // X and normal Z give -Y, so an offset of 2 moves the base to y = -2. A direction parallel to
    // the normal has no right side and is refused.
    const Vector3d right = dir_.crossProduct(unitNormal(normal));
    if (right.length() <= Tol::global().equalVector())
        return Status::degenerateGeometry;
    // Cloning keeps the actual class and properties. The copy is handed over as a raw pointer in
    // the array, and nothing here deletes it.
    auto* copy = UnboundedLine::cast(clone());
    if (!copy)
        return Status::outOfMemory;
    copy->base_ += right.normal() * offsetDist;
    offsetCurves.push_back(copy);
    return Status::ok;
}

Status UnboundedLine::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    if (params.empty()) {
        curveSegments.push_back(Entity::cast(clone()));
        return Status::ok;
    }
    const auto [lo, hi] = std::minmax_element(params.begin(), params.end());
    // The range is widened by 1 at each end so that no split parameter coincides with an outer
    // bound; the two outer bounds are then dropped. Parameters 2 and 5 are bounded by 1 and 6,
    // leaving 2 and 5.
    DoubleArray bounds = splitBounds(params, *lo - 1.0, *hi + 1.0);
    bounds.erase(bounds.begin());
    bounds.pop_back();
    // On a one-way line, a split at or before the base point would cut off nothing, or a piece of
    // no length, so it is dropped. If no split remains, the result is one whole copy.
    if (!bothWays())
        std::erase_if(bounds, [](double p) { return p <= 1e-12; });
    if (bounds.empty()) {
        curveSegments.push_back(Entity::cast(clone()));
        return Status::ok;
    }
    const auto addRay = [&](double at, const Vector3d& dir) {
        auto* ray = new Ray(base_ + dir_ * at, dir);
        ray->setPropertiesFrom(this);
        curveSegments.push_back(ray);
    };
    const auto addLine = [&](double from, double to) {
        auto* line = new Line(base_ + dir_ * from, base_ + dir_ * to);
        line->setPropertiesFrom(this);
        curveSegments.push_back(line);
    };
    // Pieces come out in order along the direction. Splits at 2 and 5 give a ray backwards from 2,
    // a line from 2 to 5 and a ray onwards from 5; on a one-way line the first piece is a line
    // from 0 to 2 instead.
    if (bothWays())
        addRay(bounds.front(), -dir_);
    else
        addLine(0.0, bounds.front());
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        addLine(bounds[i], bounds[i + 1]);
    addRay(bounds.back(), dir_);
    return Status::ok;
}

Status UnboundedLine::getArea(double& area) const
{
    area = 0.0;
    return Status::ok;
}

// An endless line has no finite box, so callers must expect this status.
Status UnboundedLine::subGetGeomExtents(Extents3d&) const { return Status::invalidExtents; }

Status UnboundedLine::subTransformBy(const Matrix3d& xform)
{
    // The transformed direction is tested before anything is stored, so a transform that flattens
    // it leaves the line untouched. Normalizing again keeps parameters equal to distances: after
    // scaling by 3, the point once at parameter 1 is at 3.
    const Vector3d dir = xform * dir_;
    if (dir.length() <= kNoDirection)
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    base_.transformBy(xform);
    dir_ = dir.normal();
    return Status::ok;
}

Status UnboundedLine::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    grips.push_back(base_);
    // The direction grips sit one unit from the base point, whatever the scale of the drawing.
    // Their order fixes the indices 0, 1 and 2 used when moving.
    grips.push_back(base_ + dir_);
    if (bothWays())
        grips.push_back(base_ - dir_);
    return Status::ok;
}

Status UnboundedLine::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The base grip wins over the others: if it is among those moved, the whole line shifts and
    // keeps its direction, even when the direction grips are listed too.
    for (int i : indices)
        if (i == 0)
            return setBasePoint(base_ + offset);
    for (int i : indices) {
        if (i == 1)
            return setUnitDir(base_ + dir_ + offset - base_);
        // Grip 2 lies behind the base, so the new direction points from the moved grip to the
        // base. With direction X, moving it by (1,1,0) gives (0,-1,0). Dragging a direction grip
        // onto the base leaves no direction, and setUnitDir refuses it.
        if (i == 2 && bothWays())
            return setUnitDir(base_ - (base_ - dir_ + offset));
    }
    return Status::ok;
}

Status UnboundedLine::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                        const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    // The nearest point on the line, clamped so that a point behind the start of a one-way line
    // snaps to the start.
    const auto foot = [&](const Point3d& p) { return base_ + dir_ * std::max((p - base_).dotProduct(dir_), lowestParam()); };
    switch (mode) {
    case OsnapMode::near: snapPoints.push_back(foot(pickPoint)); break;
    case OsnapMode::perpendicular: snapPoints.push_back(foot(lastPoint)); break;
    // The base point counts as the middle of a two-way line and as the end of a one-way line.
    case OsnapMode::mid:
        if (bothWays())
            snapPoints.push_back(base_);
        break;
    case OsnapMode::end:
        if (!bothWays())
            snapPoints.push_back(base_);
        break;
    default: break;
    }
    return Status::ok;
}

Status UnboundedLine::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    if (bothWays())
        pieces.push_back(Line3d(base_, dir_));
    else
        pieces.push_back(Ray3d(base_, dir_));
    return Status::ok;
}

void UnboundedLine::subList() const
{
    Curve::subList();
    printToCommandLine(L"\n            base point, " + pointText(base_) + L"\n             direction, " +
                       pointText(Point3d() + dir_));
}

Status UnboundedLine::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    // Base first, then direction; dwgInFields reads them in this same order.
    filer->writePoint3d(base_);
    filer->writeVector3d(dir_);
    return filer->filerStatus();
}

Status UnboundedLine::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readPoint3d(&base_);
    filer->readVector3d(&dir_);
    return filer->filerStatus();
}

// One field list serves both writing and reading, with Self const when writing. The subclass
// marker comes from the object, so derived classes file under their own name.
template <class Self, class Visit> void UnboundedLine::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{self.subclassName()});
    visit(dxfField(10, self.base_));
    // A direction that is no direction leaves the line's as it was.
    visit(dxfField(11, self.dir_, [](Vector3d& dir) {
        // The negated test also turns away a NaN length.
        if (!(dir.length() > kNoDirection))
            return false;
        dir = unitNormal(dir);
        return true;
    }));
}

Status UnboundedLine::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachDxfField(*this, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status UnboundedLine::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, visit); });
}

} // namespace cad
