/*
 * Holds one boundary loop either as bulged vertices or as a chain of edges, with polyline_
 * deciding which members count. Sampling, extents and comparison go through toEdges and so treat
 * both forms alike, while transforms and file output branch on the form. chainAll assembles loops
 * from loose pieces, and chain accepts its result only when everything went into one loop. Both
 * readers collect into locals and assign the whole object last, so a failed read leaves the loop
 * as it was.
 */
#include "host/database/entities/BoundaryLoop.h"

#include "host/database/entities/DxfGroupCursor.h"
#include "host/database/entities/ReadCounted.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Matrix2d.h"

#include <algorithm>

namespace cad {

namespace {

constexpr int kPolylineFlag = 2;
constexpr std::int32_t kMaxLoopItems = 1 << 24;

} // namespace

BoundaryLoop::BoundaryLoop(const Point2dArray& vertices, const DoubleArray& bulges)
    : polyline_(true), vertices_(vertices), bulges_(bulges)
{
    // Keeps both arrays the same length, since later code indexes bulges_ by vertex; surplus
    // bulges are cut off.
    bulges_.resize(vertices_.size(), 0.0);
}

BoundaryEdges BoundaryLoop::toEdges() const
{
    if (!polyline_)
        return edges_;
    BoundaryEdges edges;
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point2d& a = vertices_[i];
        // The modulo adds the closing segment: with 4 vertices, i = 3 joins vertex 3 to vertex 0.
        const Point2d& b = vertices_[(i + 1) % n];
        // A repeated vertex makes no edge, so there can be fewer edges than vertices, and a lone
        // vertex gives none.
        if (a.isEqualTo(b))
            continue;
        if (bulges_[i] == 0.0)
            edges.emplace_back(LineSeg2d(a, b));
        else
            edges.emplace_back(CircArc2d(a, b, bulges_[i]));
    }
    return edges;
}

void BoundaryLoop::getBulgePolyline(Point2dArray& vertices, DoubleArray& bulges, double deviation) const
{
    vertices.clear();
    bulges.clear();
    if (polyline_) {
        vertices = vertices_;
        bulges = bulges_;
        return;
    }
    for (const BoundaryEdge& e : edges_)
        e.appendBulgeVertices(vertices, bulges, deviation);
}

Point2dArray BoundaryLoop::samplePolygon(double deviation) const
{
    Point2dArray out;
    for (const BoundaryEdge& e : toEdges()) {
        const Point2dArray pts = e.samplePoints(deviation);
        // An edge's last point is where the next one starts, so it is dropped; for the last edge
        // that is the loop's first point.
        out.insert(out.end(), pts.begin(), pts.end() - 1);
    }
    return out;
}

Extents2d BoundaryLoop::extents() const
{
    Extents2d ext;
    for (const BoundaryEdge& e : toEdges())
        ext.addExt(e.boundBlock());
    // Coincident vertices yield no edges, so without this a polyline collapsed to one point would
    // have no extents.
    if (polyline_)
        ext.addPoints(vertices_);
    return ext;
}

bool BoundaryLoop::isClosed(const Tol& tol) const
{
    if (polyline_)
        return vertices_.size() >= 2;
    if (edges_.empty())
        return false;
    // A single edge is compared with itself, which is how a full circle passes.
    for (std::size_t i = 0; i < edges_.size(); ++i)
        if (!edges_[i].endPoint().isEqualTo(edges_[(i + 1) % edges_.size()].startPoint(), tol))
            return false;
    return true;
}

Status BoundaryLoop::transformBy(const Matrix2d& m)
{
    if (polyline_) {
        const bool hasArcs = std::any_of(bulges_.begin(), bulges_.end(), [](double b) { return b != 0.0; });
        // A bulge can only describe a circular arc, so a non-uniform scaling is refused; straight
        // loops take any matrix.
        if (hasArcs && !m.isUniScaledOrtho())
            return Status::cannotScaleNonUniformly;
        for (Point2d& p : vertices_)
            p.transformBy(m);
        // Mirroring reverses the turn of an arc, which the bulge holds in its sign: 0.5 becomes
        // -0.5.
        if (m.det() < 0.0)
            for (double& b : bulges_)
                b = -b;
        return Status::ok;
    }
    // Works on a copy, so an edge that refuses the matrix does not leave the loop half
    // transformed.
    BoundaryEdges moved = edges_;
    for (BoundaryEdge& e : moved)
        if (const Status s = e.transformBy(m); s != Status::ok)
            return s;
    edges_ = std::move(moved);
    return Status::ok;
}

bool BoundaryLoop::isEqualTo(const BoundaryLoop& other, const Tol& tol) const
{
    // Edges are compared in order, so the same outline started at another vertex counts as
    // different.
    const BoundaryEdges a = toEdges(), b = other.toEdges();
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](const auto& x, const auto& y) {
               return x.isEqualTo(y, tol);
           });
}

std::vector<BoundaryEdges> BoundaryLoop::chainAll(std::vector<BoundaryEdges> pieces, const Tol& tol)
{
    // Empty pieces must go first, because front() and back() are called on the rest.
    std::erase_if(pieces, [](const BoundaryEdges& p) { return p.empty(); });
    std::vector<BoundaryEdges> loops;
    while (!pieces.empty()) {
        BoundaryEdges loop = std::move(pieces.front());
        pieces.erase(pieces.begin());
        // The chain grows at its end only; a piece that is already closed skips this and becomes a
        // loop at once.
        while (!loop.back().endPoint().isEqualTo(loop.front().startPoint(), tol)) {
            const Point2d end = loop.back().endPoint();
            auto it = std::find_if(pieces.begin(), pieces.end(), [&](const BoundaryEdges& p) {
                return p.front().startPoint().isEqualTo(end, tol) || p.back().endPoint().isEqualTo(end, tol);
            });
            if (it == pieces.end()) {
                // Nothing continues the open chain, so the pieces joined to it so far are dropped
                // with it.
                loop.clear();
                break;
            }
            // The piece matched by its far end, so both the order and the direction of its edges
            // are turned: A-B, B-C becomes C-B, B-A.
            if (!it->front().startPoint().isEqualTo(end, tol)) {
                std::reverse(it->begin(), it->end());
                for (BoundaryEdge& e : *it)
                    e.reverse();
            }
            loop.insert(loop.end(), it->begin(), it->end());
            pieces.erase(it);
        }
        if (!loop.empty())
            loops.push_back(std::move(loop));
    }
    return loops;
}

Status BoundaryLoop::chain(std::vector<BoundaryEdges> pieces, const Tol& tol, BoundaryEdges& loop)
{
    std::size_t edges = 0;
    for (const BoundaryEdges& p : pieces)
        edges += p.size();
    std::vector<BoundaryEdges> loops = chainAll(std::move(pieces), tol);
    // The edge count exposes leftovers: four lines of a square plus a stray one give one loop of 4
    // edges against 5, hence invalidInput.
    if (loops.size() != 1 || loops.front().size() != edges) {
        loop.clear();
        return Status::invalidInput;
    }
    loop = std::move(loops.front());
    return Status::ok;
}

void BoundaryLoop::dwgOut(DwgFiler* f) const
{
    f->writeBool(polyline_);
    if (polyline_) {
        f->writeInt32(static_cast<std::int32_t>(vertices_.size()));
        for (std::size_t i = 0; i < vertices_.size(); ++i) {
            f->writePoint2d(vertices_[i]);
            f->writeDouble(bulges_[i]);
        }
        return;
    }
    f->writeInt32(static_cast<std::int32_t>(edges_.size()));
    for (const BoundaryEdge& e : edges_)
        e.dwgOut(f);
}

Status BoundaryLoop::dwgIn(DwgFiler* f)
{
    bool polyline = false;
    std::int32_t n = 0;
    f->readBool(&polyline);
    if (const Status s = readCount(f, n, kMaxLoopItems); s != Status::ok)
        return s;
    Point2dArray vertices;
    DoubleArray bulges;
    BoundaryEdges edges;
    // Checking the filer on each pass stops at the first failed read instead of running through a
    // large count.
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        if (polyline) {
            Point2d p;
            double b = 0.0;
            f->readPoint2d(&p);
            f->readDouble(&b);
            vertices.push_back(p);
            bulges.push_back(b);
        } else if (const Status s = BoundaryEdge::dwgIn(f, edges); s != Status::ok) {
            return s;
        }
    }
    if (f->filerStatus() != Status::ok)
        return f->filerStatus();
    *this = polyline ? BoundaryLoop(vertices, bulges) : BoundaryLoop(std::move(edges));
    return Status::ok;
}

void BoundaryLoop::dxfOut(DxfFiler* f, int pathFlags) const
{
    // The polyline bit follows the loop's own form, whatever the caller passes: 1 becomes 3 for a
    // polyline, 3 becomes 1 for edges.
    f->writeInt32(92, polyline_ ? (pathFlags | kPolylineFlag) : (pathFlags & ~kPolylineFlag));
    if (!polyline_) {
        f->writeInt32(93, static_cast<std::int32_t>(edges_.size()));
        for (const BoundaryEdge& e : edges_)
            e.dxfOut(f);
        return;
    }
    const bool hasBulges = std::any_of(bulges_.begin(), bulges_.end(), [](double b) { return b != 0.0; });
    f->writeInt16(72, hasBulges ? 1 : 0);
    f->writeInt16(73, 1);
    f->writeInt32(93, static_cast<std::int32_t>(vertices_.size()));
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        f->writePoint2d(10, vertices_[i]);
        if (hasBulges)
            f->writeDouble(42, bulges_[i]);
    }
}

Status BoundaryLoop::dxfIn(DxfGroupCursor& g, int& pathFlags)
{
    TypedValue v;
    if (!g.take(92, v))
        return Status::badDxfSequence;
    pathFlags = v.asInt32();
    if (pathFlags & kPolylineFlag) {
        // These two are consumed only to reach the count; a 42 after a vertex decides whether it
        // has a bulge.
        g.take(72, v);
        g.take(73, v);
        const int n = g.takeCount(93);
        Point2dArray vertices;
        DoubleArray bulges;
        // Any other group ends the vertices, so a count larger than the data gives a shorter loop.
        for (int i = 0; i < n && g.peekCode() == 10; ++i) {
            const Point3d p = g.next().asPoint();
            vertices.emplace_back(p.x, p.y);
            bulges.push_back(g.take(42, v) ? v.asReal() : 0.0);
        }
        *this = BoundaryLoop(vertices, bulges);
        return Status::ok;
    }
    const int n = g.takeCount(93);
    BoundaryEdges edges;
    for (int i = 0; i < n && g.peekCode() == 72; ++i)
        if (const Status s = BoundaryEdge::dxfIn(g, edges); s != Status::ok)
            return s;
    *this = BoundaryLoop(std::move(edges));
    return Status::ok;
}

} // namespace cad
