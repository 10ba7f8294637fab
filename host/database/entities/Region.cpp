/*
 * Keeps a flat area as closed loops in the 2D coordinates of its own plane, given by a unit normal
 * and an elevation along it. The first loop is the outer edge and the rest are holes; area,
 * shading and DXF output rely on that order. Geometry queries lift the loops into space through
 * planeToWorld(), while transformations change the plane and the 2D loops. createFromCurves()
 * builds regions by finding a plane, chaining edges and finding faces, and setLoops() holds its
 * input to the same form. Solid-modeler text found in a file is carried along uninterpreted.
 */
#include "host/database/entities/Region.h"

#include "host/base/RxClass.h"
#include "host/database/Curve.h"
#include "host/database/entities/BoundaryConversion.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfCursorFields.h"
#include "host/database/entities/DxfDirectionField.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/DxfGroupCursor.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/HatchFill.h"
#include "host/database/entities/ReadCounted.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/AreaProperties2d.h"
#include "host/geometry/Matrix2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Region, Entity, L"REGION", [] { return new Region(); })

namespace {

// Caps both counts that dwgInFields() reads, at 1048576 loops or modeler items, so a damaged count
// is refused before the reading loop starts.
constexpr std::int32_t kMaxLoops = 1 << 20;
// The host's own loop data in drawing files, after the (empty) solid-modeler block.
const wchar_t* const kLoopSubclass = L"CadHostRegion";

// The plane of curve pieces: the normal of the first arc or ellipse, else
// of three points that span a plane, turned towards +Z; false for pieces
// on one line.
bool planeOf(const GeomPieceArray& pieces, Vector3d& normal, double& elevation)
{
    Point3dArray pts;
    Vector3d curved;
    for (const GeomPiece& piece : pieces) {
        const GeomPiece::Shape& s = piece.shape();
        if (const auto* l = std::get_if<LinearEnt3d>(&s)) {
            pts.push_back(l->evalPoint(l->paramInterval().lowerBound()));
            pts.push_back(l->evalPoint(l->paramInterval().upperBound()));
        } else if (const auto* a = std::get_if<CircArc3d>(&s)) {
            pts.insert(pts.end(), {a->center(), a->startPoint(), a->endPoint()});
            if (curved.isZeroLength())
                curved = a->normal();
        } else if (const auto* e = std::get_if<EllipArc3d>(&s)) {
            pts.insert(pts.end(), {e->center(), e->startPoint(), e->endPoint()});
            if (curved.isZeroLength())
                curved = e->normal();
        } else {
            // A spline is represented by its control points and is not asked for a normal, so it
            // takes the three-point way below unless an arc or ellipse is among the pieces.
            const auto& cps = std::get<NurbCurve3d>(s).controlPoints();
            pts.insert(pts.end(), cps.begin(), cps.end());
        }
    }
    if (pts.empty())
        return false;
    normal = curved;
    if (normal.isZeroLength()) {
        // With (0, 0, 5), (4, 0, 5) and (0, 3, 5), the point farthest from the first is (4, 0, 5);
        // its cross product with the third is (0, 0, 12), which gives normal +Z and elevation 5.
        // The longest cross product is kept, since the point farthest off the line gives the
        // steadiest direction.
        const Point3d& p0 = pts.front();
        Point3d far = p0;
        for (const Point3d& p : pts)
            if (p.distanceTo(p0) > far.distanceTo(p0))
                far = p;
        for (const Point3d& p : pts) {
            const Vector3d n = (far - p0).crossProduct(p - p0);
            if (n.length() > normal.length())
                normal = n;
        }
        // Cross products grow with the square of the size, so the limit scales with the squared
        // distance, down to a floor of 1e-12. What stays under it counts as one line.
        if (normal.length() <= 1e-12 * std::max(1.0, (far - p0).lengthSqrd()))
            return false;
    }
    normal = normal.normal();
    // Points taken the other way round would turn the normal over. The sign is settled by z, then
    // y, then x, and before the elevation is taken, because the elevation changes sign with the
    // normal.
    if (normal.z < 0.0 || (normal.z == 0.0 && (normal.y < 0.0 || (normal.y == 0.0 && normal.x < 0.0))))
        normal = -normal;
    elevation = pts.front().asVector().dotProduct(normal);
    return true;
}

Matrix3d planeToWorldOf(const Vector3d& normal, double elevation)
{
    // The right-hand factor applies first: the plane is raised along its own Z, then turned into
    // place.
    return Matrix3d::planeToWorld(normal) * Matrix3d::translation(Vector3d(0, 0, elevation));
}

double deviationFor(const std::vector<BoundaryLoop>& loops)
{
    Extents2d box;
    for (const BoundaryLoop& l : loops)
        box.addExt(l.extents());
    // A ten-millionth of the box diagonal, so precision follows size: a box of 30 by 40 has a
    // diagonal of 50 and a deviation of 5e-6. The lower limit keeps a tiny region from asking for
    // a deviation of zero.
    return box.isEmpty() ? 1e-9 : std::max(box.minPoint().distanceTo(box.maxPoint()) * 1e-7, 1e-12);
}

} // namespace

Region::Region() = default;
Region::~Region() = default;

Status Region::createFromCurves(const EntityArray& curveSegments, EntityArray& regions)
{
    GeomPieceArray all;
    // The first pass gathers pieces to find the common plane, the second flattens the same curves
    // into it. The check for null and non-curves here covers both.
    for (const Entity* e : curveSegments) {
        if (!e || !Curve::cast(e))
            return Status::invalidInput;
        e->getGeomPieces(all);
    }
    Vector3d normal;
    double elevation = 0.0;
    if (!planeOf(all, normal, elevation))
        return Status::invalidInput;
    const Matrix3d toPlane = Matrix3d::worldToPlane(normal);
    std::vector<BoundaryEdges> pieces;
    for (const Entity* e : curveSegments) {
        BoundaryEdges edges;
        if (boundaryEdgesOf(*e, toPlane, elevation, edges) != Status::ok)
            return Status::invalidInput;
        pieces.push_back(std::move(edges));
    }
    std::vector<BoundaryLoop> loops;
    for (BoundaryEdges& edges : BoundaryLoop::chainAll(std::move(pieces), kBoundaryJoinTol))
        loops.emplace_back(std::move(edges));
    if (loops.empty())
        return Status::invalidInput;
    // One region per face: a face with two holes gives a region of three loops. Nothing was
    // appended before this point, so refused input leaves the caller's array as it came.
    for (const HatchFill::Face& face : HatchFill(loops, 0).faces()) {
        auto* region = new Region();
        region->normal_ = normal;
        region->elevation_ = elevation;
        // Outer loop first, then the holes: the order other methods count on.
        region->loops_.push_back(loops[face.outerLoop]);
        for (int hole : face.holeLoops)
            region->loops_.push_back(loops[hole]);
        regions.push_back(region);
    }
    return Status::ok;
}

Status Region::getLoopAt(int index, BoundaryLoop& loop) const
{
    if (index < 0 || index >= numLoops())
        return Status::invalidIndex;
    loop = loops_[index];
    return Status::ok;
}

Status Region::setLoops(const std::vector<BoundaryLoop>& loops)
{
    for (const BoundaryLoop& l : loops)
        if (l.isEmpty() || !l.isClosed(kBoundaryJoinTol))
            return Status::invalidInput;
    if (!loops.empty()) {
        const auto faces = HatchFill(loops, 0).faces();
        // One face must use up the loops: an outer loop at index 0 with two holes gives 2 + 1 = 3.
        // More than one face, or a hole listed first, is refused. An empty list skips the test and
        // empties the region.
        if (faces.size() != 1 || faces.front().outerLoop != 0 || faces.front().holeLoops.size() + 1 != loops.size())
            return Status::invalidInput;
    }
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    loops_ = loops;
    return Status::ok;
}

Status Region::setNormal(const Vector3d& normal)
{
    return curvesupport::setDirection(*this, normal_, normal, Status::degenerateGeometry);
}

Status Region::setElevation(double elevation)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    elevation_ = elevation;
    return Status::ok;
}

Status Region::getPlane(Plane& plane) const
{
    // As the normal has unit length, the elevation is the distance from the world origin: normal
    // (0, 0, 1) and elevation 5 give the point (0, 0, 5).
    plane = Plane(Point3d() + normal_ * elevation_, normal_);
    return Status::ok;
}

Matrix3d Region::planeToWorld() const { return planeToWorldOf(normal_, elevation_); }

AreaProperties2d Region::properties(const Matrix2d& toFrame) const
{
    AreaProperties2d props;
    const double deviation = deviationFor(loops_);
    for (std::size_t i = 0; i < loops_.size(); ++i) {
        BoundaryLoop loop = loops_[i];
        loop.transformBy(toFrame);
        Point2dArray vertices;
        DoubleArray bulges;
        loop.getBulgePolyline(vertices, bulges, deviation);
        // The first loop is the outline and the later ones count as holes; the bulges carry arcs
        // as arcs rather than chords.
        props.addLoop(vertices, bulges, i > 0);
    }
    return props;
}

Status Region::getArea(double& area) const
{
    area = properties(Matrix2d()).area();
    return Status::ok;
}

Status Region::getPerimeter(double& perimeter) const
{
    perimeter = properties(Matrix2d()).perimeter();
    return Status::ok;
}

Status Region::getAreaProp(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis, double& perimeter,
                           double& area, Point2d& centroid, double momInertia[2], double& prodInertia,
                           double prinMoments[2], Vector2d prinAxes[2], double radiiGyration[2], Point2d& extentsLow,
                           Point2d& extentsHigh) const
{
    const Tol tol(1e-9, 1e-9);
    // The frame must lie in the region's plane: axes at right angles to each other and to the
    // normal, and an origin at the region's elevation, within a tolerance that grows with it. At
    // elevation 500 the origin may be off by 0.0005. The axes need not have unit length, as they
    // are normalised below.
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis, tol) ||
        !xAxis.isPerpendicularTo(normal_, tol) || !yAxis.isPerpendicularTo(normal_, tol) ||
        std::fabs((origin.asVector().dotProduct(normal_)) - elevation_) > 1e-6 * std::max(1.0, std::fabs(elevation_)))
        return Status::invalidInput;
    // From plane coordinates to the coordinates of origin and axes.
    const Vector3d x = xAxis.normal(), y = yAxis.normal();
    const Matrix3d toWorld = planeToWorld();
    const Vector3d u = toWorld * Vector3d::kXAxis, v = toWorld * Vector3d::kYAxis;
    // The offset of the plane's own origin as seen from the frame. With origin (10, 0, 0) and axes
    // X and Y, a region on the XY plane gets -10 in x, so its point (12, 3) becomes (2, 3).
    const Vector3d o = toWorld * Point3d() - origin;
    Matrix2d toFrame;
    toFrame.entry[0][0] = u.dotProduct(x);
    toFrame.entry[0][1] = v.dotProduct(x);
    toFrame.entry[0][2] = o.dotProduct(x);
    toFrame.entry[1][0] = u.dotProduct(y);
    toFrame.entry[1][1] = v.dotProduct(y);
    toFrame.entry[1][2] = o.dotProduct(y);
    const AreaProperties2d props = properties(toFrame);
    perimeter = props.perimeter();
    area = props.area();
    centroid = props.centroid();
    props.getMomentsOfInertia(momInertia[0], momInertia[1]);
    prodInertia = props.productOfInertia();
    props.getPrincipalMoments(prinMoments[0], prinMoments[1]);
    props.getPrincipalAxes(prinAxes[0], prinAxes[1]);
    props.getRadiiOfGyration(radiiGyration[0], radiiGyration[1]);
    extentsLow = props.extents().minPoint();
    extentsHigh = props.extents().maxPoint();
    return Status::ok;
}

// ---- graphics and geometry ----

bool Region::subWorldDraw(GiWorldDraw* wd)
{
    const Matrix3d toWorld = planeToWorld();
    const auto lift = [&](const Point2d& p) { return toWorld * Point3d(p.x, p.y, 0.0); };
    // Drawing gets by with less precision than measuring, so the deviation is a thousand times
    // wider: 5e-3 for a diagonal of 50.
    const double deviation = deviationFor(loops_) * 1e3;
    if (wd->regenType() == RegenType::hideOrShadeCommand || wd->regenType() == RegenType::renderCommand) {
        Point3dArray vertices;
        std::vector<std::int32_t> faces;
        for (std::size_t i = 0; i < loops_.size(); ++i) {
            const Point2dArray ring = loops_[i].samplePolygon(deviation);
            // A shell face is a vertex count followed by that many indices, and a negative count
            // marks a hole. A square with a triangular hole gives 4, 0, 1, 2, 3, -3, 4, 5, 6.
            faces.push_back(static_cast<std::int32_t>(i == 0 ? ring.size() : -static_cast<int>(ring.size())));
            for (const Point2d& p : ring) {
                faces.push_back(static_cast<std::int32_t>(vertices.size()));
                vertices.push_back(lift(p));
            }
        }
        if (!faces.empty())
            wd->geometry().shell(static_cast<std::uint32_t>(vertices.size()), vertices.data(),
                                 static_cast<std::uint32_t>(faces.size()), faces.data());
        return true;
    }
    for (const BoundaryLoop& loop : loops_) {
        for (const BoundaryEdge& e : loop.toEdges()) {
            if (const CircArc2d* a = e.arc()) {
                const Vector3d start = toWorld * Vector3d((a->startPoint() - a->center()).x,
                                                          (a->startPoint() - a->center()).y, 0.0);
                // The arc's direction goes into the normal: a clockwise arc gets the reversed one,
                // since it runs counterclockwise when seen from behind.
                const Vector3d normal = toWorld * Vector3d(0, 0, a->isClockWise() ? -1.0 : 1.0);
                wd->geometry().circularArc(lift(a->center()), a->radius(), normal, start.normal(), a->sweep());
                continue;
            }
            Point3dArray pts;
            for (const Point2d& p : e.samplePoints(deviation))
                pts.push_back(lift(p));
            wd->geometry().polyline(pts);
        }
    }
    return true;
}

Status Region::subGetGeomExtents(Extents3d& extents) const
{
    extents = Extents3d();
    GeomPieceArray pieces;
    // Measured on the pieces in space, because a flat box lifted from the plane could be too large
    // for a tilted region. Without loops there is nothing to measure and the status is
    // invalidExtents.
    subGetGeomPieces(pieces, false);
    for (const GeomPiece& p : pieces)
        extents.addExt(p.boundBlock());
    return extents.isEmpty() ? Status::invalidExtents : Status::ok;
}

Status Region::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    Vector3d normal = normal_;
    double elevation = elevation_;
    // convertToLocal() takes the old plane in normal and elevation, replaces it with the new one
    // and returns the 2D part for the loops.
    const Matrix2d m = xform.convertToLocal(normal, elevation);
    std::vector<BoundaryLoop> loops = loops_;
    // Done on copies and stored together, so a loop that refuses the matrix leaves plane and loops
    // matching.
    for (BoundaryLoop& loop : loops)
        if (const Status s = loop.transformBy(m); s != Status::ok)
            return s;
    loops_ = std::move(loops);
    normal_ = normal;
    elevation_ = elevation;
    return Status::ok;
}

Status Region::subExplode(EntityArray& pieces) const
{
    const Matrix3d toWorld = planeToWorld();
    for (const BoundaryLoop& loop : loops_) {
        for (const BoundaryEdge& e : loop.toEdges()) {
            // The new curves are handed to the caller; the region itself stays as it is.
            Entity* curve = worldCurve(e, toWorld, normal_);
            curve->setPropertiesFrom(this);
            pieces.push_back(curve);
        }
    }
    return Status::ok;
}

Status Region::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    Extents3d ext;
    if (subGetGeomExtents(ext) == Status::ok)
        grips.push_back(ext.center());
    return Status::ok;
}

Status Region::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The one grip stands for the whole region, so the indices matter only in being there.
    return indices.empty() ? Status::ok : transformBy(Matrix3d::translation(offset));
}

Status Region::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                 const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    addBoundarySnaps(loops_, planeToWorld(), mode, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

Status Region::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    const Matrix3d toWorld = planeToWorld();
    for (const BoundaryLoop& loop : loops_)
        for (const BoundaryEdge& e : loop.toEdges())
            pieces.push_back(worldPiece(e, toWorld));
    return Status::ok;
}

void Region::subList() const
{
    Entity::subList();
    double area = 0.0, perimeter = 0.0;
    getArea(area);
    getPerimeter(perimeter);
    std::wstring text = surfaces::listValue(L"          Area", area);
    text += surfaces::listValue(L"          Perimeter", perimeter);
    text += L"\n          Loops: " + std::to_wstring(loops_.size());
    text += surfaces::listPoint(L"          Normal,", Point3d(normal_.x, normal_.y, normal_.z));
    printToCommandLine(text);
}

// ---- filing ----

Status Region::dwgOutFields(DwgFiler* f) const
{
    if (const Status s = Entity::dwgOutFields(f); s != Status::ok)
        return s;
    f->writeVector3d(normal_);
    f->writeDouble(elevation_);
    f->writeInt32(static_cast<std::int32_t>(loops_.size()));
    for (const BoundaryLoop& loop : loops_)
        loop.dwgOut(f);
    f->writeInt32(static_cast<std::int32_t>(modelerData_.size()));
    for (const TypedValue& v : modelerData_) {
        // A code and a text are enough, because dxfInFields() keeps groups 1 and 3 alone.
        f->writeInt16(static_cast<std::int16_t>(v.code()));
        f->writeString(v.asText());
    }
    return f->filerStatus();
}

Status Region::dwgInFields(DwgFiler* f)
{
    if (const Status s = Entity::dwgInFields(f); s != Status::ok)
        return s;
    Vector3d normal;
    std::int32_t n = 0;
    f->readVector3d(&normal);
    f->readDouble(&elevation_);
    if (const Status s = readCount(f, n, kMaxLoops); s != Status::ok)
        return s;
    // Gathered apart, so a loop that fails leaves loops_ as it was.
    std::vector<BoundaryLoop> loops;
    for (std::int32_t i = 0; i < n; ++i) {
        BoundaryLoop loop;
        if (const Status s = loop.dwgIn(f); s != Status::ok)
            return s;
        loops.push_back(std::move(loop));
    }
    if (const Status s = readCount(f, n, kMaxLoops); s != Status::ok)
        return s;
    modelerData_.clear();
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        std::int16_t code = 0;
        std::wstring text;
        f->readInt16(&code);
        f->readString(&text);
        modelerData_.emplace_back(code, text);
    }
    // The other methods rely on a unit normal; one too short to give a direction becomes +Z.
    normal_ = normal.length() > kNoDirection ? normal.normal() : Vector3d::kZAxis;
    loops_ = std::move(loops);
    return f->filerStatus();
}

// Drawing files describe regions by solid-modeler data that this host does
// not produce. It writes the modeler subclass with no data (or the data a
// file brought), then its own loops under a subclass of its own, which
// other readers pass over.
namespace {

// The modeler subclass: a version and the modeler's data as read.
template <class Visit, class ModelerData> void forEachModelerField(const Visit& visit, const ModelerData& modelerData)
{
    const std::int16_t version = 1;
    visit(DxfSubclass{L"AcDbModelerGeometry"});
    visit(dxfField(70, version));
    // dxfOutFields() passes a handler that writes the data, dxfInFields() one that collects it, so
    // both share one field order.
    visit(modelerData);
}

// The loop subclass: the elevation (as a point), the normal and the loops.
template <class Visit, class Normal, class Loops>
void forEachRegionLoopField(const Visit& visit, Point3d& elevation, Normal& normal, const Loops& loops)
{
    visit(DxfSubclass{kLoopSubclass});
    visit(dxfField(10, elevation));
    visit(dxfDirection(210, normal));
    visit(loops);
}

// The loops follow their count (91); a failed loop ends the subclass.
bool readRegionLoops(DxfGroupCursor& g, const TypedValue& v, std::vector<BoundaryLoop>& loops, Status& status)
{
    if (v.code() != 91)
        return false;
    // The count was already taken from the cursor to be tested; it is put back so that takeCount()
    // can read it.
    g.unread();
    // Group 92 opens a loop, so a count larger than the loops present ends at the first other
    // group.
    for (int i = 0, n = g.takeCount(91); i < n && g.peekCode() == 92; ++i) {
        BoundaryLoop loop;
        int flags = 0;
        if (status = loop.dxfIn(g, flags); status != Status::ok) {
            // The rest is skipped, since what follows a broken loop cannot be placed. The result
            // true says the group was used; the failure travels in status.
            while (!g.atEnd())
                g.next();
            return true;
        }
        loops.push_back(std::move(loop));
    }
    return true;
}

} // namespace

Status Region::dxfOutFields(DxfFiler* f) const
{
    if (const Status s = Entity::dxfOutFields(f); s != Status::ok)
        return s;
    const DxfFieldWriter writer(f);
    forEachModelerField(writer, dxfRunOut([&](DxfFiler* out) {
                            for (const TypedValue& v : modelerData_)
                                out->writeItem(v);
                        }));
    Point3d elevation(0.0, 0.0, elevation_);
    forEachRegionLoopField(writer, elevation, normal_, dxfRunOut([&](DxfFiler* out) {
                               out->writeInt32(91, static_cast<std::int32_t>(loops_.size()));
                               // 1 marks the outer loop, 0 a hole.
                               for (std::size_t i = 0; i < loops_.size(); ++i)
                                   loops_[i].dxfOut(out, i == 0 ? 1 : 0);
                           }));
    return f->filerStatus();
}

Status Region::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    if (!filer->atSubclassData(L"AcDbModelerGeometry"))
        return filer->filerStatus();
    assertWriteEnabled();
    modelerData_.clear();
    {
        // The block ends this cursor before the filer is asked for the next subclass.
        DxfGroupCursor modeler(filer);
        const auto modelerData = dxfRunIn([&](const TypedValue& v) {
            if (v.code() != 1 && v.code() != 3)
                return false;
            modelerData_.push_back(v);
            return true;
        });
        readDxfFields(modeler, [&](const auto& visit) { forEachModelerField(visit, modelerData); });
    }
    // When the loop subclass is absent, the region keeps its modeler data but ends up with no
    // loops.
    std::vector<BoundaryLoop> loops;
    if (filer->atSubclassData(kLoopSubclass)) {
        DxfGroupCursor g(filer);
        Point3d elevation(0.0, 0.0, elevation_);
        Status status = Status::ok;
        const auto loopRun = dxfRunIn([&](const TypedValue& v) { return readRegionLoops(g, v, loops, status); });
        readDxfFields(g, [&](const auto& visit) { forEachRegionLoopField(visit, elevation, normal_, loopRun); });
        elevation_ = elevation.z;
        // Returned before the loops are stored, so a broken list does not replace them in part.
        if (status != Status::ok)
            return status;
    }
    loops_ = std::move(loops);
    return filer->filerStatus();
}

} // namespace cad
