/*
 * Divides model space into sheets: it measures entities, decides which of them a window takes and
 * writes those to a drawing of their own. GetBoxRelation is the shared test; its result describes
 * the first box as seen from the second, so the argument order matters to its callers.
 * WriteWindowToFile goes from boxes to ids, from ids to a new database through wblock, and ends in
 * SaveSheetDrawing. ClipEntitiesToBoundary instead changes a database in place, and
 * FindSheetsByPosition derives windows from the entities themselves.
 */
#include "compare/CSheetWindowUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyEntity.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Dimension.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Ray.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <memory>

namespace {

constexpr double kCollectTolerance = 1e-7;
constexpr double kCurveInsideTolerance = 1e-4;
constexpr double kIntersectionMergeTolerance = 1e-5;
constexpr double kEndTouchTolerance = 0.001;
// Pieces of this length or less are dropped, so a crossing very near a curve's end leaves no
// sliver.
constexpr double kShortestPiece = 0.001;
constexpr double kPieceTestTolerance = 1e-7;
constexpr double kRayTestDistance = 10.0;

cad::Point2d To2d(const cad::Point3d& p) { return {p.x, p.y}; }

// Only the result 1 passes here, whereas ClipEntitiesToBoundary drops a cut piece only for -1; a
// result between the two is refused here and kept there.
bool IsInside(const cad::Polyline* pBoundary, const cad::Point3d& p, double tol)
{
    return CPolylineUtil::PtRelationToPoly(pBoundary, To2d(p), tol) == 1;
}

enum class ClipAction { keep, erase, cut };

// For a dimension, the box spanned by its extents' maximum corner and that
// corner reflected through the text position.
cad::Extents3d ClipBoxOf(const cad::Entity* pEnt, const cad::Extents3d& extents)
{
    // With the corner at (10, 6) and the text at (7, 5), the reflected corner is (4, 4) and the
    // box runs from (4, 4) to (10, 6).
    const auto* pDim = cad::Dimension::cast(pEnt);
    if (!pDim)
        return extents;
    const cad::Point3d corner = extents.maxPoint();
    const cad::Point3d text = pDim->textPosition();
    const cad::Point3d mirrored(2 * text.x - corner.x, 2 * text.y - corner.y, 2 * text.z - corner.z);
    cad::Extents3d box(corner, corner);
    box.addPoint(mirrored);
    return box;
}

// Serves curves that meet the boundary only at an end: the rest lies on one side, so one point
// settles it.
ClipAction KeepIfMiddleInside(const cad::Polyline* pBoundary, const cad::Curve* pCurve, double tol)
{
    return IsInside(pBoundary, CCurveUtil::GetMiddlePoint(pCurve), tol) ? ClipAction::keep : ClipAction::erase;
}

// Decides for one curve; cut pieces longer than the shortest piece are
// appended to the list.
ClipAction ClipCurve(const cad::Polyline* pBoundary, const cad::Extents3d& bounds, const cad::Curve* pCurve,
                     std::vector<std::unique_ptr<cad::Curve>>& pieces)
{
    cad::Extents3d extents;
    // A cheap rejection before the intersection work; a curve that yields no extents is erased
    // too.
    if (pCurve->getGeomExtents(extents) != cad::Status::ok || !CExtentUtil::Intersect(extents, bounds))
        return ClipAction::erase;
    cad::Point3dArray points;
    pBoundary->intersectWith(pCurve, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, points);
    // Without a crossing the curve lies wholly on one side. One that surrounds the boundary is not
    // in it, so it is erased.
    if (points.empty())
        return CPolylineUtil::IsIn(pBoundary, pCurve, kCurveInsideTolerance) == 1 ? ClipAction::keep : ClipAction::erase;
    // Nearly equal points count as one, so a single touch reported twice still reaches the case
    // below.
    CGePointUtil::FilterEqualPoints(points, kIntersectionMergeTolerance);
    if (points.size() == 1) {
        // A circle has no ends to compare, and one touching point does not divide it, so it is
        // kept or erased whole.
        if (cad::Circle::cast(pCurve))
            return CPolylineUtil::IsIn(pBoundary, pCurve, kCurveInsideTolerance) == 1 ? ClipAction::keep
                                                                                      : ClipAction::erase;
        // With a boundary from (0, 0) to (10, 10), a line from (0, 5) to (5, 5) meets it only at
        // its start, and its middle (2.5, 5) keeps it whole. A single point away from both ends
        // goes on to the split.
        cad::Point3d start, end;
        pCurve->getStartPoint(start);
        pCurve->getEndPoint(end);
        if (CGePointUtil::IsEqual(start, points[0], kEndTouchTolerance) ||
            CGePointUtil::IsEqual(end, points[0], kEndTouchTolerance))
            return KeepIfMiddleInside(pBoundary, pCurve, kPieceTestTolerance);
    }
    // A line from (-5, 5) to (15, 5) crosses the same boundary at (0, 5) and (10, 5) and splits
    // into pieces of 5, 10 and 5. All three go on the list; ClipEntitiesToBoundary drops the outer
    // two.
    const cad::DoubleArray params = CCurveUtil::GetParams(pCurve, points, true);
    cad::EntityArray split;
    // When the curve cannot be split, its middle point decides for the whole of it. The array may
    // hold entities even then, and they have to be freed here.
    if (params.empty() || pCurve->getSplitCurves(params, split) != cad::Status::ok || split.empty()) {
        for (cad::Entity* piece : split)
            delete piece;
        return CPolylineUtil::IsIn(pBoundary, To2d(CCurveUtil::GetMiddlePoint(pCurve)), kCurveInsideTolerance)
                   ? ClipAction::keep
                   : ClipAction::erase;
    }
    for (cad::Entity* piece : split) {
        // The pieces are owned here. A failed cast leaves the unique_ptr empty, so that entity is
        // deleted through its base pointer.
        std::unique_ptr<cad::Curve> curve(cad::Curve::cast(piece));
        if (!curve) {
            delete piece;
            continue;
        }
        if (CCurveUtil::GetLength(curve.get()) > kShortestPiece) {
            curve->setLayer(pCurve->layerId());
            pieces.push_back(std::move(curve));
        }
    }
    // This is returned even if every piece was too short; the original is then erased with nothing
    // in its place.
    return ClipAction::cut;
}

cad::Point3d PieceTestPoint(const cad::Curve* pPiece)
{
    // A ray has no far end and so no middle; a point a fixed distance along it stands in, such as
    // (10, 0) for a ray from the origin along x.
    if (const auto* ray = cad::Ray::cast(pPiece))
        return ray->basePoint() + ray->unitDir() * kRayTestDistance;
    return CCurveUtil::GetMiddlePoint(pPiece);
}

// Announces a file written from the drawing (DatabaseReactor::beginSave)
// while it lives; the drawing itself is not saved by it.
class SourceFileWrite {
public:
    // Bound to a scope so that the end notice follows on failed returns as well. The database is
    // not owned and must outlive this object.
    explicit SourceFileWrite(cad::Database* pDb) : m_pDb(pDb) { m_pDb->notifyBeginSave(); }
    ~SourceFileWrite() { m_pDb->notifyEndSave(false); }
    SourceFileWrite(const SourceFileWrite&) = delete;
    SourceFileWrite& operator=(const SourceFileWrite&) = delete;

private:
    cad::Database* m_pDb;
};

void EraseAll(const cad::ObjectIdArray& ids)
{
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
        if (ent)
            ent->erase();
    }
}

} // namespace

int CSheetWindowUtil::GetBoxRelation(const CSheetWindow& first, const CSheetWindow& second, double t)
{
    const double a1 = first.m_minX, a2 = first.m_maxX, b1 = first.m_minY, b2 = first.m_maxY;
    const double c1 = second.m_minX, c2 = second.m_maxX, d1 = second.m_minY, d2 = second.m_maxY;
    // Boxes are apart only when a gap exceeds t: with t = 0.5 and matching y ranges, x from 0 to
    // 10 against 10.4 to 20 is an overlap, against 10.6 to 20 it is apart.
    if (a1 > c2 + t || c1 > a2 + t || b1 > d2 + t || d1 > b2 + t)
        return kApart;
    if (a1 >= c1 + t && b1 >= d1 + t && a2 <= c2 + t && b2 <= d2 + t)
        return kInside;
    if (a1 <= c1 + t && b1 <= d1 + t && a2 >= c2 + t && b2 >= d2 + t)
        return kContains;
    return kOverlap;
}

int CSheetWindowUtil::GetEntityWindowRelation(const cad::Point3d& corner, const cad::Point3d& opposite,
                                              const cad::Entity* pEnt, double tolerance)
{
    cad::Extents3d extents;
    if (!pEnt || pEnt->getGeomExtents(extents) != cad::Status::ok)
        return kApart;
    // The corners may come in either order, but GetBoxRelation needs minimum before maximum. The
    // window goes first, so kContains means that it holds the entity.
    const CSheetWindow window(std::min(corner.x, opposite.x), std::min(corner.y, opposite.y),
                              std::max(corner.x, opposite.x), std::max(corner.y, opposite.y));
    return GetBoxRelation(window, CSheetWindow(extents), tolerance);
}

// A caller with many windows can measure once and pass the list to each call. An entity without
// extents gets no entry, so it reaches no sheet.
std::vector<CSheetWindowUtil::EntityBox> CSheetWindowUtil::GetModelSpaceBoxes(cad::Database* pDb)
{
    std::vector<EntityBox> boxes;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        if (ent && ent->getGeomExtents(extents) == cad::Status::ok)
            boxes.push_back({id, CSheetWindow(extents)});
    }
    return boxes;
}

cad::ObjectIdArray CSheetWindowUtil::CollectEntitiesInWindow(cad::Database* pDb, const CSheetWindow& window,
                                                             bool centreTest)
{
    return CollectEntitiesInWindow(GetModelSpaceBoxes(pDb), window, centreTest);
}

cad::ObjectIdArray CSheetWindowUtil::CollectEntitiesInWindow(const std::vector<EntityBox>& boxes,
                                                             const CSheetWindow& window, bool centreTest)
{
    cad::ObjectIdArray collected;
    for (const EntityBox& entity : boxes) {
        const int relation = GetBoxRelation(window, entity.box, kCollectTolerance);
        // An entity whose box surrounds the window gives kInside and is left out, such as a frame
        // from (-5, -5) to (50, 50) around a window from (0, 0) to (10, 10).
        if (relation != kContains && relation != kOverlap)
            continue;
        const double x = (entity.box.m_minX + entity.box.m_maxX) / 2;
        const double y = (entity.box.m_minY + entity.box.m_maxY) / 2;
        // The centre test gives an entity across two adjoining windows to the one holding its
        // centre: x from 8 to 14 has its centre at 11, outside a window ending at 10. A centre
        // exactly on a shared edge counts for both.
        if (!centreTest || window.Contains(x, y))
            collected.push_back(entity.id);
    }
    return collected;
}

bool CSheetWindowUtil::WriteWindowToFile(cad::Database* pDb, const CSheetWindow& window, std::wstring& error)
{
    return WriteWindowToFile(pDb, GetModelSpaceBoxes(pDb), window, error);
}

bool CSheetWindowUtil::WriteWindowToFile(cad::Database* pDb, const std::vector<EntityBox>& boxes,
                                         const CSheetWindow& window, std::wstring& error)
{
    // False with an empty error means that the window held nothing; false with a text means that
    // the copy or the save failed.
    error.clear();
    const cad::ObjectIdArray ids = CollectEntitiesInWindow(boxes, window, true);
    if (ids.empty())
        return false;
    // A file is written from the drawing: what watches its files (a
    // comparison's colours) gives the sheet what a save would write.
    const SourceFileWrite announced(pDb);
    cad::Database* pOut = nullptr;
    if (pDb->wblock(pOut, ids, cad::Point3d(0, 0, 0)) != cad::Status::ok || !pOut) {
        // A failed copy may still have produced a database; deleting a null pointer does nothing.
        delete pOut;
        error = L"复制图元失败";
        return false;
    }
    const std::unique_ptr<cad::Database> sheet(pOut);
    return SaveSheetDrawing(sheet.get(), window.m_strPath, error);
}

bool CSheetWindowUtil::SaveSheetDrawing(cad::Database* pSheet, const std::wstring& path, std::wstring& error)
{
    if (pSheet->saveAs(path, true, cad::DwgVersion::ac1024) == cad::Status::ok)
        return true;
    error = pSheet->fileErrorMessage().empty() ? std::wstring(L"保存失败") : pSheet->fileErrorMessage();
    return false;
}

// Curves are cut at the boundary, while other entities stay whole if their box meets the
// boundary's box and are erased if not. The pass over the entities only gathers decisions; erasing
// and adding come afterwards.
void CSheetWindowUtil::ClipEntitiesToBoundary(const cad::Polyline* pBoundary, cad::Database* pDb)
{
    cad::Extents3d bounds;
    pBoundary->getGeomExtents(bounds);
    cad::ObjectIdArray toErase, cut;
    std::vector<std::unique_ptr<cad::Curve>> pieces;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        // The boundary may itself belong to this database and must not be clipped against itself.
        if (id == pBoundary->objectId())
            continue;
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
        if (!ent)
            continue;
        if (const auto* pCurve = cad::Curve::cast(ent.object())) {
            const ClipAction action = ClipCurve(pBoundary, bounds, pCurve, pieces);
            if (action == ClipAction::erase)
                toErase.push_back(id);
            else if (action == ClipAction::cut)
                cut.push_back(id);
            continue;
        }
        cad::Extents3d extents;
        if (ent->getGeomExtents(extents) != cad::Status::ok ||
            !CExtentUtil::Intersect(ClipBoxOf(ent.object(), extents), bounds))
            toErase.push_back(id);
    }
    // Going backwards keeps the positions still to be visited valid when a piece is removed.
    for (size_t i = pieces.size(); i-- > 0;)
        if (CPolylineUtil::PtRelationToPoly(pBoundary, To2d(PieceTestPoint(pieces[i].get())), kPieceTestTolerance) ==
            -1)
            pieces.erase(pieces.begin() + static_cast<long>(i));
    EraseAll(toErase);
    for (auto& piece : pieces)
        if (!CDwgDatabaseUtil::PostToModelSpace(piece.get(), nullptr, pDb).isNull())
            piece.release();
    EraseAll(cut);
}

void CSheetWindowUtil::FindSheetsByPosition(cad::Database* pDb, std::vector<CSheetWindow>& windows, double tolerance)
{
    windows.clear();
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        if (ent && !cad::ProxyEntity::cast(ent.object()) && ent->getGeomExtents(extents) == cad::Status::ok)
            windows.emplace_back(extents);
    }
    // Large windows come first so that they absorb the small ones within them. The stable sort
    // keeps equal areas in the order they were listed.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const CSheetWindow& a, const CSheetWindow& b) { return a.Area() > b.Area(); });
    // A removed window is only marked, and the list closed up after each
    // pass: the next window after a removal is the next one left, as if the
    // list had closed up at once, without moving the rest each time.
    bool united = true;
    // A window apart from another may meet it once that one has grown, so passes repeat until one
    // makes no union. Each union removes a window, which bounds the number of passes.
    while (united) {
        united = false;
        std::vector<char> removed(windows.size(), 0);
        for (size_t p = 0; p < windows.size(); ++p) {
            if (removed[p])
                continue;
            // The list is not resized during a pass, so this reference stays valid while the
            // window grows.
            CSheetWindow& a = windows[p];
            for (size_t q = p + 1; q < windows.size(); ++q) {
                if (removed[q])
                    continue;
                const CSheetWindow& b = windows[q];
                const int relation = GetBoxRelation(a, b, tolerance);
                if (relation == kApart)
                    continue;
                // The sort is not repeated, so in a later pass a window further down may have
                // grown around this one; its bounds are then taken over.
                if (relation == kInside) {
                    a.m_minX = b.m_minX, a.m_minY = b.m_minY, a.m_maxX = b.m_maxX, a.m_maxY = b.m_maxY;
                } else if (relation == kOverlap) {
                    // Joining (0, 0)-(10, 10) with (8, 8)-(15, 12) gives (0, 0)-(15, 12).
                    a.m_minX = std::min(a.m_minX, b.m_minX), a.m_minY = std::min(a.m_minY, b.m_minY);
                    a.m_maxX = std::max(a.m_maxX, b.m_maxX), a.m_maxY = std::max(a.m_maxY, b.m_maxY);
                    united = true;
                }
                removed[q] = 1;
            }
        }
        size_t kept = 0;
        for (size_t i = 0; i < windows.size(); ++i)
            if (!removed[i])
                windows[kept++] = windows[i];
        // This only shrinks the list, yet resize still requires CSheetWindow to have a default
        // constructor.
        windows.resize(kept);
    }
}
