/*
 * Keeps a chain of owned vertices and answers curve queries on the straight segments between them.
 * Queries collect the positions of the curve's vertices and either work on that array or wrap it
 * in a SegmentPath; neither is cached, so edits need no invalidation. Fitting first goes through
 * straighten, which makes the chain plain again, and then frames a new spline on what is left. The
 * kind, closed flag and segment count live in the polyline itself and must agree with the vertex
 * types that OwnedVertices holds.
 */
#include "host/database/entities/Polyline3d.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/OwnedVertices.h"
#include "host/database/entities/PolylineFields.h"
#include "host/database/entities/SegmentPath.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Polyline3d, Curve, L"POLYLINE", [] { return new Polyline3d(); })

using namespace curvesupport;
using namespace polylinefields;

namespace {

bool isControl(const Vertex3d& v) { return v.vertexType() == Vertex3d::Type::controlVertex; }
bool isFitVertex(const Vertex3d& v) { return v.vertexType() == Vertex3d::Type::fitVertex; }

// The open run of straight segments between two parameters of a chain.
Point3dArray subChain(const Point3dArray& pts, bool closed, double p0, double p1)
{
    // A closed chain has one segment more, from the last point back to the first. There must be at
    // least one segment, since the clamp below needs n - 1 not to be negative; getSplitCurves
    // returns early otherwise.
    const int n = static_cast<int>(closed ? pts.size() : pts.size() - 1);
    const auto at = [&](double p) {
        // The clamp puts the end parameter on the last segment instead of past it: with four open
        // points n is 3, so p = 3 gives i = 2 and a fraction of 1, the last point.
        const int i = std::clamp(static_cast<int>(std::floor(p)), 0, n - 1);
        const Point3d& a = pts[i];
        const Point3d& b = pts[(i + 1) % pts.size()];
        return a + (b - a) * (p - i);
    };
    Point3dArray out{at(p0)};
    // Adds the vertices strictly between the two ends, so an end that falls on a vertex is not
    // doubled: from 0.5 to 2.0 this adds vertex 1 only, and vertex 2 comes from at(p1).
    for (int i = static_cast<int>(std::floor(p0)) + 1; i < p1; ++i)
        out.push_back(pts[i % pts.size()]);
    out.push_back(at(p1));
    return out;
}

} // namespace

Polyline3d::Polyline3d() : vertices_(std::make_unique<OwnedVertices<Vertex3d>>()) {}

Polyline3d::Polyline3d(Type type, const Point3dArray& vertices, bool closed) : Polyline3d()
{
    // Set before the fitting below, because splineFit hands closed_ to frameSpline.
    closed_ = closed;
    for (const Point3d& p : vertices)
        appendVertex(new Vertex3d(p));
    if (type != Type::simplePoly)
        convertToPolyType(type);
}

Polyline3d::~Polyline3d() = default;

Status Polyline3d::convertToPolyType(Type type)
{
    return type == Type::simplePoly ? straighten() : splineFit(type, splineSegments_);
}

Status Polyline3d::straighten()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    if (type_ == Type::simplePoly)
        return Status::ok;
    // Fit vertices must go while their type still tells them apart; the edit below turns all that
    // remain into simple vertices. If the removal fails, type_ keeps its old value.
    if (const Status s = vertices_->keepIf([](const Vertex3d& v) { return !isFitVertex(v); }); s != Status::ok)
        return s;
    type_ = Type::simplePoly;
    return vertices_->edit([](Vertex3d& v) { v.setVertexType(Vertex3d::Type::simpleVertex); });
}

Status Polyline3d::splineFit(int segments)
{
    // The kind is worked out from type_ before the fit begins, since straighten inside it resets
    // type_ to simplePoly.
    return splineFit(splineTypeFor(type_), segments);
}

Status Polyline3d::splineFit(Type type, int segments)
{
    // Checked before anything changes, so a bad argument leaves the present fit in place.
    if (segments < 1 || type == Type::simplePoly)
        return Status::invalidInput;
    if (const Status s = straighten(); s != Status::ok)
        return s;
    // After straighten no control vertices are left, so this returns all the vertices, and they
    // become the frame.
    const Point3dArray frame = curvePoints();
    // The degree is at most one less than the number of frame points: a cubic fit on three points
    // uses degree 2. Two points give degree 1, and the polyline then stays plain with an ok
    // status.
    const int degree = std::min(type == Type::quadSplinePoly ? 2 : 3, static_cast<int>(frame.size()) - 1);
    if (degree < 2)
        return Status::ok;
    // New curve vertices take over this polyline's properties and are marked fitVertex, the mark
    // by which straighten finds and removes them later.
    const auto makeFit = [&](const Point3d& p) {
        auto* v = new Vertex3d(p);
        v->setPropertiesFrom(this);
        v->setVertexType(Vertex3d::Type::fitVertex);
        return v;
    };
    if (const Status s =
            vertices_->frameSpline(frame, degree, closed_, segments, Vertex3d::Type::controlVertex, *this, makeFit);
        s != Status::ok)
        return s;
    // Recorded only once the fit has succeeded; until then type_ is simplePoly from straighten.
    // Moving a grip later fits again with these two values.
    type_ = type;
    splineSegments_ = segments;
    return Status::ok;
}

Status Polyline3d::setClosed(bool closed)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Only the flag changes: the closing segment is derived from it and has no vertex of its own.
    closed_ = closed;
    return Status::ok;
}

double Polyline3d::length() const { return segments().length(); }

Status Polyline3d::appendVertex(Vertex3d* vertex) { return vertices_->append(vertex, *this); }

Status Polyline3d::appendVertex(ObjectId& newId, Vertex3d* vertex) { return vertices_->append(vertex, *this, newId); }

Status Polyline3d::insertVertexAt(ObjectId& newId, ObjectId indexVertexId, Vertex3d* vertex)
{
    return vertices_->insertAfter(indexVertexId, vertex, *this, newId);
}

Status Polyline3d::insertVertexAt(const Vertex3d* indexVertex, Vertex3d* vertex)
{
    return vertices_->insertAfter(indexVertex, vertex, *this);
}

std::unique_ptr<VertexIterator> Polyline3d::vertexIterator() const
{
    return std::make_unique<VertexIterator>(vertices_->items());
}

// Control vertices are counted here, unlike in curvePoints, so for a spline fit this is not the
// number of points on the curve.
int Polyline3d::numVertices() const { return static_cast<int>(vertices_->size()); }

Point3dArray Polyline3d::curvePoints() const
{
    Point3dArray pts;
    for (const Vertex3d* v : vertices_->all())
        if (!isControl(*v))
            pts.push_back(v->position());
    return pts;
}

SegmentPath Polyline3d::segments() const { return SegmentPath(curvePoints(), closed_); }

bool Polyline3d::isPlanar() const
{
    Plane plane;
    return getPlane(plane) == Status::ok;
}

Status Polyline3d::getPlane(Plane& plane) const
{
    const Point3dArray pts = curvePoints();
    if (pts.empty())
        return Status::degenerateGeometry;
    // The plane of the polygon's vector area; collinear points lie in many.
    Vector3d n;
    // Sums cross products fanned out from the first point, which gives twice the vector area. The
    // unit square in the XY plane yields (0, 0, 2), so the normal is +Z.
    for (std::size_t i = 0; i < pts.size(); ++i)
        n += (pts[i] - pts[0]).crossProduct(pts[(i + 1) % pts.size()] - pts[0]);
    if (n.length() <= kNoDirection) {
        // Without an area the normal only has to be perpendicular to the chord. A level chord,
        // such as (0,0,0) to (3,0,0), takes Z, as does one without length; a chord that rises or
        // falls takes some perpendicular vector.
        const Vector3d d = pts.back() - pts.front();
        n = d.length() > kNoDirection && std::fabs(d.normal().z) > Tol::global().equalVector() ? d.perpVector()
                                                                                              : Vector3d::kZAxis;
    }
    plane = Plane(pts[0], n.normal());
    // One point off the plane is enough to refuse. The plane argument has been overwritten by
    // then, so callers must go by the status.
    for (const Point3d& p : pts)
        if (plane.distanceTo(p) > Tol::global().equalPoint())
            return Status::notApplicable;
    return Status::ok;
}

Status Polyline3d::getStartParam(double& param) const
{
    if (vertices_->size() == 0)
        return Status::degenerateGeometry;
    param = 0.0;
    return Status::ok;
}

Status Polyline3d::getEndParam(double& param) const
{
    if (vertices_->size() == 0)
        return Status::degenerateGeometry;
    param = segments().endParam();
    return Status::ok;
}

Status Polyline3d::getStartPoint(Point3d& point) const { return segments().pointAtParam(0.0, point); }

Status Polyline3d::getEndPoint(Point3d& point) const
{
    const SegmentPath path = segments();
    return path.pointAtParam(path.endParam(), point);
}

Status Polyline3d::getPointAtParam(double param, Point3d& point) const { return segments().pointAtParam(param, point); }

Status Polyline3d::getParamAtPoint(const Point3d& point, double& param) const
{
    return segments().paramAtPoint(point, param);
}

Status Polyline3d::getDistAtParam(double param, double& dist) const { return segments().distAtParam(param, dist); }

Status Polyline3d::getParamAtDist(double dist, double& param) const { return segments().paramAtDist(dist, param); }

Status Polyline3d::getFirstDeriv(double param, Vector3d& deriv) const { return segments().firstDeriv(param, deriv); }

Status Polyline3d::getSecondDeriv(double param, Vector3d& deriv) const
{
    return segments().secondDeriv(param, deriv);
}

Status Polyline3d::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    const Point3dArray pts = curvePoints();
    const SegmentPath path(pts, closed_);
    if (path.numSegments() == 0)
        return Status::degenerateGeometry;
    const DoubleArray bounds = splitBounds(params, 0.0, path.endParam());
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        // Two bounds mean that nothing cuts the curve, so the single piece keeps all points and
        // the closed flag. Otherwise pieces are open: on a closed chain of four points, bounds 1.5
        // and 4 give the middle of segment 1, vertices 2 and 3, and vertex 0 again.
        const bool whole = bounds.size() == 2;
        // Pieces are plain even when this polyline is spline-fit, because the points passed on
        // already lie on the fitted curve.
        auto* piece = new Polyline3d(Type::simplePoly, whole ? pts : subChain(pts, closed_, bounds[i], bounds[i + 1]),
                                     whole && closed_);
        piece->setPropertiesFrom(this);
        curveSegments.push_back(piece);
    }
    return Status::ok;
}

Status Polyline3d::moveEnd(bool atStart, const Point3d& to)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    std::vector<Vertex3d*> all = vertices_->all();
    std::size_t pos = 0;
    bool found = false;
    // Finds the first or last curve vertex as an index into all vertices, control vertices
    // included. For control, fit, fit the start is at 1 and the end at 2.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!isControl(*all[i])) {
            if (!found || !atStart)
                pos = i;
            found = true;
        }
    return vertices_->editAt(pos, [&](Vertex3d& v) { v.setPosition(to); });
}

Status Polyline3d::extend(double newParam)
{
    const Point3dArray pts = curvePoints();
    const SegmentPath path(pts, closed_);
    if (closed_ || path.numSegments() == 0)
        return Status::notApplicable;
    // A parameter already on the curve would not extend it.
    if (inRange(newParam, 0.0, path.endParam()))
        return Status::invalidInput;
    const bool atStart = newParam < 0.0;
    const std::size_t n = pts.size();
    const Point3d& a = atStart ? pts[0] : pts[n - 2];
    const Point3d& b = atStart ? pts[1] : pts[n - 1];
    // The position along the end segment, where 0 is a and 1 is b. With four points the range is 0
    // to 3, so newParam 3.5 gives 3.5 - 2 = 1.5, half a segment past the last point; -0.5 lies
    // half a segment before the first.
    const double f = atStart ? newParam : newParam - (n - 2);
    return moveEnd(atStart, a + (b - a) * f);
}

Status Polyline3d::extend(bool extendStart, const Point3d& toPoint)
{
    const Point3dArray pts = curvePoints();
    if (closed_ || pts.size() < 2)
        return Status::notApplicable;
    const std::size_t n = pts.size();
    const Point3d& a = extendStart ? pts[0] : pts[n - 2];
    const Point3d& b = extendStart ? pts[1] : pts[n - 1];
    // Coinciding points give the line no direction.
    if (a.isEqualTo(b))
        return Status::degenerateGeometry;
    const Line3d line(a, b);
    const double t = line.paramOf(toPoint);
    // The moved end must stay on its own side of the segment's other point, or the segment would
    // vanish or turn round. Unlike the overload above, this one can also shorten: t = 0.5 moves
    // the end to the middle of the segment.
    if (extendStart ? t >= 1.0 : t <= 0.0)
        return Status::invalidInput;
    return moveEnd(extendStart, line.evalPoint(t));
}

Status Polyline3d::getArea(double& area) const
{
    const Point3dArray pts = curvePoints();
    Vector3d sum;
    // Triangles fanned out from the first point. Legs of 3 and 4 at a right angle give a cross
    // product of length 12 and an area of 6; fewer than three points skip the loop and give 0.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        sum += (pts[i] - pts[0]).crossProduct(pts[i + 1] - pts[0]);
    area = sum.length() / 2.0;
    return Status::ok;
}

Status Polyline3d::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    vertices_->reverse();
    return Status::ok;
}

bool Polyline3d::subWorldDraw(GiWorldDraw* wd)
{
    Point3dArray pts = curvePoints();
    // The closing segment is drawn by repeating the first point. With two points it would only
    // retrace the one segment.
    if (closed_ && pts.size() > 2)
        pts.push_back(pts.front());
    wd->geometry().polyline(pts);
    return true;
}

Status Polyline3d::subGetGeomExtents(Extents3d& extents) const
{
    const Point3dArray pts = curvePoints();
    if (pts.empty())
        return Status::invalidExtents;
    // Starts from empty extents, so whatever the caller passed in does not widen the result.
    extents = Extents3d();
    extents.addPoints(pts);
    return Status::ok;
}

Status Polyline3d::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Control vertices are transformed along with the curve's own. An affine map carries a
    // B-spline along with its frame, so no new fit is needed.
    return vertices_->edit([&](Vertex3d& v) { v.setPosition(xform * v.position()); });
}

Status Polyline3d::subExplode(EntityArray& pieces) const
{
    const Point3dArray pts = curvePoints();
    // For an empty open chain the subtraction wraps round to a huge number; the pts.size() > 1
    // test in the loop keeps it from being used.
    const std::size_t n = closed_ ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; pts.size() > 1 && i < n; ++i) {
        const Point3d& a = pts[i];
        const Point3d& b = pts[(i + 1) % pts.size()];
        if (a.isEqualTo(b))
            continue;
        auto* line = new Line(a, b);
        line->setPropertiesFrom(this);
        pieces.push_back(line);
    }
    return Status::ok;
}

Status Polyline3d::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // A spline fit shows grips on its frame, not on the points fitting added. subMoveGripPointsAt
    // uses the same isFitVertex test, and the two must stay in step for grip indices to mean the
    // same vertices.
    for (const Vertex3d* v : vertices_->all())
        if (!isFitVertex(*v))
            grips.push_back(v->position());
    return Status::ok;
}

Status Polyline3d::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const Status s =
        vertices_->editPicked(indices, isFitVertex, [&](Vertex3d& v) { v.setPosition(v.position() + offset); });
    // A plain chain is finished here. In a spline fit the fit vertices still follow the old frame,
    // so they are made anew below.
    if (s != Status::ok || type_ == Type::simplePoly)
        return s;
    return splineFit(type_, splineSegments_);
}

Status Polyline3d::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                     const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const Point3dArray pts = curvePoints();
    // Zero below two points, which also keeps pts.size() - 1 from wrapping round for an empty
    // chain.
    const std::size_t n = pts.size() < 2 ? 0 : closed_ ? pts.size() : pts.size() - 1;
    switch (mode) {
    case OsnapMode::end: snapPoints.insert(snapPoints.end(), pts.begin(), pts.end()); break;
    case OsnapMode::mid:
        for (std::size_t i = 0; i < n; ++i)
            snapPoints.push_back(pts[i] + (pts[(i + 1) % pts.size()] - pts[i]) * 0.5);
        break;
    case OsnapMode::near: {
        Point3d p;
        if (getClosestPointTo(pickPoint, p) == Status::ok)
            snapPoints.push_back(p);
        break;
    }
    case OsnapMode::perpendicular:
        for (std::size_t i = 0; i < n; ++i) {
            const Point3d& a = pts[i];
            const Point3d& b = pts[(i + 1) % pts.size()];
            if (a.isEqualTo(b))
                continue;
            // The foot of the perpendicular from the last point, not from the pick point; it
            // counts only when it falls within the segment.
            const double t = Line3d(a, b).paramOf(lastPoint);
            if (t >= 0.0 && t <= 1.0)
                snapPoints.push_back(a + (b - a) * t);
        }
        break;
    default: break;
    }
    return Status::ok;
}

Status Polyline3d::subGetGeomPieces(GeomPieceArray& pieces, bool extended) const
{
    segments().pieces(pieces, extended);
    return Status::ok;
}

Status Polyline3d::subErase(bool erasing) { return vertices_->setErased(erasing); }

void Polyline3d::subList() const
{
    Curve::subList();
    std::wstring text = closed_ ? L"\n            Closed" : L"\n            Open";
    text += L"\n          length   " + numberText(length());
    // Lists points on the curve, so a spline fit shows its fitted points and not its frame.
    for (const Point3d& p : curvePoints())
        text += L"\n          at point  " + pointText(p);
    printToCommandLine(text);
}

ObjectIdArray Polyline3d::subentityIds() const { return vertices_->ids(); }

Status Polyline3d::appendSubentity(Entity* subentity)
{
    return vertices_->appendSubentity(subentity, *this, Status::illegalEntityType,
                                      [this](Vertex3d* vertex) { return appendVertex(vertex); });
}

Status Polyline3d::subObjectToDatabase(Database* db) { return vertices_->toDatabase(db, objectId()); }

Status Polyline3d::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields reads in this same order: kind, closed flag, segment count, then the vertices.
    filer->writeUInt8(static_cast<std::uint8_t>(type_));
    filer->writeBool(closed_);
    filer->writeInt32(splineSegments_);
    return vertices_->fileOut(filer);
}

Status Polyline3d::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    type_ = readPolyType<Type>(filer);
    filer->readBool(&closed_);
    readSplineSegments(filer, splineSegments_);
    return vertices_->fileIn(filer, *this);
}

namespace {

// The drawing-file fields of a 3D polyline, each once, in file order
// (DxfField): its state is filed as the flags and the curve type.
template <class Visit> void forEachPolyline3dDxfField(std::int32_t& flags, std::int32_t& curveType, const Visit& visit)
{
    // These two hold no state of the polyline, so dxfInFields takes nothing back from them.
    const std::int16_t verticesFollow = 1;
    const Point3d elevation;
    visit(DxfSubclass{L"AcDb3dPolyline"});
    visit(dxfField(66, verticesFollow));
    visit(dxfField(10, elevation));
    visit(dxfField(70, flags));
    visit(dxfField(75, curveType, DxfWrite::unlessDefault));
}

} // namespace

Status Polyline3d::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    const bool spline = type_ != Type::simplePoly;
    // A closed cubic fit files 8 + 1 + 4 = 13 as its flags and 6 as its curve type. The segment
    // count is not among these fields.
    std::int32_t flags = kPolyline3d | (closed_ ? kClosed : 0) | (spline ? kSplineFit : 0);
    std::int32_t curve = curveType(spline, type_ == Type::quadSplinePoly);
    forEachPolyline3dDxfField(flags, curve, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Polyline3d::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    // Both start at 0 for groups that do not occur. A spline flag without a curve type therefore
    // reads as cubic.
    std::int32_t flags = 0, curve = 0;
    const Status s =
        readDxfFields(filer, [&](const auto& visit) { forEachPolyline3dDxfField(flags, curve, visit); });
    closed_ = (flags & kClosed) != 0;
    type_ = (flags & kSplineFit) ? splineType<Type>(curve) : Type::simplePoly;
    return s;
}

} // namespace cad
