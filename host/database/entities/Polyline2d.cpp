/*
 * Holds the heavy 2D polyline, whose vertices are entities of their own kept in vertices_ while
 * the polyline stores the plane, closure, default widths and fit type. Fitting first goes back to
 * the plain vertices through straighten(), then adds curve points from biarcs or a spline frame.
 * planePath() reduces the vertices to the curve itself, and drawing, width queries and transforms
 * work from that path. setPlanePath() writes such a path back into the existing vertices. Grip
 * edits move the plain or frame vertices and then call refit(), so the added points are always
 * derived again.
 */
#include "host/database/entities/Polyline2d.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/OwnedVertices.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/PolylineFields.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Polyline2d, PlanarPolyline, L"POLYLINE", [] { return new Polyline2d(); })

using namespace curvesupport;
using namespace polylinefields;

namespace {

// Frame vertices steer a spline but do not lie on its curve, so path reading and writing pass over
// them.
bool isFrame(const Vertex2d& v) { return v.vertexType() == Vertex2d::Type::splineCtlVertex; }

// Matches the vertices a fit has added. straighten() drops them and grips pass over them, since a
// refit computes them anew.
bool isFitted(const Vertex2d& v)
{
    return v.vertexType() == Vertex2d::Type::curveFitVertex || v.vertexType() == Vertex2d::Type::splineFitVertex;
}

// A vector too short to have a direction gives the zero vector instead of a division by almost
// nothing. In biarc() a zero tangent yields a zero angle, hence a straight piece on that side.
Vector2d unitOrZero(const Vector2d& v)
{
    const double len = v.length();
    return len > kNoDirection ? v / len : Vector2d();
}

// The angle that turns u to v, from -pi to pi and positive counterclockwise, which matches the
// sign of a bulge.
double signedAngle(const Vector2d& u, const Vector2d& v) { return std::atan2(u.crossProduct(v), u.dotProduct(v)); }

// The joint of the two arcs from a (tangent t0) to b (tangent t1) whose
// tangents agree at the joint, and the bulges of both arcs.
bool biarc(const Point2d& a, const Vector2d& t0, const Point2d& b, const Vector2d& t1, Point2d& joint, double& bulge0,
           double& bulge1)
{
    // The joint is the midpoint of a + t0*d and b - t1*d, with those two points 2d apart. That
    // condition gives denom*d*d + 2*vt*d - vv = 0, and its root with the plus sign is taken. From
    // (0,0) heading (0,1) to (2,0) heading (0,-1): vt = 0, vv = 4, denom = 4, so d = 1 and the
    // joint is (1,1).
    const Vector2d v = b - a;
    const Vector2d t = t0 + t1;
    const double vt = v.dotProduct(t), vv = v.lengthSqrd();
    const double denom = 2.0 * (1.0 - t0.dotProduct(t1));
    double d = 0.0;
    // Equal tangents make the quadratic term vanish, which leaves the linear solution below. If
    // the chord is also perpendicular to them, no finite d exists and the fit is refused.
    if (std::fabs(denom) > 1e-12)
        d = (-vt + std::sqrt(vt * vt + denom * vv)) / denom;
    else if (std::fabs(v.dotProduct(t1)) > 1e-12 * std::sqrt(vv))
        d = vv / (4.0 * v.dotProduct(t1));
    else
        return false;
    joint = a + (t0 * d + (v - t1 * d)) * 0.5;
    // A joint on top of an end would leave a chord without direction, and so no usable bulge.
    if (joint.distanceTo(a) <= kNoDirection || joint.distanceTo(b) <= kNoDirection)
        return false;
    // The angle between tangent and chord is half the arc's included angle, and a bulge is the
    // tangent of a quarter of that angle, hence the division by 2. In the example above both
    // angles are -45 degrees, so both bulges are about -0.414, two clockwise quarter circles.
    bulge0 = std::tan(signedAngle(t0, joint - a) / 2.0);
    bulge1 = std::tan(signedAngle(b - joint, t1) / 2.0);
    return true;
}

} // namespace

// The vertex container exists from here on; the other constructor delegates to this one so that it
// can append at once.
Polyline2d::Polyline2d() : vertices_(std::make_unique<OwnedVertices<Vertex2d>>()) {}

Polyline2d::Polyline2d(Type type, const Point3dArray& vertices, double elevation, bool closed,
                       double defaultStartWidth, double defaultEndWidth, const DoubleArray* bulges)
    : Polyline2d()
{
    elevation_ = elevation;
    closed_ = closed;
    defaultStartWidth_ = defaultStartWidth;
    defaultEndWidth_ = defaultEndWidth;
    // The z of the given points is dropped in favour of elevation. bulges may be null or shorter
    // than vertices; a vertex without an entry gets 0.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double bulge = bulges && i < bulges->size() ? (*bulges)[i] : 0.0;
        appendVertex(new Vertex2d(Point3d(vertices[i].x, vertices[i].y, elevation), bulge, defaultStartWidth,
                                  defaultEndWidth));
    }
    // Fitting comes last because it needs the complete set of vertices.
    if (type != Type::simplePoly)
        convertToPolyType(type);
}

Polyline2d::~Polyline2d() = default;

Status Polyline2d::convertToPolyType(Type type)
{
    switch (type) {
    case Type::simplePoly: return straighten();
    case Type::fitCurvePoly: return curveFit();
    default: return splineFit(type, splineSegments_);
    }
}

Status Polyline2d::straighten()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Leaves a simple polyline entirely alone, so the arcs it was drawn with keep their bulges.
    // Only a polyline that was fitted has its bulges cleared below.
    if (type_ == Type::simplePoly)
        return Status::ok;
    if (const Status s = vertices_->keepIf([](const Vertex2d& v) { return !isFitted(v); }); s != Status::ok)
        return s;
    type_ = Type::simplePoly;
    return vertices_->edit([](Vertex2d& v) {
        v.setVertexType(Vertex2d::Type::simpleVertex);
        v.setBulge(0.0);
    });
}

Status Polyline2d::curveFit()
{
    if (const Status s = straighten(); s != Status::ok)
        return s;
    // After straighten() only original vertices remain. These pointers, and p and t below, keep
    // the original numbering while the loop further down inserts new vertices.
    const std::vector<Vertex2d*> frame = vertices_->all();
    const int n = static_cast<int>(frame.size());
    if (n < 2)
        return Status::ok;
    std::vector<Point2d> p;
    for (const Vertex2d* v : frame)
        p.emplace_back(v->position().x, v->position().y);
    // Tangents: given ones, else along the neighbours' chord; open ends mirror
    // their neighbour's tangent in the end chord.
    std::vector<Vector2d> t(n);
    // Interior tangents must be ready before the open ends are handled, because each end is
    // derived from its neighbour's tangent.
    for (int i = 0; i < n; ++i) {
        if (frame[i]->isTangentUsed())
            t[i] = Vector2d(std::cos(frame[i]->tangent()), std::sin(frame[i]->tangent()));
        else if (closed_ || (i > 0 && i + 1 < n))
            t[i] = unitOrZero(p[(i + 1) % n] - p[(i + n - 1) % n]);
    }
    // With end chord (1,0) and neighbour tangent (0.6,0.8) the end tangent becomes (0.6,-0.8), so
    // the end segment bends evenly. Two vertices have no interior neighbour, so an end without a
    // given tangent follows the chord.
    if (!closed_) {
        const Vector2d c0 = unitOrZero(p[1] - p[0]), c1 = unitOrZero(p[n - 1] - p[n - 2]);
        if (!frame[0]->isTangentUsed())
            t[0] = n == 2 ? c0 : c0 * (2.0 * c0.dotProduct(t[1])) - t[1];
        if (!frame[n - 1]->isTangentUsed())
            t[n - 1] = n == 2 ? c1 : c1 * (2.0 * c1.dotProduct(t[n - 2])) - t[n - 2];
    }
    // From the last segment back, so that insertions leave earlier indices alone.
    for (int i = (closed_ ? n : n - 1) - 1; i >= 0; --i) {
        Point2d joint;
        double b0 = 0.0, b1 = 0.0;
        // A segment with no biarc stays a single segment with the bulge it already has.
        if (!biarc(p[i], t[i], p[(i + 1) % n], t[(i + 1) % n], joint, b0, b1))
            continue;
        Vertex2d* start = frame[i];
        // The new vertex starts the second arc. It must read the start vertex's widths before the
        // edit below halves the taper: widths 0 to 2 become 0 to 1 on the first arc and 1 to 2 on
        // the second.
        auto* mid = new Vertex2d(Point3d(joint.x, joint.y, start->position().z), b1,
                                 (start->startWidth() + start->endWidth()) / 2.0, start->endWidth());
        mid->setPropertiesFrom(start);
        mid->setVertexType(Vertex2d::Type::curveFitVertex);
        ObjectId id;
        // A vertex that was not inserted still belongs to this method, which has to delete it.
        if (const Status s = vertices_->insertAt(static_cast<std::size_t>(i) + 1, mid, *this, id); s != Status::ok) {
            delete mid;
            return s;
        }
        vertices_->editAt(static_cast<std::size_t>(i), [&](Vertex2d& v) {
            v.setBulge(b0);
            v.setEndWidth((v.startWidth() + v.endWidth()) / 2.0);
        });
    }
    type_ = Type::fitCurvePoly;
    return Status::ok;
}

Status Polyline2d::splineFit(int segments)
{
    return splineFit(splineTypeFor(type_), segments);
}

// Arguments are checked before straighten() runs, so a refused call leaves the present fit in
// place.
Status Polyline2d::splineFit(Type type, int segments)
{
    if (segments < 1 || (type != Type::quadSplinePoly && type != Type::cubicSplinePoly))
        return Status::invalidInput;
    if (const Status s = straighten(); s != Status::ok)
        return s;
    Point3dArray frame;
    for (const Vertex2d* v : vertices_->all())
        frame.emplace_back(v->position().x, v->position().y, 0.0);
    // The degree cannot exceed the vertex count minus one: a cubic over three vertices is computed
    // with degree 2, though type_ still records cubic.
    const int degree = std::min(type == Type::quadSplinePoly ? 2 : 3, static_cast<int>(frame.size()) - 1);
    if (degree < 2)
        return Status::ok; // two vertices frame nothing but their segment
    // Points on the curve take the polyline's default widths and its elevation, not the widths of
    // the frame vertices around them.
    const auto makeFit = [&](const Point3d& p) {
        auto* v = new Vertex2d(Point3d(p.x, p.y, elevation_), 0.0, defaultStartWidth_, defaultEndWidth_);
        v->setPropertiesFrom(this);
        v->setVertexType(Vertex2d::Type::splineFitVertex);
        return v;
    };
    if (const Status s =
            vertices_->frameSpline(frame, degree, closed_, segments, Vertex2d::Type::splineCtlVertex, *this, makeFit);
        s != Status::ok)
        return s;
    type_ = type;
    splineSegments_ = segments;
    return Status::ok;
}

// Rebuilds the added vertices after the original ones have moved. type_ is passed by value, so
// straighten() resetting it to simplePoly inside splineFit() does not lose the requested type.
Status Polyline2d::refit()
{
    switch (type_) {
    case Type::simplePoly: return Status::ok;
    case Type::fitCurvePoly: return curveFit();
    default: return splineFit(type_, splineSegments_);
    }
}

Status Polyline2d::setClosed(bool closed)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    closed_ = closed;
    return Status::ok;
}

Status Polyline2d::setDefaultStartWidth(double width)
{
    return setChecked(*this, width >= 0.0 && std::isfinite(width), defaultStartWidth_, width);
}

Status Polyline2d::setDefaultEndWidth(double width)
{
    return setChecked(*this, width >= 0.0 && std::isfinite(width), defaultEndWidth_, width);
}

Status Polyline2d::setConstantWidth(double width)
{
    // Written as a negated comparison so that NaN is refused along with negative widths.
    if (!(width >= 0.0) || !std::isfinite(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    defaultStartWidth_ = defaultEndWidth_ = width;
    return vertices_->edit([&](Vertex2d& v) {
        v.setStartWidth(width);
        v.setEndWidth(width);
    });
}

// Only widths that belong to a segment count, compared exactly; the last vertex of an open
// polyline starts none and is ignored. Without segments the two defaults decide, and width is set
// even when they differ.
Status Polyline2d::getConstantWidth(double& width) const
{
    const PlanePath path = planePath();
    if (path.numSegments() == 0) {
        width = defaultStartWidth_;
        return defaultStartWidth_ == defaultEndWidth_ ? Status::ok : Status::notApplicable;
    }
    const double w = path.vertices[0].startWidth;
    for (int i = 0; i < path.numSegments(); ++i)
        if (path.vertices[i].startWidth != w || path.vertices[i].endWidth != w)
            return Status::notApplicable;
    width = w;
    return Status::ok;
}

Status Polyline2d::setLinetypeGenerationOn(bool on)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    plinegen_ = on;
    return Status::ok;
}

Status Polyline2d::appendVertex(Vertex2d* vertex) { return vertices_->append(vertex, *this); }

Status Polyline2d::appendVertex(ObjectId& newId, Vertex2d* vertex) { return vertices_->append(vertex, *this, newId); }

Status Polyline2d::insertVertexAt(ObjectId& newId, ObjectId indexVertexId, Vertex2d* vertex)
{
    return vertices_->insertAfter(indexVertexId, vertex, *this, newId);
}

Status Polyline2d::insertVertexAt(const Vertex2d* indexVertex, Vertex2d* vertex)
{
    return vertices_->insertAfter(indexVertex, vertex, *this);
}

std::unique_ptr<VertexIterator> Polyline2d::vertexIterator() const
{
    return std::make_unique<VertexIterator>(vertices_->items());
}

int Polyline2d::numVertices() const { return static_cast<int>(vertices_->size()); }

// The vertex's own z is ignored; the height comes from the polyline's plane.
Point3d Polyline2d::vertexPosition(const Vertex2d& vertex) const
{
    return toWorld(Point2d(vertex.position().x, vertex.position().y));
}

PlanePath Polyline2d::planePath() const
{
    PlanePath path;
    path.closed = closed_;
    for (const Vertex2d* v : vertices_->all())
        if (!isFrame(*v))
            path.vertices.push_back(
                {Point2d(v->position().x, v->position().y), v->bulge(), v->startWidth(), v->endWidth()});
    return path;
}

// The result is a new object for the caller to own. Closure comes from the path rather than from
// this polyline, and the fit type is not carried over: fitted points arrive as ordinary vertices
// with their bulges.
Curve* Polyline2d::copyWith(const PlanePath& path) const
{
    auto* copy = new Polyline2d();
    copy->setPropertiesFrom(this);
    copy->elevation_ = elevation_;
    copy->thickness_ = thickness_;
    copy->normal_ = normal_;
    copy->plinegen_ = plinegen_;
    copy->defaultStartWidth_ = defaultStartWidth_;
    copy->defaultEndWidth_ = defaultEndWidth_;
    copy->closed_ = path.closed;
    for (const PlaneVertex& pv : path.vertices) {
        auto* v = new Vertex2d(Point3d(pv.point.x, pv.point.y, elevation_), pv.bulge, pv.startWidth, pv.endWidth);
        v->setPropertiesFrom(this);
        copy->appendVertex(v);
    }
    return copy;
}

// Expects the vertices in the order planePath() gives them, so k advances only on vertices outside
// the frame. The number of vertices never changes: surplus path entries are ignored and surplus
// vertices keep their values.
Status Polyline2d::setPlanePath(const PlanePath& path)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    std::size_t k = 0;
    closed_ = path.closed;
    return vertices_->edit([&](Vertex2d& v) {
        if (isFrame(v) || k >= path.vertices.size())
            return;
        const PlaneVertex& pv = path.vertices[k++];
        v.setPosition(Point3d(pv.point.x, pv.point.y, v.position().z));
        v.setBulge(pv.bulge);
        v.setStartWidth(pv.startWidth);
        v.setEndWidth(pv.endWidth);
    });
}

Status Polyline2d::reverseCurve()
{
    if (const Status s = PlanarPolyline::reverseCurve(); s != Status::ok)
        return s;
    // The spline frame runs the other way too.
    Point3dArray frame;
    for (const Vertex2d* v : vertices_->all())
        if (isFrame(*v))
            frame.push_back(v->position());
    // Positions are taken from the back, so a frame A, B, C becomes C, B, A. The same test filled
    // the list, so it holds exactly one position for each frame vertex.
    return vertices_->edit([&](Vertex2d& v) {
        if (isFrame(v)) {
            v.setPosition(frame.back());
            frame.pop_back();
        }
    });
}

bool Polyline2d::subWorldDraw(GiWorldDraw* wd)
{
    // Drawn as the lightweight polyline of its curve.
    Polyline shape;
    shape.setNormal(normal_);
    shape.setElevation(elevation_);
    const PlanePath path = planePath();
    for (const PlaneVertex& v : path.vertices)
        shape.addVertexAt(shape.numVerts(), v.point, v.bulge, v.startWidth, v.endWidth);
    shape.setClosed(path.closed);
    wd->geometry().pline(shape);
    return true;
}

Status Polyline2d::subTransformBy(const Matrix3d& xform)
{
    Matrix2d local;
    Vector3d normal;
    double elevation = 0.0;
    // Worked out before anything is modified, so a transform that cannot be applied in a plane
    // leaves the polyline as it was.
    if (const Status s = localTransform(xform, planePath(), local, normal, elevation); s != Status::ok)
        return s;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // A mirroring map reverses the turn of every arc, hence the changed bulge sign. The
    // determinant measures area, so its root is the length factor: scaling by 3 gives 9 and
    // triples the widths.
    const bool mirrored = local.det() < 0.0;
    const double widthScale = std::sqrt(std::fabs(local.det()));
    const Status s = vertices_->edit([&](Vertex2d& v) {
        const Point2d p = local * Point2d(v.position().x, v.position().y);
        v.setPosition(Point3d(p.x, p.y, elevation));
        if (mirrored)
            v.setBulge(-v.bulge());
        v.setStartWidth(v.startWidth() * widthScale);
        v.setEndWidth(v.endWidth() * widthScale);
        // A tangent is a stored angle, so it is turned into a direction, mapped without
        // translation and measured again.
        if (v.isTangentUsed()) {
            const Vector2d t = local * Vector2d(std::cos(v.tangent()), std::sin(v.tangent()));
            v.setTangent(t.angle());
        }
    });
    if (s != Status::ok)
        return s;
    // Defaults and plane follow only once the vertices are done; if their edit fails, both keep
    // their old values.
    defaultStartWidth_ *= widthScale;
    defaultEndWidth_ *= widthScale;
    takePlane(xform, normal, elevation);
    return Status::ok;
}

Status Polyline2d::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    for (const Vertex2d* v : vertices_->all())
        if (!isFitted(*v))
            grips.push_back(vertexPosition(*v));
    return Status::ok;
}

Status Polyline2d::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Uses the same filter as subGetGripPoints(), so an index means the same vertex in both. The
    // offset is in world coordinates, so the point is moved there and brought back to the plane,
    // while the stored z stays.
    const Status s = vertices_->editPicked(indices, isFitted, [&](Vertex2d& v) {
        const Point2d p = toPlane(vertexPosition(v) + offset);
        v.setPosition(Point3d(p.x, p.y, v.position().z));
    });
    return s == Status::ok ? refit() : s;
}

Status Polyline2d::subErase(bool erasing) { return vertices_->setErased(erasing); }

void Polyline2d::subList() const
{
    // Indexed by the numeric value of type_, so the order must follow the enumerators of Type.
    static const wchar_t* const kinds[] = {L"simple", L"curve fit", L"quadratic B-spline", L"cubic B-spline"};
    PlanarPolyline::subList();
    printToCommandLine(std::wstring(L"\n            type ") + kinds[static_cast<int>(type_)]);
}

ObjectIdArray Polyline2d::subentityIds() const { return vertices_->ids(); }

Status Polyline2d::appendSubentity(Entity* subentity)
{
    return vertices_->appendSubentity(subentity, *this, Status::illegalEntityType,
                                      [this](Vertex2d* vertex) { return appendVertex(vertex); });
}

Status Polyline2d::subObjectToDatabase(Database* db) { return vertices_->toDatabase(db, objectId()); }

// The order and widths of these fields are the file layout; dwgInFields() must read them in the
// same sequence, with the vertices last.
Status Polyline2d::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = PlanarPolyline::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeUInt8(static_cast<std::uint8_t>(type_));
    filer->writeBool(closed_);
    filer->writeBool(plinegen_);
    filer->writeDouble(defaultStartWidth_);
    filer->writeDouble(defaultEndWidth_);
    filer->writeInt32(splineSegments_);
    return vertices_->fileOut(filer);
}

Status Polyline2d::dwgInFields(DwgFiler* filer)
{
    if (const Status s = PlanarPolyline::dwgInFields(filer); s != Status::ok)
        return s;
    type_ = readPolyType<Type>(filer);
    filer->readBool(&closed_);
    filer->readBool(&plinegen_);
    filer->readDouble(&defaultStartWidth_);
    filer->readDouble(&defaultEndWidth_);
    readSplineSegments(filer, splineSegments_);
    return vertices_->fileIn(filer, *this);
}

// One field list serves both writing and reading, which keeps the two in step. Elevation, flags
// and curve type are passed in because they are packed from, or unpacked into, several members by
// the callers.
template <class Self, class Visit>
void Polyline2d::forEachDxfField(Self& self, Point3d& elevation, std::int32_t& flags, std::int32_t& curveType,
                                 const Visit& visit)
{
    const std::int16_t verticesFollow = 1;
    visit(DxfSubclass{L"AcDb2dPolyline"});
    visit(dxfField(66, verticesFollow));
    visit(dxfField(10, elevation));
    // Some files give the elevation alone.
    visit(dxfField(30, elevation.z, DxfWrite::never));
    visit(dxfThickness(self.thickness_));
    visit(dxfField(70, flags));
    visit(dxfField(40, self.defaultStartWidth_, DxfWrite::unlessDefault));
    visit(dxfField(41, self.defaultEndWidth_, DxfWrite::unlessDefault));
    visit(dxfField(75, curveType, DxfWrite::unlessDefault));
    visit(dxfNormal(self.normal_));
}

Status Polyline2d::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = PlanarPolyline::dxfOutFields(filer); s != Status::ok)
        return s;
    Point3d elevation(0, 0, elevation_);
    const bool spline = type_ == Type::quadSplinePoly || type_ == Type::cubicSplinePoly;
    std::int32_t flags = (closed_ ? kClosed : 0) | (type_ == Type::fitCurvePoly ? kCurveFit : 0) |
                         (spline ? kSplineFit : 0) | (plinegen_ ? kLinetypeGeneration : 0);
    std::int32_t curve = curveType(spline, type_ == Type::quadSplinePoly);
    forEachDxfField(*this, elevation, flags, curve, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Polyline2d::dxfInFields(DxfFiler* filer)
{
    if (const Status s = PlanarPolyline::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    // Starts from the current elevation, so input without one leaves it unchanged. Flags start at
    // 0, so input without them gives an open, simple polyline.
    Point3d elevation(0, 0, elevation_);
    std::int32_t flags = 0, curve = 0;
    const Status s = readDxfFields(
        filer, [&](const auto& visit) { forEachDxfField(*this, elevation, flags, curve, visit); });
    elevation_ = elevation.z;
    closed_ = (flags & kClosed) != 0;
    plinegen_ = (flags & kLinetypeGeneration) != 0;
    // The spline flag is tested first and wins if both fit flags are set; the curve type matters
    // only then.
    type_ = (flags & kSplineFit)  ? splineType<Type>(curve)
            : (flags & kCurveFit) ? Type::fitCurvePoly
                                  : Type::simplePoly;
    return s;
}

} // namespace cad
