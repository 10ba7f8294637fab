#include "host/database/entities/Polyline.h"

#include "host/database/RxClass.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/GeomPiece.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/SegmentPath.h"
#include "host/editor/CommandLineOutput.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/graphics/GiCommonDraw.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Polyline, Curve, L"LWPOLYLINE", [] { return new Polyline(); })

using namespace curvesupport;

namespace {

bool validWidth(double w) { return std::isfinite(w) && (w >= 0.0 || w == -1.0); }

} // namespace

Point3d Polyline::toWorld(const Point2d& p) const { return toWcs(Point3d(p.x, p.y, elevation_), normal_); }

Point2d Polyline::toPlane(const Point3d& p) const
{
    const Point3d ocs = toOcs(p, normal_);
    return {ocs.x, ocs.y};
}

SegmentPath Polyline::segments() const { return SegmentPath(path_, normal_, elevation_); }

Polyline* Polyline::copyWith(PlanePath path) const
{
    auto* copy = Polyline::cast(clone());
    if (copy)
        copy->path_ = std::move(path);
    return copy;
}

Status Polyline::addVertexAt(unsigned index, const Point2d& point, double bulge, double startWidth, double endWidth)
{
    if (index > numVerts())
        return Status::invalidIndex;
    if (!std::isfinite(bulge) || !validWidth(startWidth) || !validWidth(endWidth))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    PlaneVertex v{point, bulge, startWidth < 0.0 ? constantWidth_ : startWidth,
                  endWidth < 0.0 ? constantWidth_ : endWidth};
    path_.vertices.insert(path_.vertices.begin() + index, v);
    return Status::ok;
}

Status Polyline::removeVertexAt(unsigned index)
{
    if (index >= numVerts())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.vertices.erase(path_.vertices.begin() + index);
    return Status::ok;
}

Status Polyline::getPointAt(unsigned index, Point2d& point) const
{
    if (index >= numVerts())
        return Status::invalidIndex;
    point = path_.vertices[index].point;
    return Status::ok;
}

Status Polyline::getPointAt(unsigned index, Point3d& point) const
{
    if (index >= numVerts())
        return Status::invalidIndex;
    point = toWorld(path_.vertices[index].point);
    return Status::ok;
}

Status Polyline::setPointAt(unsigned index, const Point2d& point)
{
    if (index >= numVerts())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.vertices[index].point = point;
    return Status::ok;
}

Status Polyline::getBulgeAt(unsigned index, double& bulge) const
{
    if (index >= numVerts())
        return Status::invalidIndex;
    bulge = path_.vertices[index].bulge;
    return Status::ok;
}

Status Polyline::setBulgeAt(unsigned index, double bulge)
{
    if (index >= numVerts())
        return Status::invalidIndex;
    if (!std::isfinite(bulge))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.vertices[index].bulge = bulge;
    return Status::ok;
}

Status Polyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const
{
    if (index >= numVerts())
        return Status::invalidIndex;
    startWidth = path_.vertices[index].startWidth;
    endWidth = path_.vertices[index].endWidth;
    return Status::ok;
}

Status Polyline::setWidthsAt(unsigned index, double startWidth, double endWidth)
{
    if (index >= numVerts())
        return Status::invalidIndex;
    if (!validWidth(startWidth) || !validWidth(endWidth))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.vertices[index].startWidth = startWidth < 0.0 ? constantWidth_ : startWidth;
    path_.vertices[index].endWidth = endWidth < 0.0 ? constantWidth_ : endWidth;
    return Status::ok;
}

Status Polyline::getConstantWidth(double& width) const
{
    const int n = path_.numSegments();
    if (n == 0) {
        width = constantWidth_;
        return Status::ok;
    }
    const double w = path_.vertices[0].startWidth;
    for (int i = 0; i < n; ++i)
        if (path_.vertices[i].startWidth != w || path_.vertices[i].endWidth != w)
            return Status::notApplicable;
    width = w;
    return Status::ok;
}

Status Polyline::setConstantWidth(double width)
{
    if (!(width >= 0.0) || !std::isfinite(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    constantWidth_ = width;
    for (PlaneVertex& v : path_.vertices)
        v.startWidth = v.endWidth = width;
    return Status::ok;
}

Status Polyline::setClosed(bool closed)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.closed = closed;
    return Status::ok;
}

Status Polyline::setElevation(double elevation)
{
    if (!std::isfinite(elevation))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    elevation_ = elevation;
    return Status::ok;
}

Status Polyline::setNormal(const Vector3d& normal)
{
    if (normal.length() <= kNoDirection)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    normal_ = unitNormal(normal);
    return Status::ok;
}

Status Polyline::setThickness(double thickness)
{
    if (!std::isfinite(thickness))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    thickness_ = thickness;
    return Status::ok;
}

Status Polyline::setPlinegen(bool on)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    plinegen_ = on;
    return Status::ok;
}

bool Polyline::isOnlyLines() const
{
    for (int i = 0; i < path_.numSegments(); ++i)
        if (path_.isArc(i))
            return false;
    return true;
}

double Polyline::length() const { return segments().length(); }

Polyline::SegType Polyline::segType(unsigned index) const
{
    if (numVerts() == 0)
        return SegType::empty;
    if (numVerts() == 1)
        return index == 0 ? SegType::point : SegType::empty;
    if (!validSegment(index))
        return SegType::empty;
    if (path_.segmentStart(index).isEqualTo(path_.segmentEnd(index)))
        return SegType::coincident;
    return path_.isArc(index) ? SegType::arc : SegType::line;
}

Status Polyline::getLineSegAt(unsigned index, LineSeg2d& seg) const
{
    const SegType type = segType(index);
    if (type != SegType::line && type != SegType::coincident)
        return type == SegType::arc ? Status::notApplicable : Status::invalidIndex;
    seg.set(path_.segmentStart(index), path_.segmentEnd(index));
    return Status::ok;
}

Status Polyline::getLineSegAt(unsigned index, LineSeg3d& seg) const
{
    LineSeg2d flat;
    if (const Status s = getLineSegAt(index, flat); s != Status::ok)
        return s;
    seg.set(toWorld(flat.startPoint()), toWorld(flat.endPoint()));
    return Status::ok;
}

Status Polyline::getArcSegAt(unsigned index, CircArc2d& arc) const
{
    const SegType type = segType(index);
    if (type != SegType::arc)
        return type == SegType::empty || type == SegType::point ? Status::invalidIndex : Status::notApplicable;
    arc.set(path_.segmentStart(index), path_.segmentEnd(index), path_.vertices[index].bulge);
    return Status::ok;
}

Status Polyline::getArcSegAt(unsigned index, CircArc3d& arc) const
{
    const SegType type = segType(index);
    if (type != SegType::arc)
        return type == SegType::empty || type == SegType::point ? Status::invalidIndex : Status::notApplicable;
    arc.set(toWorld(path_.segmentStart(index)), toWorld(path_.segmentEnd(index)), path_.vertices[index].bulge, normal_);
    return Status::ok;
}

bool Polyline::onSegAt(unsigned index, const Point2d& point, double& param) const
{
    if (!validSegment(index))
        return false;
    PlanePath one({path_.vertices[index], {path_.segmentEnd(index)}}, false);
    double p = 0.0;
    if (SegmentPath(one, Vector3d::kZAxis, 0.0).paramAtPoint(Point3d(point.x, point.y, 0.0), p) != Status::ok)
        return false;
    param = index + p;
    return true;
}

Status Polyline::reset(bool reuse, unsigned newSize)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.vertices.resize(reuse ? std::min(newSize, numVerts()) : 0);
    return Status::ok;
}

Status Polyline::getPlane(Plane& plane) const
{
    plane = Plane(toWcs(Point3d(0, 0, elevation_), normal_), normal_);
    return Status::ok;
}

Status Polyline::getStartParam(double& param) const
{
    if (numVerts() == 0)
        return Status::degenerateGeometry;
    param = 0.0;
    return Status::ok;
}

Status Polyline::getEndParam(double& param) const
{
    if (numVerts() == 0)
        return Status::degenerateGeometry;
    param = path_.numSegments();
    return Status::ok;
}

Status Polyline::getStartPoint(Point3d& point) const { return segments().pointAtParam(0.0, point); }

Status Polyline::getEndPoint(Point3d& point) const
{
    const SegmentPath path = segments();
    return path.pointAtParam(path.endParam(), point);
}

Status Polyline::getPointAtParam(double param, Point3d& point) const { return segments().pointAtParam(param, point); }

Status Polyline::getParamAtPoint(const Point3d& point, double& param) const
{
    return segments().paramAtPoint(point, param);
}

Status Polyline::getDistAtParam(double param, double& dist) const { return segments().distAtParam(param, dist); }

Status Polyline::getParamAtDist(double dist, double& param) const { return segments().paramAtDist(dist, param); }

Status Polyline::getFirstDeriv(double param, Vector3d& deriv) const { return segments().firstDeriv(param, deriv); }

Status Polyline::getSecondDeriv(double param, Vector3d& deriv) const { return segments().secondDeriv(param, deriv); }

Status Polyline::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    PlanePath moved;
    if (const Status s = path_.offset(offsetDist, moved); s != Status::ok)
        return s;
    Polyline* copy = copyWith(std::move(moved));
    if (!copy)
        return Status::outOfMemory;
    offsetCurves.push_back(copy);
    return Status::ok;
}

Status Polyline::getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                                 EntityArray& offsetCurves) const
{
    const Vector3d n = unitNormal(normal);
    if (!n.isParallelTo(normal_))
        return Status::notApplicable;
    return getOffsetCurves(n.dotProduct(normal_) < 0.0 ? -offsetDist : offsetDist, offsetCurves);
}

Status Polyline::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    if (path_.numSegments() == 0)
        return Status::degenerateGeometry;
    for (PlanePath& piece : path_.split(params))
        curveSegments.push_back(copyWith(std::move(piece)));
    return Status::ok;
}

Status Polyline::extend(double newParam)
{
    PlanePath longer = path_;
    if (const Status s = longer.extend(newParam); s != Status::ok)
        return s;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_ = std::move(longer);
    return Status::ok;
}

Status Polyline::extend(bool extendStart, const Point3d& toPoint)
{
    PlanePath longer = path_;
    if (const Status s = longer.extend(extendStart, toPlane(toPoint)); s != Status::ok)
        return s;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_ = std::move(longer);
    return Status::ok;
}

Status Polyline::getArea(double& area) const
{
    area = path_.area();
    return Status::ok;
}

Status Polyline::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.reverse();
    return Status::ok;
}

bool Polyline::subWorldDraw(GiWorldDraw* wd)
{
    wd->geometry().pline(*this);
    return true;
}

Status Polyline::subGetGeomExtents(Extents3d& extents) const
{
    if (numVerts() == 0)
        return Status::invalidExtents;
    extents = segments().extents();
    double widest = 0.0;
    for (const PlaneVertex& v : path_.vertices)
        widest = std::max({widest, v.startWidth, v.endWidth});
    if (widest > 0.0) {
        const double h = widest / 2.0;
        extents.expandBy(Vector3d(h, h, h)).expandBy(Vector3d(-h, -h, -h));
    }
    extents = extruded(extents, normal_, thickness_);
    return Status::ok;
}

Status Polyline::subTransformBy(const Matrix3d& xform)
{
    Vector3d normal = normal_;
    double elevation = elevation_;
    const Matrix2d local = xform.convertToLocal(normal, elevation);
    PlanePath moved = path_;
    if (const Status s = moved.transformBy(local); s != Status::ok)
        return s;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const Vector3d up = xform * (normal_ * thickness_);
    thickness_ = std::copysign(up.length(), up.dotProduct(normal));
    path_ = std::move(moved);
    normal_ = normal;
    elevation_ = elevation;
    constantWidth_ *= std::sqrt(std::fabs(local.det()));
    return Status::ok;
}

Status Polyline::subExplode(EntityArray& pieces) const
{
    for (int i = 0; i < path_.numSegments(); ++i) {
        const Point2d& a = path_.segmentStart(i);
        const Point2d& b = path_.segmentEnd(i);
        if (a.isEqualTo(b))
            continue;
        Curve* piece = nullptr;
        if (path_.isArc(i)) {
            CircArc3d arc(toWorld(a), toWorld(b), path_.vertices[i].bulge, normal_);
            if (arc.normal().dotProduct(normal_) < 0.0)
                arc.reverse(); // arcs run counterclockwise about the polyline's normal
            double start = 0.0, end = 0.0;
            arc.getOcsAngles(start, end);
            piece = new Arc(arc.center(), normal_, arc.radius(), start, end);
            static_cast<Arc*>(piece)->setThickness(thickness_);
        } else {
            auto* line = new Line(toWorld(a), toWorld(b));
            line->setNormal(normal_);
            line->setThickness(thickness_);
            piece = line;
        }
        piece->setPropertiesFrom(this);
        pieces.push_back(piece);
    }
    return Status::ok;
}

Status Polyline::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    for (const PlaneVertex& v : path_.vertices)
        grips.push_back(toWorld(v.point));
    return Status::ok;
}

Status Polyline::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    for (int i : indices)
        if (i >= 0 && static_cast<unsigned>(i) < numVerts())
            path_.vertices[i].point = toPlane(toWorld(path_.vertices[i].point) + offset);
    return Status::ok;
}

Status Polyline::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                   const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const SegmentPath path = segments();
    switch (mode) {
    case OsnapMode::end:
        for (const PlaneVertex& v : path_.vertices)
            snapPoints.push_back(toWorld(v.point));
        break;
    case OsnapMode::mid:
        for (int i = 0; i < path_.numSegments(); ++i)
            snapPoints.push_back(toWorld(path_.pointOnSegment(i, 0.5)));
        break;
    case OsnapMode::near: {
        Point3d p;
        if (getClosestPointTo(pickPoint, p) == Status::ok)
            snapPoints.push_back(p);
        break;
    }
    case OsnapMode::perpendicular: {
        GeomPieceArray pieces;
        path.pieces(pieces, false);
        for (const GeomPiece& piece : pieces) {
            if (const auto* line = std::get_if<LinearEnt3d>(&piece.shape())) {
                if (!line->isDegenerate() && line->isWithinBounds(line->paramOf(lastPoint)))
                    snapPoints.push_back(line->evalPoint(line->paramOf(lastPoint)));
            } else if (const auto* arc = std::get_if<CircArc3d>(&piece.shape())) {
                circularOsnaps(*arc, mode, pickPoint, lastPoint, snapPoints);
            }
        }
        break;
    }
    case OsnapMode::center:
    case OsnapMode::quad:
    case OsnapMode::tangent:
        for (unsigned i = 0; static_cast<int>(i) < path_.numSegments(); ++i) {
            CircArc3d arc;
            if (getArcSegAt(i, arc) == Status::ok)
                circularOsnaps(arc, mode, pickPoint, lastPoint, snapPoints);
        }
        break;
    default: break;
    }
    return Status::ok;
}

Status Polyline::subGetGeomPieces(GeomPieceArray& pieces, bool extended) const
{
    segments().pieces(pieces, extended);
    return Status::ok;
}

void Polyline::subList() const
{
    Curve::subList();
    double area = 0.0;
    getArea(area);
    std::wstring text = path_.closed ? L"\n            Closed" : L"\n            Open";
    double width = 0.0;
    if (getConstantWidth(width) == Status::ok)
        text += L"\n    Constant width    " + numberText(width);
    text += L"\n            area   " + numberText(area) + L"\n          length   " + numberText(length());
    for (const PlaneVertex& v : path_.vertices) {
        text += L"\n          at point  " + pointText(toWorld(v.point));
        if (v.bulge != 0.0)
            text += L"  bulge " + numberText(v.bulge);
    }
    printToCommandLine(text);
}

Status Polyline::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeInt32(static_cast<std::int32_t>(numVerts()));
    for (const PlaneVertex& v : path_.vertices) {
        filer->writePoint2d(v.point);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
    }
    filer->writeBool(path_.closed);
    filer->writeBool(plinegen_);
    filer->writeDouble(constantWidth_);
    filer->writeDouble(elevation_);
    filer->writeDouble(thickness_);
    filer->writeVector3d(normal_);
    return filer->filerStatus();
}

Status Polyline::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    std::int32_t n = 0;
    filer->readInt32(&n);
    if (n < 0)
        return Status::filerError;
    path_.vertices.clear();
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
        PlaneVertex v;
        filer->readPoint2d(&v.point);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        path_.vertices.push_back(v);
    }
    filer->readBool(&path_.closed);
    filer->readBool(&plinegen_);
    filer->readDouble(&constantWidth_);
    filer->readDouble(&elevation_);
    filer->readDouble(&thickness_);
    filer->readVector3d(&normal_);
    return filer->filerStatus();
}

Status Polyline::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbPolyline");
    filer->writeInt32(90, static_cast<std::int32_t>(numVerts()));
    filer->writeInt16(70, static_cast<std::int16_t>((path_.closed ? 1 : 0) | (plinegen_ ? 128 : 0)));
    // Vertex widths are left out when every vertex has the constant width.
    const bool constant = std::all_of(path_.vertices.begin(), path_.vertices.end(), [&](const PlaneVertex& v) {
        return v.startWidth == constantWidth_ && v.endWidth == constantWidth_;
    });
    if (constantWidth_ != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(43, constantWidth_);
    if (elevation_ != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(38, elevation_);
    writeThickness(filer, thickness_);
    for (const PlaneVertex& v : path_.vertices) {
        filer->writePoint2d(10, v.point);
        if (!constant) {
            filer->writeDouble(40, v.startWidth);
            filer->writeDouble(41, v.endWidth);
        }
        if (v.bulge != 0.0)
            filer->writeDouble(42, v.bulge);
    }
    writeNormal(filer, normal_);
    return filer->filerStatus();
}

Status Polyline::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    path_ = PlanePath();
    double constant = 0.0;
    bool perVertexWidths = false;
    const Status s = readGroups(filer, [&](const TypedValue& v) {
        PlaneVertex* last = path_.vertices.empty() ? nullptr : &path_.vertices.back();
        switch (v.code()) {
        case 70:
            path_.closed = (v.asInt() & 1) != 0;
            plinegen_ = (v.asInt() & 128) != 0;
            break;
        case 43: constant = v.asReal(); break;
        case 38: elevation_ = v.asReal(); break;
        case 39: thickness_ = v.asReal(); break;
        case 10: path_.vertices.push_back({Point2d(v.asPoint().x, v.asPoint().y)}); break;
        case 40:
            if (last) {
                last->startWidth = v.asReal();
                perVertexWidths = true;
            }
            break;
        case 41:
            if (last) {
                last->endWidth = v.asReal();
                perVertexWidths = true;
            }
            break;
        case 42:
            if (last)
                last->bulge = v.asReal();
            break;
        case 210: normal_ = unitNormal(v.asPoint().asVector()); break;
        default: break;
        }
    });
    constantWidth_ = constant;
    if (!perVertexWidths)
        for (PlaneVertex& v : path_.vertices)
            v.startWidth = v.endWidth = constant;
    return s;
}

} // namespace cad
