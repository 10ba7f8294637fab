/*
 * Holds a planar polyline as a single object: path_ keeps 2D vertices with bulges and widths, and
 * the normal and elevation place them in the world. Edits check their arguments, then ask for
 * write access, then change path_; segment queries go through segType to tell lines, arcs and
 * degenerate cases apart. Conversions copy the path to or from a Polyline2d, whose vertices are
 * entities of its own, and can pass the database identity across. Filing has a binary form, whose
 * order the reader and writer must share, and a drawing-file form described by one field list for
 * both directions.
 */
#include "host/database/entities/Polyline.h"

#include "host/base/RxClass.h"
#include "host/database/ObjectStub.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/OwnedVertices.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/PolylineFields.h"
#include "host/database/entities/SegmentPath.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Polyline, PlanarPolyline, L"LWPOLYLINE", [] { return new Polyline(); })

using namespace curvesupport;

namespace {

// A width is finite and not negative, or exactly -1, which stands for the constant width. Other
// negatives, NaN and infinity are refused.
bool validWidth(double w) { return std::isfinite(w) && (w >= 0.0 || w == -1.0); }

// The vertex count a file states is only believed this far: a larger one may
// be false, and the vertices grow as they come.
constexpr std::size_t kPolylineVerticesReservedAtMost = 4096;

// Puts `to` in `from`'s place in the database: it takes the id, owner,
// handle and common data, open for write; `from` leaves the database.
void handOver(DbObject* from, DbObject* to)
{
    // The stub and owner are read now because the last step clears them from `from`.
    ObjectStub* stub = from->objectId().stub();
    const ObjectId owner = from->ownerId();
    to->takeCommonDataFrom(*from);
    to->attach(stub, owner);
    // The id resolves through the stub, so the stub must point to the new object before the old
    // one is detached.
    stub->object = to;
    from->attach(nullptr, ObjectId());
}

} // namespace

// Inserts before the vertex now at index; index equal to the count appends. With 4 vertices, index
// 4 is accepted and 5 is refused. A width of -1 is replaced by the constant width at once, so -1
// itself is not stored and a later change through setWidthsAt affects that vertex alone.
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

// The stored point is in the polyline's plane; toWorld turns it into a world point, where the 2D
// overload returns it as stored.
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

// As in addVertexAt, -1 takes the current constant width. constantWidth_ itself is not changed
// here, so the vertices may differ from it afterwards.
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

// The answer comes from the vertices and not from constantWidth_, which single-vertex edits leave
// behind. Only vertices that have a segment are compared, and without segments the stored value is
// given. Widths 2/2 and 2/3 on two segments give notApplicable, with the output left alone.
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
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(width >= 0.0) || !std::isfinite(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    constantWidth_ = width;
    // Overwrites the widths of every vertex, so tapers set earlier are lost.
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

// The vertex count is settled first: no vertices is empty, and a single vertex is a point at index
// 0 only. The coincident test comes before the arc test, so a segment whose ends meet is
// coincident even if it has a bulge.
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

// A coincident segment is given as a line of no length. An arc is a valid index of the wrong kind,
// hence notApplicable; empty and point give invalidIndex.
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

// Mirrors getLineSegAt: line and coincident segments give notApplicable, and only a missing
// segment gives invalidIndex.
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
    // The ends are taken to world coordinates, but the bulge is passed as stored; the normal tells
    // in which plane, and to which side, the arc bends.
    arc.set(toWorld(path_.segmentStart(index)), toWorld(path_.segmentEnd(index)), path_.vertices[index].bulge, normal_);
    return Status::ok;
}

bool Polyline::onSegAt(unsigned index, const Point2d& point, double& param) const
{
    if (!validSegment(index))
        return false;
    // Tests the segment alone, as an open path of two vertices. The first keeps its bulge, so an
    // arc is tested as an arc; the second needs only its point. The path lies in the XY plane at
    // elevation 0, which lets plane coordinates be used directly.
    const PlanePath one({path_.vertices[index], {path_.segmentEnd(index)}}, false);
    double p = 0.0;
    if (SegmentPath(one, Vector3d::kZAxis, 0.0).paramAtPoint(Point3d(point.x, point.y, 0.0), p) != Status::ok)
        return false;
    // The parameter counts whole segments: 0.25 along segment 2 gives 2.25. When the point is not
    // on the segment, param is left as it was.
    param = index + p;
    return true;
}

Status Polyline::reset(bool reuse, unsigned newSize)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Only shrinks the list: of 5 vertices, reuse with newSize 3 keeps the first 3, and with
    // newSize 9 keeps all 5. Without reuse the list is emptied whatever newSize is.
    path_.vertices.resize(reuse ? std::min(newSize, numVerts()) : 0);
    return Status::ok;
}

// Takes over the geometry and properties of a Polyline2d; spline-fitted ones are refused with
// notApplicable. All checks come before the first change, so a refused call leaves both objects as
// they were. Unless the identity is transferred, the source stays with the caller.
Status Polyline::convertFrom(Entity*& polyline2d, bool transferId)
{
    auto* source = Polyline2d::cast(polyline2d);
    if (!source)
        return Status::illegalEntityType;
    if (source->polyType() == Polyline2d::Type::quadSplinePoly || source->polyType() == Polyline2d::Type::cubicSplinePoly)
        return Status::notApplicable;
    // A source outside a database has no id to give, so the request is then treated as a plain
    // copy. For a real transfer this object must not be in a database already, and the source must
    // be open for write.
    const bool transfer = transferId && source->isDatabaseResident();
    if (transfer && (isDatabaseResident() || !source->isWriteEnabled()))
        return isDatabaseResident() ? Status::alreadyInDb : Status::notOpenForWrite;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_ = source->planePath();
    normal_ = source->normal();
    elevation_ = source->elevation();
    thickness_ = source->thickness();
    plinegen_ = source->isLinetypeGenerationOn();
    constantWidth_ = source->defaultStartWidth();
    setPropertiesFrom(source);
    if (transfer) {
        // The vertices now live in path_, so the source's vertex entities are erased before its id
        // passes to this object.
        source->vertices_->setErased(true);
        handOver(source, this);
        delete source;
        // The source has been deleted, so the caller's pointer is cleared.
        polyline2d = nullptr;
    }
    return Status::ok;
}

// Builds a new Polyline2d from this path. With a transfer, which needs this object in a database
// and open for write, the new object takes its id; otherwise this object is left unchanged and the
// caller gets a separate one.
Status Polyline::convertTo(Polyline2d*& polyline2d, bool transferId)
{
    const bool transfer = transferId && isDatabaseResident();
    if (transfer && !isWriteEnabled())
        return Status::notOpenForWrite;
    auto* target = new Polyline2d();
    target->setPropertiesFrom(this);
    target->normal_ = normal_;
    target->elevation_ = elevation_;
    target->thickness_ = thickness_;
    target->plinegen_ = plinegen_;
    target->closed_ = path_.closed;
    target->defaultStartWidth_ = target->defaultEndWidth_ = constantWidth_;
    for (const PlaneVertex& v : path_.vertices) {
        // The vertex position carries the elevation as its z; x and y stay in plane coordinates
        // and are not taken to the world.
        auto* vertex = new Vertex2d(Point3d(v.point.x, v.point.y, elevation_), v.bulge, v.startWidth, v.endWidth);
        vertex->setPropertiesFrom(this);
        target->appendVertex(vertex);
    }
    if (transfer) {
        // The database is read before handOver, which detaches this object. The target got its
        // vertices while outside the database, so they must join it once the target has its place
        // there.
        Database* db = database();
        handOver(this, target);
        target->subObjectToDatabase(db);
    }
    polyline2d = target;
    return Status::ok;
}

// The clone brings the plane, widths and properties, and only its path is replaced. Gives null if
// the clone is not a Polyline.
Curve* Polyline::copyWith(const PlanePath& path) const
{
    auto* copy = Polyline::cast(clone());
    if (copy)
        copy->path_ = path;
    return copy;
}

Status Polyline::setPlanePath(const PlanePath& path)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_ = path;
    return Status::ok;
}

// localTransform splits the transform into a 2D one for the path and a new normal and elevation.
// It runs first, so a transform it refuses changes nothing.
Status Polyline::subTransformBy(const Matrix3d& xform)
{
    Matrix2d local;
    Vector3d normal;
    double elevation = 0.0;
    if (const Status s = localTransform(xform, path_, local, normal, elevation); s != Status::ok)
        return s;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    path_.transformBy(local);
    // The square root of the area factor is the length factor: a uniform scale by 3 has
    // determinant 9, so a width of 0.5 becomes 1.5. The absolute value allows for mirroring, where
    // the determinant is negative.
    constantWidth_ *= std::sqrt(std::fabs(local.det()));
    takePlane(xform, normal, elevation);
    return Status::ok;
}

void Polyline::subList() const
{
    PlanarPolyline::subList();
    double width = 0.0;
    // The line is left out when widths vary or the constant width is zero.
    if (getConstantWidth(width) == Status::ok && width != 0.0)
        printToCommandLine(L"\n    Constant width    " + numberText(width));
}

Status Polyline::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = PlanarPolyline::dwgOutFields(filer); s != Status::ok)
        return s;
    // The count goes first so that dwgInFields knows how many vertices follow. Any change to this
    // order must be made there as well.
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
    return filer->filerStatus();
}

Status Polyline::dwgInFields(DwgFiler* filer)
{
    if (const Status s = PlanarPolyline::dwgInFields(filer); s != Status::ok)
        return s;
    std::int32_t n = 0;
    filer->readInt32(&n);
    path_.vertices.clear();
    // The filer status is checked on every pass, so a count larger than the data ends at the first
    // failed read instead of running on. A negative count reads no vertices.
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
    return filer->filerStatus();
}

bool Polyline::subWorldDraw(GiWorldDraw* wd)
{
    wd->geometry().pline(*this);
    return true;
}

Status Polyline::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // One grip per vertex in path order, so a grip's index is its vertex's index;
    // subMoveGripPointsAt relies on this.
    for (const PlaneVertex& v : path_.vertices)
        grips.push_back(toWorld(v.point));
    return Status::ok;
}

Status Polyline::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The offset is in world coordinates, so each point goes to the world, moves, and comes back
    // to the plane. The elevation is not changed, and indices outside the path are skipped.
    for (int i : indices)
        if (i >= 0 && static_cast<unsigned>(i) < numVerts())
            path_.vertices[i].point = toPlane(toWorld(path_.vertices[i].point) + offset);
    return Status::ok;
}

namespace {

// The drawing-file groups of a lightweight polyline, in file order: the
// vertex count, flags (closed 1, linetype generation 128), constant width,
// elevation, thickness, the vertices and the normal.
template <class Visit, class Count, class Flags, class Real, class Normal, class Vertices>
void forEachLwPolylineField(const Visit& visit, Count& count, Flags& flags, Real& constantWidth, Real& elevation,
                            Real& thickness, const Vertices& vertices, Normal& normal)
{
    // The same list writes and reads, which is why count and flags are references to the caller's
    // variables. The count stands before the vertices because reading uses it to reserve room for
    // them.
    visit(DxfSubclass{L"AcDbPolyline"});
    visit(dxfField(90, count));
    visit(dxfField(70, flags));
    visit(dxfField(43, constantWidth, DxfWrite::unlessDefault));
    visit(dxfField(38, elevation, DxfWrite::unlessDefault));
    visit(dxfThickness(thickness));
    visit(vertices);
    visit(dxfNormal(normal));
}

// Writes each point followed by its own groups, since readLwVertexGroup gives widths and bulge to
// the last point seen. One vertex that differs from the constant width makes every vertex write
// both widths.
void writeLwVertices(DxfFiler* filer, const std::vector<PlaneVertex>& vertices, double constantWidth)
{
    // Vertex widths are left out when every vertex has the constant width.
    const bool constant = std::all_of(vertices.begin(), vertices.end(), [&](const PlaneVertex& v) {
        return v.startWidth == constantWidth && v.endWidth == constantWidth;
    });
    for (const PlaneVertex& v : vertices) {
        filer->writePoint2d(10, v.point);
        if (!constant) {
            filer->writeDouble(40, v.startWidth);
            filer->writeDouble(41, v.endWidth);
        }
        // A straight segment writes no bulge, so a missing group 42 means a line.
        if (v.bulge != 0.0)
            filer->writeDouble(42, v.bulge);
    }
}

// A vertex begins with its point, with room for exactly the stated vertices
// (no doubling, no spare); widths and bulge belong to the vertex before them.
// perVertexWidths tells whether any vertex had widths of its own.
bool readLwVertexGroup(const TypedValue& v, std::vector<PlaneVertex>& vertices, std::int32_t count,
                       bool& perVertexWidths)
{
    // Returns true when the group was used and false when it is not a vertex group.
    if (v.code() == 10) {
        // Room is reserved once, at the first point, and only for a positive count: a stated 10
        // reserves 10, a stated 1000000 reserves 4096.
        if (vertices.empty() && count > 0)
            vertices.reserve(std::min(static_cast<std::size_t>(count), kPolylineVerticesReservedAtMost));
        vertices.push_back({v.asPoint().convert2d()});
        return true;
    }
    if (v.code() != 40 && v.code() != 41 && v.code() != 42)
        return false;
    // Widths or bulge before any point have no vertex to go to; they are consumed and dropped.
    if (vertices.empty())
        return true;
    PlaneVertex& last = vertices.back();
    if (v.code() == 42) {
        last.bulge = v.asReal();
        return true;
    }
    (v.code() == 40 ? last.startWidth : last.endWidth) = v.asReal();
    perVertexWidths = true;
    return true;
}

} // namespace

Status Polyline::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = PlanarPolyline::dxfOutFields(filer); s != Status::ok)
        return s;
    const std::int32_t count = static_cast<std::int32_t>(numVerts());
    // The two states share one group: closed with linetype generation gives 1 + 128 = 129.
    const std::int16_t flags = static_cast<std::int16_t>((path_.closed ? polylinefields::kClosed : 0) |
                                                         (plinegen_ ? polylinefields::kLinetypeGeneration : 0));
    forEachLwPolylineField(DxfFieldWriter(filer), count, flags, constantWidth_, elevation_, thickness_,
                           dxfRunOut([&](DxfFiler* f) { writeLwVertices(f, path_.vertices, constantWidth_); }),
                           normal_);
    return filer->filerStatus();
}

Status Polyline::dxfInFields(DxfFiler* filer)
{
    if (const Status s = PlanarPolyline::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    // The object may already hold a path, and readLwVertexGroup appends, so the old one is
    // cleared. The constant width is reset because the writer leaves out a default one.
    path_ = PlanePath();
    constantWidth_ = 0.0;
    std::int32_t count = 0;
    // A file without flags leaves linetype generation as it was.
    std::int16_t flags = plinegen_ ? polylinefields::kLinetypeGeneration : 0;
    bool perVertexWidths = false;
    // The reader captures count by reference, so it sees the value that the count field has filled
    // by the time the vertices come.
    const auto vertices = dxfRunIn(
        [&](const TypedValue& v) { return readLwVertexGroup(v, path_.vertices, count, perVertexWidths); });
    const Status s = readDxfFields(filer, [&](const auto& visit) {
        forEachLwPolylineField(visit, count, flags, constantWidth_, elevation_, thickness_, vertices, normal_);
    });
    // The flags were read into a local variable and are unpacked here, even when reading ended
    // with an error status.
    path_.closed = (flags & polylinefields::kClosed) != 0;
    plinegen_ = (flags & polylinefields::kLinetypeGeneration) != 0;
    // Undoes the omission in writeLwVertices: if no vertex had widths of its own, all of them take
    // the constant width. This waits until reading is over, when both the width and the vertices
    // are known.
    if (!perVertexWidths)
        for (PlaneVertex& v : path_.vertices)
            v.startWidth = v.endWidth = constantWidth_;
    return s;
}

} // namespace cad
