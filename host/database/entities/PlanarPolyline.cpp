/*
 * Gives a planar polyline its curve behaviour by working on a 2D path and lifting the results into
 * the world through the normal and elevation. Queries build a SegmentPath from the current
 * vertices and ask it. Edits change a copy of the path and hand it to setPlanePath only once the
 * change has succeeded, so a refused extend leaves the polyline as it was. Parameters run from 0
 * to the number of segments.
 */
#include "host/database/entities/PlanarPolyline.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/GeomPiece.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/SegmentPath.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(PlanarPolyline, Curve, L"", nullptr)

using namespace curvesupport;

Status PlanarPolyline::setElevation(double elevation) { return setFinite(*this, elevation_, elevation); }

Status PlanarPolyline::setNormal(const Vector3d& normal) { return setNormalChecked(*this, normal_, normal); }

Status PlanarPolyline::setThickness(double thickness) { return setFinite(*this, thickness_, thickness); }

Point3d PlanarPolyline::toWorld(const Point2d& p) const { return toWcs(Point3d(p.x, p.y, elevation_), normal_); }

// The height above the plane is dropped, so a point off the plane is projected along the normal;
// toWorld() on the result gives its foot on the polyline's plane, not the point itself.
Point2d PlanarPolyline::toPlane(const Point3d& p) const
{
    const Point3d ocs = toOcs(p, normal_);
    return {ocs.x, ocs.y};
}

// Built anew from the vertices on each call and not kept, so it cannot go stale after an edit.
// Code that needs several answers should hold on to one, as getEndPoint() does.
SegmentPath PlanarPolyline::segments() const { return SegmentPath(planePath(), normal_, elevation_); }

double PlanarPolyline::length() const { return segments().length(); }

Status PlanarPolyline::getPlane(Plane& plane) const
{
    // The plane's origin is the point at x = y = 0 in the polyline's own system, raised to the
    // elevation.
    plane = Plane(toWcs(Point3d(0, 0, elevation_), normal_), normal_);
    return Status::ok;
}

Status PlanarPolyline::getStartParam(double& param) const
{
    // Only a path without vertices is refused; a single vertex is enough for a start parameter.
    if (planePath().vertices.empty())
        return Status::degenerateGeometry;
    param = 0.0;
    return Status::ok;
}

Status PlanarPolyline::getEndParam(double& param) const
{
    const PlanePath path = planePath();
    if (path.vertices.empty())
        return Status::degenerateGeometry;
    param = path.numSegments();
    return Status::ok;
}

Status PlanarPolyline::getStartPoint(Point3d& point) const { return segments().pointAtParam(0.0, point); }

Status PlanarPolyline::getEndPoint(Point3d& point) const
{
    const SegmentPath path = segments();
    return path.pointAtParam(path.endParam(), point);
}

Status PlanarPolyline::getPointAtParam(double param, Point3d& point) const
{
    return segments().pointAtParam(param, point);
}

Status PlanarPolyline::getParamAtPoint(const Point3d& point, double& param) const
{
    return segments().paramAtPoint(point, param);
}

Status PlanarPolyline::getDistAtParam(double param, double& dist) const
{
    return segments().distAtParam(param, dist);
}

Status PlanarPolyline::getParamAtDist(double dist, double& param) const
{
    return segments().paramAtDist(dist, param);
}

Status PlanarPolyline::getFirstDeriv(double param, Vector3d& deriv) const
{
    return segments().firstDeriv(param, deriv);
}

Status PlanarPolyline::getSecondDeriv(double param, Vector3d& deriv) const
{
    return segments().secondDeriv(param, deriv);
}

Status PlanarPolyline::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    PlanePath moved;
    // The offset goes into a separate path, so on failure nothing is added to offsetCurves.
    if (const Status s = planePath().offset(offsetDist, moved); s != Status::ok)
        return s;
    Curve* copy = copyWith(moved);
    if (!copy)
        return Status::outOfMemory;
    offsetCurves.push_back(copy);
    return Status::ok;
}

Status PlanarPolyline::getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                                       EntityArray& offsetCurves) const
{
    const Vector3d n = unitNormal(normal);
    // Either direction of the polyline's normal will do, but a tilted one has no meaning for a
    // curve offset within its own plane.
    if (!n.isParallelTo(normal_))
        return Status::notApplicable;
    // The sign of the distance picks a side as seen along the polyline's own normal. Seen from the
    // opposite normal the sides swap, so a distance of 2 is passed on as -2.
    return getOffsetCurves(n.dotProduct(normal_) < 0.0 ? -offsetDist : offsetDist, offsetCurves);
}

Status PlanarPolyline::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    const PlanePath path = planePath();
    if (path.numSegments() == 0)
        return Status::degenerateGeometry;
    // Each piece becomes a new curve made from this one, added after whatever curveSegments
    // already holds.
    for (const PlanePath& piece : path.split(params))
        curveSegments.push_back(copyWith(piece));
    return Status::ok;
}

Status PlanarPolyline::extend(double newParam)
{
    PlanePath longer = planePath();
    if (const Status s = longer.extend(newParam); s != Status::ok)
        return s;
    return setPlanePath(longer);
}

Status PlanarPolyline::extend(bool extendStart, const Point3d& toPoint)
{
    PlanePath longer = planePath();
    // The target is first dropped onto the plane, so a point above it extends the curve towards
    // the point's projection.
    if (const Status s = longer.extend(extendStart, toPlane(toPoint)); s != Status::ok)
        return s;
    return setPlanePath(longer);
}

Status PlanarPolyline::getArea(double& area) const
{
    area = planePath().area();
    return Status::ok;
}

Status PlanarPolyline::reverseCurve()
{
    PlanePath reversed = planePath();
    reversed.reverse();
    return setPlanePath(reversed);
}

// Works out what xform means within the plane without changing the polyline. convertToLocal
// receives copies of the normal and elevation, replaces them with the transformed ones and returns
// the 2D matrix. The path is then transformed as a trial on a copy, so a matrix it cannot take is
// reported before any member has been altered.
Status PlanarPolyline::localTransform(const Matrix3d& xform, const PlanePath& path, Matrix2d& local,
                                      Vector3d& normal, double& elevation) const
{
    normal = normal_;
    elevation = elevation_;
    local = xform.convertToLocal(normal, elevation);
    PlanePath probe = path;
    return probe.transformBy(local);
}

void PlanarPolyline::takePlane(const Matrix3d& xform, const Vector3d& normal, double elevation)
{
    // Must run while normal_ and thickness_ still hold the old values. The old extrusion vector is
    // transformed, its length gives the new thickness and its side of the new normal the sign:
    // thickness 2 scaled by 3 becomes 6, and if a mirror turns the vector against the new normal,
    // 2 becomes -2.
    const Vector3d up = xform * (normal_ * thickness_);
    thickness_ = std::copysign(up.length(), up.dotProduct(normal));
    normal_ = normal;
    elevation_ = elevation;
}

Status PlanarPolyline::subGetGeomExtents(Extents3d& extents) const
{
    const PlanePath path = planePath();
    if (path.vertices.empty())
        return Status::invalidExtents;
    extents = SegmentPath(path, normal_, elevation_).extents();
    double widest = 0.0;
    for (const PlaneVertex& v : path.vertices)
        widest = std::max({widest, v.startWidth, v.endWidth});
    if (widest > 0.0) {
        // Half the widest width found at any vertex is the margin for the whole box. A width of
        // 0.5 adds 0.25 along each world axis, once with each sign so that both corners move out.
        const double h = widest / 2.0;
        extents.expandBy(Vector3d(h, h, h)).expandBy(Vector3d(-h, -h, -h));
    }
    // Comes after the widening so that the thickness sweeps the widened box.
    extents = extruded(extents, normal_, thickness_);
    return Status::ok;
}

Status PlanarPolyline::subExplode(EntityArray& pieces) const
{
    const PlanePath path = planePath();
    for (int i = 0; i < path.numSegments(); ++i) {
        const Point2d& a = path.segmentStart(i);
        const Point2d& b = path.segmentEnd(i);
        // Coinciding ends give no piece, so there can be fewer pieces than segments and their
        // indices need not match.
        if (a.isEqualTo(b))
            continue;
        Curve* piece = nullptr;
        if (path.isArc(i)) {
            CircArc3d arc(toWorld(a), toWorld(b), path.vertices[i].bulge, normal_);
            if (arc.normal().dotProduct(normal_) < 0.0)
                arc.reverse(); // arcs run counterclockwise about the polyline's normal
            double start = 0.0, end = 0.0;
            // The angles are read only after the possible reversal, because the Arc is created
            // with the polyline's normal and its angles must be measured about that same
            // direction.
            arc.getOcsAngles(start, end);
            auto* arcPiece = new Arc(arc.center(), normal_, arc.radius(), start, end);
            arcPiece->setThickness(thickness_);
            piece = arcPiece;
        } else {
            auto* line = new Line(toWorld(a), toWorld(b));
            // The line is built from its end points alone, so it needs the normal set to extrude
            // its thickness the same way as the polyline.
            line->setNormal(normal_);
            line->setThickness(thickness_);
            piece = line;
        }
        // The piece takes over the polyline's entity properties and then belongs to whoever
        // receives the array; nothing here frees it.
        piece->setPropertiesFrom(this);
        pieces.push_back(piece);
    }
    return Status::ok;
}

Status PlanarPolyline::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                         const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const PlanePath path = planePath();
    GeomPieceArray pieces;
    // Taken without extension, so the modes that use these pieces snap only to what the polyline
    // really covers.
    SegmentPath(path, normal_, elevation_).pieces(pieces, false);
    switch (mode) {
    case OsnapMode::end:
        for (const PlaneVertex& v : path.vertices)
            snapPoints.push_back(toWorld(v.point));
        break;
    case OsnapMode::mid:
        // One midpoint per segment, not one for the whole curve.
        for (int i = 0; i < path.numSegments(); ++i)
            snapPoints.push_back(toWorld(path.pointOnSegment(i, 0.5)));
        break;
    case OsnapMode::near: {
        Point3d p;
        if (getClosestPointTo(pickPoint, p) == Status::ok)
            snapPoints.push_back(p);
        break;
    }
    case OsnapMode::perpendicular:
    case OsnapMode::center:
    case OsnapMode::quad:
    case OsnapMode::tangent:
        for (const GeomPiece& piece : pieces) {
            const auto* line = std::get_if<LinearEnt3d>(&piece.shape());
            // The foot of the perpendicular from lastPoint counts only when it falls on the
            // segment: for one from (0,0) to (10,0), lastPoint (4,3) snaps to (4,0), while (12,3)
            // gives nothing. The degenerate test comes first because a line without length has no
            // direction to project on.
            if (line && mode == OsnapMode::perpendicular && !line->isDegenerate() &&
                line->isWithinBounds(line->paramOf(lastPoint)))
                snapPoints.push_back(line->evalPoint(line->paramOf(lastPoint)));
            // Arc pieces are handled for all four modes, while straight ones answer only to
            // perpendicular.
            if (const auto* arc = std::get_if<CircArc3d>(&piece.shape()))
                circularOsnaps(*arc, mode, pickPoint, lastPoint, snapPoints);
        }
        break;
    // Other modes add no points and still return ok.
    default: break;
    }
    return Status::ok;
}

Status PlanarPolyline::subGetGeomPieces(GeomPieceArray& pieces, bool extended) const
{
    segments().pieces(pieces, extended);
    return Status::ok;
}

void PlanarPolyline::subList() const
{
    Curve::subList();
    const PlanePath path = planePath();
    double area = 0.0;
    getArea(area);
    std::wstring text = path.closed ? L"\n            Closed" : L"\n            Open";
    text += L"\n            area   " + numberText(area) + L"\n          length   " + numberText(length());
    for (const PlaneVertex& v : path.vertices) {
        text += L"\n          at point  " + pointText(toWorld(v.point));
        // Bulge and widths are listed only when they are not zero, so a plain vertex shows just
        // its point.
        if (v.bulge != 0.0)
            text += L"  bulge " + numberText(v.bulge);
        if (v.startWidth != 0.0 || v.endWidth != 0.0)
            text += L"  widths " + numberText(v.startWidth) + L" " + numberText(v.endWidth);
    }
    printToCommandLine(text);
}

// Writes the base fields, the elevation, then thickness and normal. dwgInFields() must read in
// exactly this order, so a change to one needs the same change in the other. The vertices are not
// written here.
Status PlanarPolyline::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeDouble(elevation_);
    writeExtrusion(filer, thickness_, normal_);
    return filer->filerStatus();
}

Status PlanarPolyline::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readDouble(&elevation_);
    readExtrusion(filer, thickness_, normal_);
    // The filer's status is checked once, after both reads, so on an error the members may already
    // have been touched.
    return filer->filerStatus();
}

} // namespace cad
