/*
 * Keeps a mesh of M by N points as vertex objects in one owned list, row by row, with the N
 * direction running fastest. Smoothing appends generated fit vertices behind the control vertices,
 * each a weighted mean of control points from spline weights in the two directions. Drawing,
 * exploding and object snaps take their points from shownGrid, which picks the fit points when
 * their number matches the densities and the control points otherwise. The sizes, densities and
 * closed flags are stored apart from the list, so a change to one side does not adjust the other.
 * The drawing file methods save both the settings and the vertices.
 */
#include "host/database/entities/PolygonMesh.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/OwnedVertices.h"
#include "host/filer/DwgFiler.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(PolygonMesh, Entity, L"POLYLINE", [] { return new PolygonMesh(); })

namespace {

// Polyline flags of drawing files.
constexpr int kMClosedFlag = 1;
// Written for a fitted mesh but not evaluated on reading, where the vertices themselves tell
// whether there is a fit.
constexpr int kFitFlag = 4;
constexpr int kMeshFlag = 16;
constexpr int kNClosedFlag = 32;

// The accepted values have gaps, so a plain range check would not do. Numbers from files are
// tested here before they count as a PolyMeshType.
bool validType(int type) { return type == 0 || type == 5 || type == 6 || type == 8; }

using Weights = std::vector<std::pair<int, double>>;

// The B-spline basis functions of degree `degree` on the knots at x: the
// index of each control point that counts and its weight.
Weights basisAt(const DoubleArray& knots, int degree, int controlCount, double x)
{
    // Finds the knot interval that holds x. The search stops at the last interval with control
    // points, so x at the upper end still gets a valid one.
    int span = degree;
    while (span < controlCount - 1 && knots[span + 1] <= x)
        ++span;
    std::vector<double> n(degree + 1, 0.0), left(degree + 1), right(degree + 1);
    n[0] = 1.0;
    // The Cox-de Boor recursion, done in place: each round raises the degree by one, and saved
    // carries the share that the next function gets from the current one. The weights add up to 1.
    for (int j = 1; j <= degree; ++j) {
        left[j] = x - knots[span + 1 - j];
        right[j] = knots[span + j] - x;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double denom = right[r + 1] + left[j - r];
            // Coinciding knots make the denominator 0; such a term counts as 0.
            const double t = denom == 0.0 ? 0.0 : n[r] / denom;
            n[r] = saved + right[r + 1] * t;
            saved = left[j - r] * t;
        }
        n[j] = saved;
    }
    Weights w;
    // At most degree + 1 neighbouring control points influence x, and the last of them has the
    // index of the span.
    for (int j = 0; j <= degree; ++j)
        w.emplace_back(span - degree + j, n[j]);
    return w;
}

// Weights of the `count` control points of one mesh direction at u in [0, 1]
// (closed directions wrap around, u = 1 being u = 0).
Weights directionWeights(int count, PolyMeshType type, bool closed, double u)
{
    if (count < 2)
        return {{0, 1.0}};
    int degree = type == PolyMeshType::quadSurfaceMesh ? 2 : 3;
    // An open Bezier direction is one polynomial piece through all its points, hence the degree. A
    // closed one is treated like a cubic.
    if (type == PolyMeshType::bezierSurfaceMesh && !closed)
        degree = count - 1;
    // An open direction needs one point more than its degree, so two points give a straight line.
    // A closed one reuses points and may go up to the count.
    degree = std::min(degree, closed ? count : count - 1);
    DoubleArray knots;
    if (closed) {
        // Evenly spaced knots with the first points repeated at the end make the seam as smooth as
        // the rest. Four points at degree 3 give 7 controls and knots 0 to 10; u = 0.5 is x = 5,
        // which uses controls 2 to 5, and the modulo turns these into points 2, 3, 0 and 1.
        const int controls = count + degree;
        for (int i = 0; i <= controls + degree; ++i)
            knots.push_back(i);
        Weights w = basisAt(knots, degree, controls, degree + u * count);
        for (auto& [index, weight] : w)
            index %= count;
        return w;
    }
    // Repeating the end knots makes the surface start and end at the outer control points. Five
    // points at degree 3 give the knots 0, 0, 0, 0, 0.5, 1, 1, 1, 1.
    const int inner = count - degree;
    knots.assign(degree + 1, 0.0);
    for (int i = 1; i < inner; ++i)
        knots.push_back(static_cast<double>(i) / inner);
    knots.insert(knots.end(), degree + 1, 1.0);
    return basisAt(knots, degree, count, std::clamp(u, 0.0, 1.0));
}

double gridParam(int i, int density, bool closed)
{
    // A closed direction leaves out u = 1, which would repeat u = 0: density 4 gives 0, 0.25, 0.5
    // and 0.75. An open one includes both ends, so density 5 gives 0 to 1 in the same steps, and a
    // density of 1 would divide by zero.
    return closed ? static_cast<double>(i) / density : static_cast<double>(i) / (density - 1);
}

} // namespace

// Even an empty mesh owns a vertex list, so the methods use vertices_ without a null test.
PolygonMesh::PolygonMesh() : vertices_(std::make_unique<OwnedVertices<PolygonMeshVertex>>()) {}

PolygonMesh::PolygonMesh(PolyMeshType type, std::int16_t mSize, std::int16_t nSize, const Point3dArray& vertices,
                         bool mClosed, bool nClosed)
    : type_(type), mClosed_(mClosed), nClosed_(nClosed), vertices_(std::make_unique<OwnedVertices<PolygonMeshVertex>>())
{
    // If the points do not fill the grid, the mesh stays without vertices and with its default
    // sizes, but keeps the type and closed flags given.
    if (mSize < 1 || nSize < 1 || vertices.size() != static_cast<std::size_t>(mSize) * nSize)
        return;
    mSize_ = mSize;
    nSize_ = nSize;
    for (const Point3d& p : vertices)
        appendVertex(new PolygonMeshVertex(p));
}

// Defined here, where OwnedVertices is a complete type, as destroying the unique_ptr requires.
PolygonMesh::~PolygonMesh() = default;


Status PolygonMesh::setPolyMeshType(PolyMeshType type)
{
    if (!validType(static_cast<int>(type)))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Only records the type; the vertices stay as they are until convertToPolyMeshType or
    // surfaceFit rebuilds them.
    type_ = type;
    return Status::ok;
}

Status PolygonMesh::convertToPolyMeshType(PolyMeshType type)
{
    // The type is stored first because surfaceFit() reads it. It stays stored even if the fit is
    // then refused.
    if (const Status s = setPolyMeshType(type); s != Status::ok)
        return s;
    return type == PolyMeshType::simpleMesh ? straighten() : surfaceFit();
}

Status PolygonMesh::setMSize(std::int16_t size)
{
    if (size < 1)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Adds and removes no vertices. While the control points do not number M times N, surfaceFit
    // refuses, and an unfitted mesh shows no grid.
    mSize_ = size;
    return Status::ok;
}

Status PolygonMesh::setNSize(std::int16_t size)
{
    if (size < 1)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    nSize_ = size;
    return Status::ok;
}

Status PolygonMesh::setFlag(bool& flag, bool value)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    flag = value;
    return Status::ok;
}

Status PolygonMesh::makeMClosed() { return setFlag(mClosed_, true); }
Status PolygonMesh::makeMOpen() { return setFlag(mClosed_, false); }
Status PolygonMesh::makeNClosed() { return setFlag(nClosed_, true); }
Status PolygonMesh::makeNOpen() { return setFlag(nClosed_, false); }

Status PolygonMesh::setMSurfaceDensity(std::int16_t density)
{
    if (density < 2 || density > 200)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Existing fit points are kept, but once their number differs from the new product
    // isSurfaceFit turns false and the control grid is shown until the next surfaceFit.
    mDensity_ = density;
    return Status::ok;
}

Status PolygonMesh::setNSurfaceDensity(std::int16_t density)
{
    if (density < 2 || density > 200)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    nDensity_ = density;
    return Status::ok;
}

int PolygonMesh::numVertices() const { return static_cast<int>(vertices_->size()); }

ObjectIdArray PolygonMesh::vertexIds() const { return vertices_->ids(); }

std::unique_ptr<VertexIterator> PolygonMesh::vertexIterator() const
{
    return std::make_unique<VertexIterator>(vertices_->items());
}

Point3dArray PolygonMesh::pointsOf(bool generated) const
{
    Point3dArray pts;
    // The list order is kept, which the row by row indexing relies on. Simple and control vertices
    // both count as not generated.
    for (const PolygonMeshVertex* v : vertices_->all())
        if ((v->vertexType() == PolygonMeshVertex::VertexType::fit) == generated)
            pts.push_back(v->position());
    return pts;
}

Point3dArray PolygonMesh::controlPoints() const { return pointsOf(false); }

Point3dArray PolygonMesh::fitPoints() const { return pointsOf(true); }

bool PolygonMesh::isSurfaceFit() const
{
    // Judged by the number of fit vertices, not by the type, so a mesh with a smooth type but no
    // generated points counts as unfitted.
    return static_cast<int>(fitPoints().size()) == mDensity_ * nDensity_;
}

Status PolygonMesh::surfaceFit()
{
    // A simple mesh has no smooth type of its own, so it is fitted as a cubic one.
    const PolyMeshType type = type_ == PolyMeshType::simpleMesh ? PolyMeshType::cubicSurfaceMesh : type_;
    return surfaceFit(type, mDensity_, nDensity_);
}

Status PolygonMesh::surfaceFit(PolyMeshType type, std::int16_t mDensity, std::int16_t nDensity)
{
    if (type == PolyMeshType::simpleMesh || !validType(static_cast<int>(type)) || mDensity < 2 || nDensity < 2 ||
        mDensity > 200 || nDensity > 200)
        return Status::invalidInput;
    // Copied out before the list is rebuilt. The argument and size checks all come before the
    // first change, so a call they refuse leaves the vertices untouched.
    const Point3dArray control = controlPoints();
    if (mSize_ < 2 || nSize_ < 2 || control.size() != static_cast<std::size_t>(mSize_) * nSize_)
        return Status::degenerateGeometry;
    if (const Status s = removeGeneratedVertices(); s != Status::ok)
        return s;
    type_ = type;
    mDensity_ = mDensity;
    nDensity_ = nDensity;
    // This marks every vertex in the list, so it has to run after the old fit vertices are gone
    // and before the new ones are appended.
    if (const Status s = setVertexTypes(PolygonMeshVertex::VertexType::control); s != Status::ok)
        return s;
    for (int i = 0; i < mDensity; ++i) {
        const Weights wm = directionWeights(mSize_, type, mClosed_, gridParam(i, mDensity, mClosed_));
        for (int j = 0; j < nDensity; ++j) {
            const Weights wn = directionWeights(nSize_, type, nClosed_, gridParam(j, nDensity, nClosed_));
            Vector3d sum;
            // The weight of a control point is the product of its two direction weights. Row a
            // starts at a * nSize_, so with N = 4 the point (2, 1) is control[9].
            for (const auto& [a, wa] : wm)
                for (const auto& [b, wb] : wn)
                    sum += control[a * nSize_ + b].asVector() * (wa * wb);
            auto* v = new PolygonMeshVertex(Point3d(sum.x, sum.y, sum.z));
            v->setVertexType(PolygonMeshVertex::VertexType::fit);
            if (const Status s = appendVertex(v); s != Status::ok) {
                // A vertex that could not be appended is still owned here.
                delete v;
                return s;
            }
        }
    }
    return Status::ok;
}

Status PolygonMesh::straighten()
{
    // The fit vertices must go first; otherwise the next step would turn them into ordinary mesh
    // points.
    if (const Status s = removeGeneratedVertices(); s != Status::ok)
        return s;
    return setVertexTypes(PolygonMeshVertex::VertexType::simple);
}

Status PolygonMesh::removeGeneratedVertices()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    return vertices_->keepIf(
        [](const PolygonMeshVertex& v) { return v.vertexType() != PolygonMeshVertex::VertexType::fit; });
}

Status PolygonMesh::setVertexTypes(PolygonMeshVertex::VertexType type)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    return vertices_->edit([&](PolygonMeshVertex& v) { v.setVertexType(type); });
}

Status PolygonMesh::appendVertex(PolygonMeshVertex* vertex)
{
    ObjectId id;
    return appendVertex(id, vertex);
}

Status PolygonMesh::appendVertex(ObjectId& id, PolygonMeshVertex* vertex)
{
    // Cleared first, so the caller gets a null id for a refused vertex.
    id = ObjectId();
    if (!vertex)
        return Status::nullEntityPointer;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // A new vertex without a layer takes the properties of the mesh; one that already lives in a
    // database or has its own layer keeps what it has.
    if (!vertex->isDatabaseResident() && vertex->layerId().isNull())
        vertex->setPropertiesFrom(this);
    return vertices_->insert(vertices_->size(), vertex, *this, id);
}

Status PolygonMesh::openVertex(PolygonMeshVertex*& vertex, ObjectId id, OpenMode mode, bool openErased) const
{
    vertex = nullptr;
    // Only ids from this mesh's own list are opened, so another object's id gives invalidInput and
    // a null pointer.
    const ObjectIdArray ids = vertices_->ids();
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        return Status::invalidInput;
    return openObject(vertex, id, mode, openErased);
}

Status PolygonMesh::appendSubentity(Entity* subentity)
{
    // The callback goes through appendVertex, so a vertex added this way gets its properties by
    // the same rule.
    return vertices_->appendSubentity(subentity, *this, Status::wrongObjectType,
                                      [this](PolygonMeshVertex* vertex) { return appendVertex(vertex); });
}

Status PolygonMesh::subObjectToDatabase(Database* db)
{
    // A vertex appended while the mesh had no layer may still lack one, so this is made up for
    // before the list goes into the database.
    for (PolygonMeshVertex* v : vertices_->all())
        if (v->layerId().isNull())
            v->setPropertiesFrom(this);
    return vertices_->toDatabase(db, objectId());
}

Status PolygonMesh::subErase(bool erasing)
{
    // The vertices follow the mesh both when it is erased and when it is restored.
    vertices_->setErased(erasing);
    return Entity::subErase(erasing);
}

void PolygonMesh::shownGrid(Point3dArray& points, int& rows, int& columns) const
{
    const bool fitted = isSurfaceFit();
    points = fitted ? fitPoints() : controlPoints();
    rows = fitted ? mDensity_ : mSize_;
    columns = fitted ? nDensity_ : nSize_;
    // A point count that does not fill the grid gives 0 rows and columns, so the callers' loops do
    // nothing.
    if (rows < 1 || columns < 1 || points.size() != static_cast<std::size_t>(rows) * columns) {
        points.clear();
        rows = columns = 0;
        return;
    }
    // Repeats the first point of each row at its end, so callers need no special case for the
    // closing cells: 4 by 3 becomes 4 by 4. With two columns the closing edge would only retrace
    // the existing one.
    if (nClosed_ && columns > 2) {
        Point3dArray wide;
        for (int r = 0; r < rows; ++r) {
            wide.insert(wide.end(), points.begin() + r * columns, points.begin() + (r + 1) * columns);
            wide.push_back(points[r * columns]);
        }
        points = std::move(wide);
        ++columns;
    }
    if (mClosed_ && rows > 2) {
        points.insert(points.end(), points.begin(), points.begin() + columns);
        ++rows;
    }
}

std::vector<std::pair<Point3d, Point3d>> PolygonMesh::gridEdges() const
{
    Point3dArray pts;
    int rows = 0, columns = 0;
    shownGrid(pts, rows, columns);
    std::vector<std::pair<Point3d, Point3d>> edges;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Each point contributes just the edges to its next neighbours in the row and in the
            // column, so no grid edge is listed twice. A grid of 2 by 3 gives 4 + 3 = 7.
            if (c + 1 < columns)
                edges.emplace_back(pts[r * columns + c], pts[r * columns + c + 1]);
            if (r + 1 < rows)
                edges.emplace_back(pts[r * columns + c], pts[(r + 1) * columns + c]);
        }
    return edges;
}

bool PolygonMesh::subWorldDraw(GiWorldDraw* wd)
{
    Point3dArray pts;
    int rows = 0, columns = 0;
    shownGrid(pts, rows, columns);
    if (!pts.empty())
        wd->geometry().mesh(static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns), pts.data());
    return true;
}

Status PolygonMesh::subGetGeomExtents(Extents3d& extents) const
{
    extents = Extents3d();
    // Control vertices count even when the fitted surface is shown, so the box can be larger than
    // what is drawn.
    for (const PolygonMeshVertex* v : vertices_->all())
        extents.addPoint(v->position());
    return extents.isEmpty() ? Status::invalidExtents : Status::ok;
}

Status PolygonMesh::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Moves control and fit vertices alike. No new fit is needed, since an affine transform of a
    // weighted mean equals the mean of the transformed points.
    return vertices_->edit([&](PolygonMeshVertex& v) { v.transformBy(xform); });
}

// A mesh explodes into 3D faces, one per cell of the grid shown.
Status PolygonMesh::subExplode(EntityArray& pieces) const
{
    Point3dArray pts;
    int rows = 0, columns = 0;
    shownGrid(pts, rows, columns);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // The corners go round the cell rather than row by row, which would make the face
            // cross itself. A grid of 3 by 4 points gives 6 faces.
            auto* face = new Face(pts[r * columns + c], pts[r * columns + c + 1], pts[(r + 1) * columns + c + 1],
                                  pts[(r + 1) * columns + c]);
            face->setPropertiesFrom(this);
            pieces.push_back(face);
        }
    return Status::ok;
}

Status PolygonMesh::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // Only control points get grips, as fit points are derived. A grip's index is the position of
    // its control point.
    const Point3dArray control = controlPoints();
    grips.insert(grips.end(), control.begin(), control.end());
    return Status::ok;
}

Status PolygonMesh::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const bool fitted = isSurfaceFit();
    // The grip index is used directly on the whole list, which works because the control vertices
    // stand ahead of the fit ones, the order surfaceFit produces.
    for (int i : indices)
        if (i >= 0)
            vertices_->editAt(static_cast<std::size_t>(i), [&](PolygonMeshVertex& v) { v.setPosition(v.position() + offset); });
    // The generated points depend on the moved ones, so a fitted mesh is computed anew with the
    // same type and densities.
    return fitted ? surfaceFit(type_, mDensity_, nDensity_) : Status::ok;
}

Status PolygonMesh::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                      const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    std::vector<LineSeg3d> segments;
    // These are the edges shown, so on a fitted mesh the snaps lie on the smooth grid and not on
    // the control points.
    for (const auto& [a, b] : gridEdges())
        segments.emplace_back(a, b);
    surfaces::addEdgeSnaps(mode, segments, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

void PolygonMesh::subList() const
{
    Entity::subList();
    std::wstring text = L"\n          Polygon mesh  M=" + std::to_wstring(mSize_) + L"  N=" + std::to_wstring(nSize_);
    text += mClosed_ ? L"  closed in M" : L"  open in M";
    text += nClosed_ ? L", closed in N" : L", open in N";
    text += L"\n          Surface type " + std::to_wstring(static_cast<int>(type_)) + L"  density " +
            std::to_wstring(mDensity_) + L" x " + std::to_wstring(nDensity_);
    for (const PolygonMeshVertex* v : vertices_->all())
        text += surfaces::listPoint(v->vertexType() == PolygonMeshVertex::VertexType::fit ? L"    fit vertex"
                                                                                             : L"        vertex",
                                    v->position());
    printToCommandLine(text);
}

Status PolygonMesh::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields reads the same fields in the same order; a change here needs its match there.
    filer->writeInt16(static_cast<std::int16_t>(type_));
    filer->writeInt16(mSize_);
    filer->writeInt16(nSize_);
    filer->writeBool(mClosed_);
    filer->writeBool(nClosed_);
    filer->writeInt16(mDensity_);
    filer->writeInt16(nDensity_);
    return vertices_->fileOut(filer);
}

Status PolygonMesh::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t type = 0;
    filer->readInt16(&type);
    filer->readInt16(&mSize_);
    filer->readInt16(&nSize_);
    filer->readBool(&mClosed_);
    filer->readBool(&nClosed_);
    filer->readInt16(&mDensity_);
    filer->readInt16(&nDensity_);
    // One check covers the whole run of reads, before the type is judged and the vertices are
    // read.
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    // The type is read into a local, so an unknown number ends the reading with type_ unchanged.
    if (!validType(type))
        return Status::invalidInput;
    type_ = static_cast<PolyMeshType>(type);
    return vertices_->fileIn(filer, *this);
}

std::int32_t PolygonMesh::dxfFlags() const
{
    // A fitted mesh closed in M only gives 16 + 1 + 4 = 21.
    return kMeshFlag | (mClosed_ ? kMClosedFlag : 0) | (nClosed_ ? kNClosedFlag : 0) | (isSurfaceFit() ? kFitFlag : 0);
}

// One field list serves both directions: Self is const for writing and not for reading, and the
// visitor does the transfer. Flags and type come as separate variables because their file form
// differs from the members.
template <class Self, class Visit>
void PolygonMesh::forEachDxfField(Self& self, std::int32_t& flags, std::int16_t& type, const Visit& visit)
{
    // Written as constants; the mesh stores neither of them.
    const std::int16_t verticesFollow = 1;
    const Point3d elevation;
    const auto count = [](std::int16_t& n) {
        n = std::max<std::int16_t>(0, n);
        return true;
    };
    // Brings a density into the range the setters allow instead of refusing it: 0 becomes 2 and
    // 500 becomes 200.
    const auto density = [](std::int16_t& n) {
        n = std::clamp<std::int16_t>(n, 2, 200);
        return true;
    };
    visit(DxfSubclass{L"AcDbPolygonMesh"});
    visit(dxfField(66, verticesFollow));
    visit(dxfField(10, elevation));
    visit(dxfField(70, flags));
    visit(dxfField(71, self.mSize_, count));
    visit(dxfField(72, self.nSize_, count));
    visit(dxfField(73, self.mDensity_, density));
    visit(dxfField(74, self.nDensity_, density));
    visit(dxfField(75, type));
}

Status PolygonMesh::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    std::int32_t flags = dxfFlags();
    auto type = static_cast<std::int16_t>(type_);
    forEachDxfField(*this, flags, type, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status PolygonMesh::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // Without the mesh's own section its fields keep their present values.
    if (!filer->atSubclassData(L"AcDbPolygonMesh"))
        return filer->filerStatus();
    assertWriteEnabled();
    // Starting from the current state keeps the closed flags and the type when the file does not
    // give them.
    std::int32_t flags = dxfFlags();
    auto type = static_cast<std::int16_t>(type_);
    const Status s = readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, flags, type, visit); });
    mClosed_ = (flags & kMClosedFlag) != 0;
    nClosed_ = (flags & kNClosedFlag) != 0;
    // An unknown type becomes a simple mesh here, while dwgInFields reports an error.
    type_ = validType(type) ? static_cast<PolyMeshType>(type) : PolyMeshType::simpleMesh;
    return s;
}

} // namespace cad
