/*
 * Cuts the drawing's curves where they cross a picked polyline and, for a closed one, can drop
 * what lies on one side. SortCurves puts each curve into the inside, outside or on list, or has
 * Split make pieces of it that are not yet in the drawing. KeepSide then discards one side, and
 * Commit posts the remaining pieces and erases the curves they came from. Leaving Execute before
 * Commit discards the pieces and keeps the originals.
 */
#include "common/commands/CExTrimCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Ray.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/geometry/Plane.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"

namespace {

// A whole curve is judged inside, outside or on at this tolerance...
constexpr double kTrimWholeTol = 1e-4;
// ...crossings closer than this are one...
constexpr double kTrimSamePointTol = 1e-5;
// ...a crossing this near an end is a touch, and shorter pieces vanish...
constexpr double kTrimEndTol = 0.001;
// ...and pieces and touching curves are judged by a point at this.
constexpr double kTrimPointTol = 1e-7;
// A ray is judged by its point this far along it.
constexpr double kTrimRayTestDistance = 10.0;

// Gives 0 on the boundary, a negative value outside and a positive one inside; only x and y count.
int TrimRelationOf(const cad::Polyline* pBoundary, const cad::Point3d& pt, double tol)
{
    return CPolylineUtil::PtRelationToPoly(pBoundary, cad::Point2d(pt.x, pt.y), tol);
}

// A ray has no end and so no middle; a point along it stands in.
cad::Point3d TestPointOf(const cad::Curve* pPiece)
{
    if (const auto* ray = cad::Ray::cast(pPiece))
        return ray->basePoint() + ray->unitDir() * kTrimRayTestDistance;
    return CCurveUtil::GetMiddlePoint(pPiece);
}

} // namespace

// The boundary stays open from the pick until here. Pieces still in the list were never posted, so
// they are deleted.
CExTrimCmd::~CExTrimCmd()
{
    CEntityUtil::DeleteEnts(m_newPieces);
    if (m_pBoundary)
        m_pBoundary->close();
}

void CExTrimCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择多段线:", pEnt, cad::Polyline::desc()))
        return;
    m_pBoundary = cad::Polyline::cast(pEnt);
    const bool closed = m_pBoundary->isClosed();
    bool goOn = true;
    if (!closed &&
        (!CGetInputUtil::GetYesNo(L"\n选择了不闭合的多段线, 与该多段线相交的所有曲线将在交点处断开, 是否继续", true,
                                  goOn) ||
         !goOn))
        return;
    // SortCurves compares against these extents, so they must be read first.
    m_pBoundary->getGeomExtents(m_boundaryExtents);
    SortCurves();
    if (closed) {
        cad::initGet(0, L"I E B");
        std::wstring keyword;
        const int code = cad::getKword(L"\n输入关键字确定要保留的部分([保留内部(I)|保留外部(E)])<保留所有(B)>:", keyword);
        // Enter gives rt::none with no keyword and goes on to Commit with both sides kept but cut.
        // Other codes, such as a cancel, return here with the drawing unchanged.
        if (code != cad::rt::normal && code != cad::rt::none) {
            cad::printToCommandLine(L"\n未指定任何关键字, 保留所有实体.");
            return;
        }
        keyword = cad::toUpper(keyword);
        if (keyword == L"I" || keyword == L"E")
            KeepSide(keyword == L"I");
    }
    Commit();
}

void CExTrimCmd::SortCurves()
{
    const cad::ObjectId boundaryId = m_pBoundary->objectId();
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        // The boundary is already open and must not be sorted or cut against itself.
        if (id == boundaryId)
            continue;
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forWrite);
        if (!curve)
            continue;
        cad::Extents3d extents;
        // A curve whose extents miss the boundary's cannot cross it, which spares the
        // intersection; one without extents is also listed as outside.
        if (curve->getGeomExtents(extents) != cad::Status::ok ||
            !CExtentUtil::Intersect(extents, m_boundaryExtents)) {
            m_outsideIds.push_back(id);
            continue;
        }
        cad::Point3dArray crossings;
        curve->intersectWith(m_pBoundary, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, crossings);
        if (!ClassifyWhole(curve.object(), crossings))
            Split(curve.object(), crossings);
    }
}

// Returns true when the curve was put on a side undivided, and false when it has to be split.
bool CExTrimCmd::ClassifyWhole(cad::Curve* pCurve, const cad::Point3dArray& crossings)
{
    if (crossings.empty()) {
        AddToSide(pCurve->objectId(), CPolylineUtil::IsIn(m_pBoundary, pCurve, kTrimWholeTol));
        return true;
    }
    cad::Point3dArray distinct = crossings;
    // Merges near-equal crossings in a copy: two points 0.000005 apart count as one. Split still
    // gets the full list.
    CGePointUtil::FilterEqualPoints(distinct, kTrimSamePointTol);
    if (distinct.size() != 1)
        return false;
    // A circle met at one point is only touched, and one point cannot divide it in two.
    if (cad::Circle::cast(pCurve)) {
        AddToSide(pCurve->objectId(), CPolylineUtil::IsIn(m_pBoundary, pCurve, kTrimWholeTol));
        return true;
    }
    cad::Point3d ptStart, ptEnd;
    CCurveUtil::GetStartAndEndPoint(pCurve, ptStart, ptEnd);
    // A single crossing 0.0005 from an end is a touch, so the curve stays whole; one 0.5 from both
    // ends is a real cut.
    if (!CGePointUtil::IsEqual(ptStart, distinct[0], kTrimEndTol) &&
        !CGePointUtil::IsEqual(ptEnd, distinct[0], kTrimEndTol))
        return false;
    const int relation = TrimRelationOf(m_pBoundary, CCurveUtil::GetMiddlePoint(pCurve), kTrimPointTol);
    // Translates the point test's 0 for "on" into the 2 that AddToSide expects.
    AddToSide(pCurve->objectId(), relation == 0 ? 2 : relation);
    return true;
}

// relation: 1 inside, 2 on the boundary, anything else outside.
void CExTrimCmd::AddToSide(const cad::ObjectId& id, int relation)
{
    if (relation == 1)
        m_insideIds.push_back(id);
    else if (relation == 2)
        m_onIds.push_back(id);
    else
        m_outsideIds.push_back(id);
}

void CExTrimCmd::Split(cad::Curve* pCurve, const cad::Point3dArray& crossings)
{
    cad::EntityArray pieces;
    const cad::DoubleArray params = CCurveUtil::GetParams(pCurve, crossings, false);
    // A curve that could not be split is sorted whole by its middle point, with the looser
    // whole-curve tolerance.
    if (pCurve->getSplitCurves(params, pieces) != cad::Status::ok || pieces.empty()) {
        const int relation = TrimRelationOf(m_pBoundary, CCurveUtil::GetMiddlePoint(pCurve), kTrimWholeTol);
        AddToSide(pCurve->objectId(), relation == 0 ? 2 : (relation < 0 ? -1 : 1));
        return;
    }
    for (cad::Entity* piece : pieces) {
        const auto* curve = cad::Curve::cast(piece);
        // A crossing 0.0005 from an end leaves a piece of that length, which is deleted here. Kept
        // pieces belong to m_newPieces until they are posted.
        if (curve && CCurveUtil::GetLength(curve) > kTrimEndTol) {
            piece->setLayer(pCurve->layerId());
            m_newPieces.push_back(piece);
        } else {
            delete piece;
        }
    }
    // The original is only noted here; it is erased in Commit, so a cancelled keyword prompt
    // leaves it in place.
    m_splitIds.push_back(pCurve->objectId());
}

void CExTrimCmd::KeepSide(bool bInside)
{
    // Keeping the inside drops pieces with relation -1, keeping the outside those with 1. Pieces
    // on the boundary (0) go in both cases, as do the whole curves in m_onIds.
    const int dropped = bInside ? -1 : 1;
    std::vector<cad::Entity*> kept;
    for (cad::Entity* piece : m_newPieces) {
        const int relation = TrimRelationOf(m_pBoundary, TestPointOf(cad::Curve::cast(piece)), kTrimPointTol);
        if (relation == 0 || relation == dropped)
            delete piece;
        else
            kept.push_back(piece);
    }
    // Until this assignment the member still holds pointers to deleted pieces, which the
    // destructor would delete again.
    m_newPieces = std::move(kept);
    CEntityUtil::Erase(bInside ? m_outsideIds : m_insideIds);
    CEntityUtil::Erase(m_onIds);
}

void CExTrimCmd::Commit()
{
    CDwgDatabaseUtil::PostToModelSpace(std::move(m_newPieces));
    // The posted pieces now belong to the drawing; the emptied list keeps the destructor from
    // deleting them.
    m_newPieces.clear();
    CEntityUtil::Erase(m_splitIds);
}
