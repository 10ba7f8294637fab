// How a reducer draws itself, follows transforms and explodes.
#include "entities/tray/OstrelSRBridge.h"

#include "entities/tray/CDrawingUtility.h"
#include "entities/tray/ModelSpacePieces.h"
#include "entities/tray/PlanDirection.h"

#include "appcommon/CEntityUtility.h"
#include "host/database/entities/Polyline.h"
#include "host/gi/GiCommonDraw.h"

#include <memory>

namespace {

// The outline in plan, closed, at elevation 0; the caller owns it.
std::unique_ptr<cad::Polyline> NewPlanOutline(const cad::Point3dArray& outline)
{
    auto polyline = std::make_unique<cad::Polyline>();
    // Keeps x and y only, so callers that need the real height have to set the elevation
    // themselves.
    for (const cad::Point3d& pt : outline)
        polyline->addVertexAt(polyline->numVerts(), CEntityUtility::ToPoint2d(pt));
    polyline->setClosed(true);
    return polyline;
}

// The outline edges that carry a side wall: the left side's three (straight,
// taper, straight) and the right side's three; the ends stay open.
constexpr int kWallEdges[] = {1, 2, 3, 6, 7, 8};

} // namespace

bool OstrelSRBridge::subWorldDraw(cad::GiWorldDraw* pWd)
{
    switch (pWd->regenType()) {
    case cad::RegenType::standardDisplay:
    case cad::RegenType::forExplode:
        // Display and explode share this branch, so a change to DrawPlan also changes the pieces
        // an explode yields.
        DrawPlan(pWd);
        break;
    case cad::RegenType::hideOrShadeCommand:
    case cad::RegenType::renderCommand:
        DrawWalls(pWd);
        break;
    case cad::RegenType::saveWorldDrawForProxy:
        DrawProxy(pWd);
        break;
    default:
        break;
    }
    return true;
}

void OstrelSRBridge::DrawPlan(cad::GiWorldDraw* pWd) const
{
    const std::unique_ptr<cad::Polyline> outline = NewPlanOutline(GetBoundaryPoints());
    // One elevation is enough because the whole outline lies at the start point's height.
    outline->setElevation(m_ptStart.z);
    pWd->geometry().pline(*outline);
}

void OstrelSRBridge::DrawWalls(cad::GiWorldDraw* pWd) const
{
    const cad::Point3dArray outline = GetBoundaryPoints();
    // Edge i runs from point i to i + 1. Edges 0, 4, 5 and 9 are the halves of the two open ends;
    // the highest index used is 9, the last of the ten points.
    for (const int i : kWallEdges)
        CDrawingUtility::DrawFace(pWd, CDrawingUtility::GetVerticalRect(outline[i], outline[i + 1], m_dThickness));
    CDrawingUtility::DrawFace(pWd, outline);
}

void OstrelSRBridge::DrawProxy(cad::GiWorldDraw* pWd) const
{
    cad::Point3dArray loop = GetBoundaryPoints();
    // The first point is repeated, making eleven, because this call takes bare points and no
    // closed flag.
    loop.push_back(loop.front());
    pWd->geometry().polyline(static_cast<std::uint32_t>(loop.size()), loop.data());
}

cad::Status OstrelSRBridge::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    m_ptStart.transformBy(xform);
    m_direction = PlanDirection::Transform(m_direction, xform);
    // The taper angle needs no change: at scale 2 the default taper goes from 115.47 to 230.94
    // while the length goes from 1000 to 2000, so the proportions hold.
    const double dScale = xform.scale();
    m_dLength *= dScale;
    m_dStartWidth *= dScale;
    m_dEndWidth *= dScale;
    return cad::Status::ok;
}

cad::Status OstrelSRBridge::subExplode(cad::EntityArray& entitySet) const
{
    assertReadEnabled();
    std::unique_ptr<cad::Polyline> outline = NewPlanOutline(GetBoundaryPoints());
    outline->setLayer(layerId());
    // The release gives up ownership, so the layer has to be set before it. This outline is not
    // added to entitySet, which is left to the host's explode.
    ModelSpacePieces::Post({outline.release()}, this);
    return cad::Entity::subExplode(entitySet);
}
