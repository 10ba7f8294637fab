// Joining, splitting, reversing and overlap removal of polylines.
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CDynamicEntitySpatialIndex.h"
#include "common/geometry/CEntityPointerSpatialIndex.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "common/geometry/PolylineShape.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/ProgressMeter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;

namespace {

Point3d StartOf(const Polyline* pl)
{
    return PolylineShape::startPoint(*pl);
}

Point3d EndOf(const Polyline* pl)
{
    return PolylineShape::endPoint(*pl);
}

double BulgeAt(const Polyline* pl, unsigned i)
{
    double bulge = 0.0;
    pl->getBulgeAt(i, bulge);
    return bulge;
}

Point2d PointAt(const Polyline* pl, unsigned i)
{
    Point2d p;
    pl->getPointAt(i, p);
    return p;
}

// Replaces the vertices of pl by the points and bulges of source.
void CopyVertices(Polyline* pl, const Polyline* source)
{
    // Only points and bulges are carried over, so the caller has to set the closed state
    // afterwards, as ChangeStartPoint does.
    pl->reset(false, 0);
    for (unsigned i = 0; i < source->numVerts(); ++i)
        pl->addVertexAt(i, PointAt(source, i), BulgeAt(source, i));
}

cad::Extents3d ExtentsOf(const cad::Entity* entity)
{
    cad::Extents3d box;
    entity->getGeomExtents(box);
    return box;
}

} // namespace

// Joining two polylines -------------------------------------------------------

bool CPolylineUtil::Join(Polyline* pl1, Polyline* pl2, double tol)
{
    unsigned char startRel = 0;
    unsigned char endRel = 0;
    // Without a shared end nothing is changed. Once past this test pl2 may be left reversed, so
    // callers should treat it as used up after a successful join.
    if (PolyStartEndPointRelation(pl1, pl2, startRel, endRel, tol) < 1)
        return false;
    // A meeting at the start of pl1 takes precedence over one at its end. The value 1 calls for
    // turning pl2 round, since JoinEndToStart needs the end of pl2 at the start of pl1 and
    // JoinStartToEnd the start of pl2 at the end of pl1.
    if (startRel != 0) {
        if (startRel == 1)
            Reverse(pl2);
        return JoinEndToStart(pl1, pl2, tol);
    }
    if (endRel == 1)
        Reverse(pl2);
    return JoinStartToEnd(pl1, pl2, tol);
}

// Appends pl2 to pl1 and leaves pl2 itself unchanged. A bulge belongs to the vertex where its
// segment starts, so when the shared vertex is dropped its bulge moves to the last vertex of pl1.
// Joining 3 and 4 vertices gives 6, or 7 when a gap is kept.
bool CPolylineUtil::JoinStartToEnd(Polyline* pl1, Polyline* pl2, double tol)
{
    const Point3d end = EndOf(pl1);
    const Point3d start = StartOf(pl2);
    if (!CGePointUtil::IsEqual(end, start, tol))
        return false;
    // A gap above 1e-4 is kept as a short connecting segment.
    if (end.distanceTo(start) > 1e-4)
        pl1->addVertexAt(pl1->numVerts(), PointAt(pl2, 0), BulgeAt(pl2, 0));
    else
        pl1->setBulgeAt(pl1->numVerts() - 1, BulgeAt(pl2, 0));
    for (unsigned i = 1; i < pl2->numVerts(); ++i)
        pl1->addVertexAt(pl1->numVerts(), PointAt(pl2, i), BulgeAt(pl2, i));
    return true;
}

bool CPolylineUtil::JoinEndToStart(Polyline* pl1, Polyline* pl2, double tol)
{
    if (!CGePointUtil::IsEqual(StartOf(pl1), EndOf(pl2), tol))
        return false;
    // Inserting at the same index as in pl2 keeps its order in front of pl1. The last vertex of
    // pl2 is dropped, so its final segment now ends at the start of pl1 and a gap within tol
    // disappears into that segment.
    for (unsigned i = 0; i + 1 < pl2->numVerts(); ++i)
        pl1->addVertexAt(i, PointAt(pl2, i), BulgeAt(pl2, i));
    return true;
}

// Works from copies of the vertices, as the polyline is overwritten in place. Bulges change sign
// because the same arc is now run through the other way.
void CPolylineUtil::Reverse(Polyline* pl)
{
    cad::Point2dArray points;
    cad::DoubleArray bulges;
    GetVertsAndBulges(pl, points, bulges);
    const std::size_t n = points.size();
    if (n == 0)
        return;
    for (std::size_t k = 0; k < n; ++k) {
        const auto index = static_cast<unsigned>(k);
        // A closed polyline keeps its start vertex: with four vertices the order becomes 0, 3, 2,
        // 1 and the bulges come from segments 3, 2, 1, 0. An open one with three vertices becomes
        // 2, 1, 0 with the bulges of segments 1 and 0, then 0 for the last vertex.
        if (pl->isClosed()) {
            pl->setPointAt(index, points[(n - k) % n]);
            pl->setBulgeAt(index, -bulges[n - 1 - k]);
        } else {
            // The bulge of the segment that now starts at vertex k, turned round.
            const double bulge = k + 1 < n ? bulges[n - 2 - k] : 0.0;
            pl->setPointAt(index, points[n - 1 - k]);
            pl->setBulgeAt(index, std::abs(bulge) > 1e-5 ? -bulge : bulge);
        }
    }
}

// Moves the start of pl to the point on it closest to pt by cutting there and swapping the two
// parts. All failing calls return before pl is touched; on success pl is closed, whatever it was
// before.
bool CPolylineUtil::ChangeStartPoint(Polyline* pl, const Point3d& pt)
{
    Point3d closest;
    if (pl->getClosestPointTo(pt, closest) != cad::Status::ok) {
        cad::printToCommandLine(L"\nCPolylineUtil::ChangeStartPoint函数中, 获得给定点在多段线上的最近点失败.");
        return false;
    }
    double param = 0.0;
    if (pl->getParamAtPoint(closest, param) != cad::Status::ok) {
        cad::printToCommandLine(L"\nCPolylineUtil::ChangeStartPoint函数中, 在给定点处获得多段线的参数值失败.");
        return false;
    }
    cad::EntityArray pieces;
    if (pl->getSplitCurves(cad::DoubleArray{param}, pieces) != cad::Status::ok) {
        cad::printToCommandLine(L"\nCPolylineUtil::ChangeStartPoint函数中, 在给定点处获得多段线的子曲线失败.");
        return false;
    }
    if (pieces.size() == 2) {
        auto* before = Polyline::cast(pieces[0]);
        auto* after = Polyline::cast(pieces[1]);
        // The part before the point goes behind the part after it; its last
        // vertex is the point itself again.
        if (before->numVerts() > 1) {
            // The last vertex of the second part is the old start, so it takes over the first
            // bulge of the first part. For a square 0, 1, 2, 3 cut at P between 1 and 2, the parts
            // 0, 1, P and P, 2, 3, 0 combine to P, 2, 3, 0, 1; the closed state supplies the
            // segment from 1 back to P.
            after->setBulgeAt(after->numVerts() - 1, BulgeAt(before, 0));
            for (unsigned i = 1; i + 1 < before->numVerts(); ++i)
                after->addVertexAt(after->numVerts(), PointAt(before, i), BulgeAt(before, i));
        }
        // Copied back into pl rather than returned, so the caller's entity remains the same
        // object.
        CopyVertices(pl, after);
    }
    // A point at the start leaves one piece: the vertices already start there.
    for (cad::Entity* piece : pieces)
        delete piece;
    pl->setClosed(true);
    return true;
}

// Extends pl at its end by the segment p1-p2, given in either direction: whichever point matches
// the end within 1e-7, the other is appended. The start is not tried, and false also covers a
// failed insertion.
bool CPolylineUtil::Lengthen(Polyline* pl, const Point2d& p1, const Point2d& p2)
{
    const Point2d end = EndOf(pl).convert2d();
    if (end.distanceTo(p1) < 1e-7)
        return pl->addVertexAt(pl->numVerts(), p2) == cad::Status::ok;
    if (end.distanceTo(p2) < 1e-7)
        return pl->addVertexAt(pl->numVerts(), p1) == cad::Status::ok;
    return false;
}

// Chains --------------------------------------------------------------------------

namespace {

// Joins candidates near one end of pl (opened for write) until none joins there.
void JoinAtEnd(Polyline* pl, const CEntitySpatialIndex& index, bool atStart, double tol)
{
    // Each join moves an end, so the search starts afresh from the new position; the candidate
    // list gathered for the old one is abandoned by the break.
    for (bool joined = true; joined;) {
        joined = false;
        const Point3d end = atStart ? StartOf(pl) : EndOf(pl);
        cad::ObjectIdArray near;
        index.GetEntitiesByPoint(end.convert2d(), 1.0, near);
        for (const cad::ObjectId& id : near) {
            // The polyline itself is open already and erased ones do not open.
            cad::ObjectGuard<Polyline> other(id, cad::OpenMode::forWrite);
            if (!other || !CPolylineUtil::Join(pl, other.object(), tol))
                continue;
            // Its vertices now live in pl. Erasing it keeps it from being joined twice and makes
            // JoinPolys skip its id later.
            other->erase();
            joined = true;
            break;
        }
    }
}

} // namespace

// The first polyline of a chain in the order of ids survives and absorbs the others, growing at
// its end first and then at its start.
void CPolylineUtil::JoinPolys(const cad::ObjectIdArray& ids, double tol)
{
    CEntitySpatialIndex index;
    index.CreateByBlockCount(ids, 10);
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<Polyline> pl(id, cad::OpenMode::forWrite);
        if (!pl)
            continue;
        JoinAtEnd(pl.object(), index, false, tol);
        JoinAtEnd(pl.object(), index, true, tol);
    }
}

namespace {

// The ends of a list of polylines bucketed by position, so that the
// polylines with an end near a point are found without a scan.
class EndBuckets {
public:
    // The cell is as large as the tolerance, with a floor of 1e-9 so that keyOf never divides by
    // zero. Both ends of a polyline are entered, so its index may stand twice in one bucket.
    EndBuckets(const std::vector<Polyline*>& polys, double tol) : cell_(std::max(tol, 1e-9))
    {
        for (std::size_t k = 0; k < polys.size(); ++k)
            for (const Point3d& end : {StartOf(polys[k]), EndOf(polys[k])})
                buckets_[keyOf(end.x, end.y)].push_back(k);
    }

    // Indices, ascending and each once, of the polylines with an end within
    // a cell of p (a superset of those within the tolerance).
    void near(const Point2d& p, std::vector<std::size_t>& out) const
    {
        // Points within one cell size of each other fall into the same or adjacent cells, hence
        // the search of 3 by 3. With a cell of 0.5, x 1.4 lies in cell 2 and 1.6 in cell 3.
        // Results are appended to out in bucket order, repeats included; the caller sorts them and
        // removes the repeats.
        const auto [cx, cy] = keyOf(p.x, p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = buckets_.find({cx + dx, cy + dy});
                if (it != buckets_.end())
                    out.insert(out.end(), it->second.begin(), it->second.end());
            }
        }
    }

private:
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return std::hash<std::int64_t>()(k.first * 73856093 ^ k.second); }
    };
    Key keyOf(double x, double y) const
    {
        const auto quantized = [this](double v) {
            // Rounding down, not towards zero, keeps the cells on both sides of the origin equally
            // wide. The clamp holds very large coordinates within what the integer type can
            // represent.
            return static_cast<std::int64_t>(std::floor(std::clamp(v / cell_, -1e15, 1e15)));
        };
        return {quantized(x), quantized(y)};
    }

    double cell_;
    // Holds positions in the list given to the constructor, not pointers, so that list must keep
    // its order while the buckets are in use.
    std::unordered_map<Key, std::vector<std::size_t>, KeyHash> buckets_;
};

} // namespace

// Takes over the polylines: those absorbed are deleted, and polys comes back with the surviving
// chains only. An input that joins nothing becomes a chain by itself.
void CPolylineUtil::JoinPolysNonInDatabase(std::vector<Polyline*>& polys, double tol)
{
    // Built once and still valid as chains grow: an unused polyline is at most reversed by a join
    // attempt, which swaps its ends but does not move them.
    const EndBuckets ends(polys, tol);
    std::vector<bool> used(polys.size(), false);
    std::vector<Polyline*> chains;
    for (std::size_t i = 0; i < polys.size(); ++i) {
        if (used[i])
            continue;
        Polyline* chain = polys[i];
        used[i] = true;
        // The chain's start or end in the plane (as CCurveUtil::IsStartEndPoint
        // finds them, read from the vertices).
        const auto meets = [&](const Point3d& p) {
            return CGePointUtil::IsEqual(StartOf(chain).convert2d(), p.convert2d(), tol) ||
                   CGePointUtil::IsEqual(EndOf(chain).convert2d(), p.convert2d(), tol);
        };
        // The lowest unused index that meets the chain and joins it, until
        // none does; only a polyline that did join is taken out, one whose
        // join fails stays for a chain of its own.
        for (bool grew = true; grew;) {
            grew = false;
            // Collected anew in each round because the last join moved an end of the chain.
            // Sorting makes the lowest index win, so the result does not depend on bucket order.
            std::vector<std::size_t> candidates;
            ends.near(StartOf(chain).convert2d(), candidates);
            ends.near(EndOf(chain).convert2d(), candidates);
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (const std::size_t k : candidates) {
                // The used test has to come first: the buckets still list absorbed polylines,
                // whose pointers are already deleted.
                if (used[k] || !(meets(StartOf(polys[k])) || meets(EndOf(polys[k]))) || !Join(chain, polys[k], tol))
                    continue;
                used[k] = true;
                delete polys[k];
                grew = true;
                break;
            }
        }
        chains.push_back(chain);
    }
    polys = std::move(chains);
}

// Joins first, then posts each chain to model space. The ids follow the order of the chains, and
// polys still holds the pointers to them.
cad::ObjectIdArray CPolylineUtil::JoinPolys(std::vector<Polyline*>& polys, double tol)
{
    JoinPolysNonInDatabase(polys, tol);
    cad::ObjectIdArray ids;
    for (Polyline* pl : polys)
        ids.push_back(CDwgDatabaseUtil::PostToModelSpace(pl, nullptr, nullptr));
    cad::printToCommandLine(cad::format(L"\n生成了%d条多段线.", static_cast<int>(polys.size())));
    return ids;
}

// Pieces and overlaps -----------------------------------------------------------------

void CPolylineUtil::Split(const Polyline* pl, std::vector<Polyline*>& pieces)
{
    // A closed polyline has one segment per vertex, an open one has one fewer. The count is signed
    // so that an empty open polyline gives -1 and the loop does not run.
    const int segments = pl->isClosed() ? static_cast<int>(pl->numVerts()) : static_cast<int>(pl->numVerts()) - 1;
    for (int i = 0; i < segments; ++i) {
        Polyline* piece = GetSegmentPolyline(pl, i);
        piece->setElevation(pl->elevation());
        pieces.push_back(piece);
    }
}

void CPolylineUtil::GetSegmentPolylines(const std::vector<Polyline*>& polys, std::vector<Polyline*>& segments)
{
    // Empties the list without deleting what it pointed to. Unlike Split, this method does not set
    // the elevation of the segments.
    segments.clear();
    for (const Polyline* pl : polys) {
        const int n = static_cast<int>(pl->numVerts());
        const int count = pl->isClosed() ? n : n - 1;
        for (int i = 0; i < count; ++i)
            segments.push_back(GetSegmentPolyline(pl, i));
    }
}

// Strict comparison, as sorting requires; the overlap removal with a tolerance uses it to put
// shorter polylines first.
bool CPolylineUtil::ComparePolylineByLength(const Polyline* a, const Polyline* b)
{
    return CCurveUtil::GetLength(a) < CCurveUtil::GetLength(b);
}

// Meant for single-segment pieces, as just the first bulge is compared. Magnitudes are used
// because the same arc drawn the other way has the opposite sign. The result is true if b lies on
// a, or if a was extended over a partly overlapping b.
bool CPolylineUtil::MergeInto(Polyline* a, Polyline* b)
{
    // b is absorbed when the result is true; the caller disposes of it.
    if (std::abs(std::abs(BulgeAt(a, 0)) - std::abs(BulgeAt(b, 0))) > 1e-5)
        return false;
    const Point3d bStart = StartOf(b);
    const Point3d bEnd = EndOf(b);
    const bool onS = CCurveUtil::IsOn(a, bStart, 1e-5, false);
    const bool onE = CCurveUtil::IsOn(a, bEnd, 1e-5, false);
    // Two arcs can share their ends and bulge to opposite sides, so the middle of b must lie on a
    // too.
    if (onS && onE)
        return CCurveUtil::IsOn(a, CCurveUtil::GetMiddlePoint(b), 1e-5, false);
    // Neither end of b is on a here. That includes b covering a completely, which the caller finds
    // by calling again with the pieces swapped.
    if (onS == onE)
        return false;

    const Point3d aStart = StartOf(a);
    const Point3d aEnd = EndOf(a);
    const bool inS = CCurveUtil::IsOn(b, aStart, 1e-5, false);
    const bool inE = CCurveUtil::IsOn(b, aEnd, 1e-5, false);
    if (inS == inE)
        return false;
    // Pieces that only touch end to end do not overlap.
    for (const Point3d& p : {aStart, aEnd})
        for (const Point3d& q : {bStart, bEnd})
            if (CGePointUtil::IsEqual(p, q, false, 1e-4))
                return false;
    // The end of a that lies on b is moved to the end of b that is not on a. With a from 0 to 10
    // and b from 8 to 15, the end of a goes to 15.
    a->extend(inS, onS ? bEnd : bStart);
    return true;
}

// Cuts the polylines into segments and merges overlapping ones. The inputs are deleted, and polys
// then holds single-segment pieces owned by the caller.
void CPolylineUtil::RemoveOverlapPolys(std::vector<Polyline*>& polys)
{
    if (polys.empty())
        return;
    cad::Extents3d all;
    for (const Polyline* pl : polys) {
        cad::Extents3d box;
        if (pl->getGeomExtents(box) == cad::Status::ok)
            all.addExt(box);
    }
    CDynamicEntitySpatialIndex index;
    index.Create(all.minPoint().x, all.minPoint().y, all.maxPoint().x, all.maxPoint().y, 20.0);

    std::vector<Polyline*> kept;
    // Absorbed pieces live until the end, so no new piece can take the
    // address of one the index still returns.
    std::unordered_set<const cad::Entity*> absorbed;
    std::vector<Polyline*> graveyard;
    const auto bury = [&](Polyline* piece) {
        absorbed.insert(piece);
        graveyard.push_back(piece);
    };
    const auto candidatesOf = [&](const Polyline* piece) {
        std::vector<cad::Entity*> found;
        index.GetEntitiesInExtent(ExtentsOf(piece), found);
        std::vector<Polyline*> candidates;
        for (cad::Entity* e : found) {
            auto* c = static_cast<Polyline*>(e);
            // The index keeps entries for absorbed pieces, and a piece added again after growing
            // may be returned twice; both are filtered out here.
            if (!absorbed.count(c) && std::find(candidates.begin(), candidates.end(), c) == candidates.end())
                candidates.push_back(c);
        }
        return candidates;
    };

    for (std::size_t i = 0; i < polys.size(); ++i) {
        std::vector<Polyline*> pieces;
        Split(polys[i], pieces);
        for (Polyline* p : pieces) {
            bool placed = false;
            // The pieces of the first polyline are kept as they are, without being compared. For
            // later ones the candidates are gathered once, which is enough because the loop ends
            // at the first merge.
            for (Polyline* c : i == 0 ? std::vector<Polyline*>() : candidatesOf(p)) {
                if (!CExtentUtil::Intersect(ExtentsOf(c), ExtentsOf(p)))
                    continue;
                if (MergeInto(c, p)) {
                    bury(p);
                    // c may have grown: it must be found over its new extent.
                    index.AddEntity(c);
                    placed = true;
                    break;
                }
                // Second attempt with the roles exchanged, for a new piece that covers the kept
                // one. The new piece then takes the place of c in kept, so the order of the list
                // is preserved.
                if (MergeInto(p, c)) {
                    bury(c);
                    *std::find(kept.begin(), kept.end(), c) = p;
                    index.AddEntity(p);
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                kept.push_back(p);
                index.AddEntity(p);
            }
        }
        delete polys[i];
    }
    for (Polyline* piece : graveyard)
        delete piece;
    polys = std::move(kept);
}

void CPolylineUtil::RemoveOverlapPolys(std::vector<Polyline*>& polys, double tol, std::vector<Polyline*>& kept,
                                       std::vector<int>& keptIndices)
{
    kept.clear();
    keptIndices.clear();
    // Sorts the caller's list itself, so keptIndices refer to the new order. Nothing is deleted:
    // kept shares its pointers with polys, which still contains the covered ones.
    std::sort(polys.begin(), polys.end(), ComparePolylineByLength);
    CEntityPointerSpatialIndex index;
    index.CreateByBlockCount(std::vector<cad::Entity*>(polys.begin(), polys.end()), 10);

    cad::ProgressMeter::start(L"寻找覆盖多段线", 0, 100);
    const int count = static_cast<int>(polys.size());
    int shown = 0;
    for (int j = 0; j < count; ++j) {
        cad::IntArray candidates;
        cad::Extents3d box;
        if (polys[j]->getGeomExtents(box) == cad::Status::ok) {
            index.GetEntitiesInRectangle(box.minPoint().convert2d(), box.maxPoint().convert2d(), candidates);
        } else {
            // Without extents the index cannot be asked, so all later polylines are tested.
            for (int k = j + 1; k < count; ++k)
                candidates.push_back(k);
        }
        // Only later polylines are at least as long.
        const bool covered = std::any_of(candidates.begin(), candidates.end(), [&](int k) {
            // Requiring k > j also settles duplicates: of two identical polylines the earlier is
            // dropped against the later, never both.
            return k > j && CCurveUtil::IsSubCurve(polys[j], polys[k], tol, false);
        });
        if (!covered) {
            kept.push_back(polys[j]);
            keptIndices.push_back(j);
        }
        const int pos = 100 * (j + 1) / count;
        // Updates the meter only when the whole percentage rises; with 1000 polylines that is
        // every tenth one.
        if (pos > shown) {
            shown = pos;
            cad::ProgressMeter::setPos(pos);
        }
    }
    cad::ProgressMeter::stop();
    index.ReleaseSpatialBlock();
}

// Common region of two closed polylines ------------------------------------------

void CPolylineUtil::GetInnerSubPolys(const cad::EntityArray& pieces, const Polyline* pl, std::vector<Polyline*>& out)
{
    // Takes over all pieces: each one is either handed to out or deleted. The middle is
    // representative because the curve was cut where it meets pl, so a piece does not change
    // sides. Pieces along the boundary count as inside, so an edge shared by both polylines can
    // arrive twice.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        auto* piece = Polyline::cast(*it);
        const bool inside =
            piece && PtRelationToPoly(pl, CCurveUtil::GetMiddlePoint(piece).convert2d(), 1e-7) >= 0;
        if (inside)
            out.push_back(piece);
        else
            delete *it;
    }
}

void CPolylineUtil::Join(std::vector<Polyline*>& pieces)
{
    std::set<std::size_t> covered;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            // Of two identical pieces only the first is marked, since the second test is skipped;
            // one copy therefore remains.
            if (CCurveUtil::IsSubCurve(pieces[i], pieces[j], true))
                covered.insert(i);
            else if (CCurveUtil::IsSubCurve(pieces[j], pieces[i], true))
                covered.insert(j);
        }
    }
    // Going from the highest index down keeps the remaining indices valid, and the set ensures
    // that no piece is deleted twice.
    for (auto it = covered.rbegin(); it != covered.rend(); ++it) {
        delete pieces[*it];
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(*it));
    }

    std::vector<Polyline*> loops;
    std::size_t n = 0;
    while (n < pieces.size()) {
        bool joined = false;
        bool closedUp = false;
        // After an erase the next piece slides into position d, so d advances only when nothing
        // was joined.
        for (std::size_t d = n + 1; d < pieces.size() && !closedUp;) {
            unsigned char startRel = 0;
            unsigned char endRel = 0;
            if (PolyStartEndPointRelation(pieces[n], pieces[d], startRel, endRel, 1e-5) <= 0) {
                ++d;
                continue;
            }
            // The ends were just found to meet within 1e-5, tighter than the tolerance here, so
            // pieces[d] is deleted without looking at the result.
            Join(pieces[n], pieces[d], 0.001);
            delete pieces[d];
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(d));
            joined = true;
            const int o = IsSubClosed(pieces[n]);
            if (o > 0) {
                // The chain ran back onto vertex o: the loop from there goes apart.
                Polyline* chain = pieces[n];
                // If a chain 0 to 5 ends on its vertex 2, the loop receives vertices 2 to 5 and
                // the chain is cut back to 0, 1, 2, ready to continue from there. The loop waits
                // in a separate list so that it is not joined again.
                auto* loop = new Polyline();
                for (unsigned v = static_cast<unsigned>(o); v < chain->numVerts(); ++v)
                    loop->addVertexAt(loop->numVerts(), PointAt(chain, v), BulgeAt(chain, v));
                loop->setClosed(true);
                loops.push_back(loop);
                while (chain->numVerts() > static_cast<unsigned>(o) + 1)
                    chain->removeVertexAt(chain->numVerts() - 1);
            } else if (o == 0) {
                pieces[n]->setClosed(true);
                closedUp = true;
            }
        }
        // A chain that grew without closing is scanned once more, because its new ends may meet
        // pieces passed over earlier.
        if (closedUp || !joined)
            ++n;
    }
    pieces.insert(pieces.end(), loops.begin(), loops.end());
}

// Returns the boundary of the common region as new polylines owned by the caller. The list is
// empty if an input is open, the intersection fails or the two lie apart.
std::vector<Polyline*> CPolylineUtil::GetIntersectPolys(const Polyline* pl1, const Polyline* pl2)
{
    if (!pl1->isClosed()) {
        cad::printToCommandLine(L"第一条多段线未闭合!\n");
        return {};
    }
    if (!pl2->isClosed()) {
        cad::printToCommandLine(L"第二条多段线未闭合!\n");
        return {};
    }
    // The first polyline is worked on as a copy at the second's elevation,
    // so neither input changes.
    auto* first = static_cast<Polyline*>(pl1->clone());
    first->setElevation(pl2->elevation());

    std::vector<Polyline*> result;
    cad::Point3dArray meetings;
    if (first->intersectWith(pl2, cad::Intersect::onBothOperands, meetings) != cad::Status::ok) {
        delete first;
        return result;
    }
    if (meetings.empty()) {
        // Without meeting points one polyline lies within the other or they are separate. The
        // inner one is the common region; if that is the working copy, it is returned itself and
        // so must not be deleted.
        if (IsIn(first, pl2, 1e-7) > 0) {
            result.push_back(static_cast<Polyline*>(pl2->clone()));
            delete first;
        } else if (IsIn(pl2, first, 1e-7) > 0) {
            result.push_back(first);
        } else {
            delete first;
        }
        return result;
    }

    // Each curve is cut at the meeting points and keeps its parts inside the other; together these
    // parts bound the common region.
    for (const auto& [curve, against] : {std::pair<const Polyline*, const Polyline*>{first, pl2}, {pl2, first}}) {
        cad::EntityArray pieces;
        curve->getSplitCurves(CCurveUtil::GetParams(curve, meetings, false), pieces);
        GetInnerSubPolys(pieces, against, result);
    }
    // Not before this point, since the copy serves as the curve in the first round and as the
    // boundary tested against in the second.
    delete first;
    if (result.size() > 1) {
        Join(result);
    } else if (result.size() == 1 && result[0]->numVerts() > 2) {
        Polyline* piece = result[0];
        Point3d head, tail;
        piece->getPointAt(0, head);
        piece->getPointAt(piece->numVerts() - 1, tail);
        // A single piece whose ends coincide is already a whole loop. The repeated last vertex is
        // replaced by the closed state: five vertices become a closed polyline of four.
        if (CGePointUtil::IsEqual(head, tail, false, 1e-5)) {
            piece->removeVertexAt(piece->numVerts() - 1);
            piece->setClosed(true);
        }
    }
    return result;
}
