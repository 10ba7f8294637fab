#include "appcommon/CPipeUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace pipe_ends {

// A point of a curve and how far along the curve it lies.
struct PointAlong {
    cad::Point3d point;
    double dDistance = 0.0;
};

// Of the curve's points nearest the candidates, the one least far along the
// curve (or the farthest), the first of equal ones. Candidates whose
// distance along the curve cannot be found are passed over.
std::optional<PointAlong> ExtremeAlong(const cad::Polyline& curve, const cad::Point3dArray& candidates, bool bFarthest)
{
    std::vector<PointAlong> placed;
    for (const cad::Point3d& candidate : candidates) {
        PointAlong along;
        if (curve.getClosestPointTo(candidate, along.point) == cad::Status::ok &&
            curve.getDistAtPoint(along.point, along.dDistance) == cad::Status::ok)
            placed.push_back(along);
    }
    if (placed.empty())
        return std::nullopt;
    const auto byDistance = [](const PointAlong& a, const PointAlong& b) { return a.dDistance < b.dDistance; };
    return bFarthest ? *std::max_element(placed.begin(), placed.end(), byDistance)
                     : *std::min_element(placed.begin(), placed.end(), byDistance);
}

// Where the block's drawn entities (texts left out) meet the curve extended,
// in plan.
cad::Point3dArray Crossings(const cad::BlockReference& reference, const cad::Polyline& curve)
{
    cad::Point3dArray points;
    CBlockUtil::IntersectWith(&reference, &curve, points, false, true, true);
    return points;
}

// The piece before (or after) the point, when the point cuts the curve in
// two; null otherwise. The caller deletes it.
std::unique_ptr<cad::Polyline> PieceAt(const cad::Polyline& curve, const cad::Point3d& ptCut, bool bAfter)
{
    double dParam = 0.0;
    if (curve.getParamAtPoint(ptCut, dParam) != cad::Status::ok)
        return nullptr;
    cad::EntityArray pieces;
    curve.getSplitCurves(cad::DoubleArray{dParam}, pieces);
    std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
    if (owned.size() != 2 || !cad::Polyline::cast(owned[bAfter ? 1 : 0].get()))
        return nullptr;
    return std::unique_ptr<cad::Polyline>(cad::Polyline::cast(owned[bAfter ? 1 : 0].release()));
}

// The end the fitting gives (none, or no reference: the curve's own end,
// unchanged), with the reference and the curve's polyline.
template <class Fit>
cad::Point3d FitEnd(CableCurve* pCurve, bool bAtStart, const cad::BlockReference* pBlkRef, Fit&& fit)
{
    const cad::Point3d ptEnd = bAtStart ? pCurve->GetStartPoint() : pCurve->GetEndPoint();
    if (!pBlkRef)
        return ptEnd;
    const std::unique_ptr<cad::Polyline> pPolyline(pCurve->GetPolyline());
    return fit(*pBlkRef, *pPolyline).value_or(ptEnd);
}

} // namespace pipe_ends

CPipeUtil::~CPipeUtil() = default;

cad::Point3d CPipeUtil::MovePathEndToBlock(OstrelCablePath* pPath, bool bAtStart, const cad::ObjectId& blkRefId)
{
    const cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    return MovePathEndToReference(pPath, bAtStart, reference ? reference.object() : nullptr);
}

cad::Point3d CPipeUtil::MovePathEndToReference(OstrelCablePath* pPath, bool bAtStart,
                                               const cad::BlockReference* pBlkRef)
{
    const cad::Point3d ptEnd = bAtStart ? pPath->GetStartPoint() : pPath->GetEndPoint();
    if (!pBlkRef)
        return ptEnd;
    const std::unique_ptr<cad::Polyline> pCurve(pPath->GetPolyline());
    cad::Point3dArray candidates = CBlockUtil::GetBlockRefAttributePoints(pBlkRef);
    if (candidates.empty())
        candidates = pipe_ends::Crossings(*pBlkRef, *pCurve);
    const std::optional<pipe_ends::PointAlong> chosen = pipe_ends::ExtremeAlong(*pCurve, candidates, bAtStart);
    if (!chosen)
        return ptEnd;
    if (bAtStart)
        pPath->SetStartPoint(chosen->point);
    else
        pPath->SetEndPoint(chosen->point);
    return chosen->point;
}

cad::Point3d CPipeUtil::TrimCableEndToBlock(OstrelCable* pCable, bool bAtStart, const cad::ObjectId& blkRefId)
{
    const cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    return TrimCableEndToReference(pCable, bAtStart, reference ? reference.object() : nullptr);
}

cad::Point3d CPipeUtil::TrimCableEndToReference(OstrelCable* pCable, bool bAtStart, const cad::BlockReference* pBlkRef)
{
    return pipe_ends::FitEnd(pCable, bAtStart, pBlkRef,
                             [&](const cad::BlockReference& reference,
                                 const cad::Polyline& curve) -> std::optional<cad::Point3d> {
        const std::optional<pipe_ends::PointAlong> chosen =
            pipe_ends::ExtremeAlong(curve, pipe_ends::Crossings(reference, curve), bAtStart);
        if (!chosen)
            return std::nullopt;
        const std::unique_ptr<cad::Polyline> pKept = pipe_ends::PieceAt(curve, chosen->point, bAtStart);
        if (!pKept)
            return std::nullopt;
        cad::Point2dArray verts;
        cad::DoubleArray bulges;
        CPolylineUtil::GetVertsAndBulges(pKept.get(), verts, bulges);
        pCable->SetVerts(verts);
        pCable->SetBulges(bulges);
        return chosen->point;
    });
}
