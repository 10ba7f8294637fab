// How a trench draws itself with its brackets, and how it answers grips,
// snaps, extents, intersections, transforms and explode.
#include "entities/tray/OstrelChannel.h"

#include "entities/tray/CDrawingUtility.h"
#include "entities/tray/ModelSpacePieces.h"

#include "appcommon/CEntityUtility.h"
#include "appcommon/CStringUtility.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

cad::Polyline* OstrelChannel::NewSegment(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, double dWidth)
{
    // The two points lose their z here, and the elevation set below gives back only the first
    // one's. A segment from z 0 to z 100 therefore lies flat at 0.
    cad::Polyline* segment =
        CEntityUtility::CreatePolylineSegment(CEntityUtility::ToPoint2d(ptFrom), CEntityUtility::ToPoint2d(ptTo), dWidth);
    segment->setElevation(ptFrom.z);
    return segment;
}

double OstrelChannel::GetPlanAngle() const { return CEntityUtility::GetAngle2d(m_ptStart, m_ptEnd); }

// Drawing -----------------------------------------------------------------

bool OstrelChannel::subWorldDraw(cad::GiWorldDraw* pWd)
{
    // The display, hide, render and explode passes share one drawing, while a saved proxy gets the
    // plainer outline of DrawProxy. For any other regeneration type nothing is drawn and the
    // answer is still true.
    switch (pWd->regenType()) {
    case cad::RegenType::standardDisplay:
    case cad::RegenType::hideOrShadeCommand:
    case cad::RegenType::renderCommand:
    case cad::RegenType::forExplode:
        return DrawPlan(pWd);
    case cad::RegenType::saveWorldDrawForProxy:
        DrawProxy(pWd);
        return true;
    default:
        return true;
    }
}

bool OstrelChannel::DrawPlan(cad::GiWorldDraw* pWd) const
{
    if (m_bDrawCenterLine) {
        const std::unique_ptr<cad::Polyline> centerLine(NewSegment(m_ptStart, m_ptEnd, m_dCenterLineWidth));
        pWd->geometry().pline(*centerLine);
    }
    DrawWalls(pWd);
    // This test comes after the walls so that a trench without a usable spacing still shows them,
    // and before DrawBrackets so that its offsets are positive.
    if (m_dBracketSpace <= 0.0)
        return false;
    DrawBrackets(pWd);
    return true;
}

void OstrelChannel::DrawWalls(cad::GiWorldDraw* pWd) const
{
    // The walls join the kept corners, not corners worked out afresh from the width. With both
    // ends closed the four segments run as one loop: start top, end top, end bottom, start bottom
    // and back.
    CWorldDrawUtil::Draw_Polyline(pWd, m_ptStartTop, m_ptEndTop);
    CWorldDrawUtil::Draw_Polyline(pWd, m_ptEndBottom, m_ptStartBottom);
    if (m_bStartClose)
        CWorldDrawUtil::Draw_Polyline(pWd, m_ptStartBottom, m_ptStartTop);
    if (m_bEndClose)
        CWorldDrawUtil::Draw_Polyline(pWd, m_ptEndTop, m_ptEndBottom);
}

// The left wall's brackets point right, into the trench, and the right
// wall's point left.
void OstrelChannel::DrawBrackets(cad::GiWorldDraw* pWd) const
{
    // For a trench running along +X the plan angle is 0, so the left wall's brackets point at -90
    // degrees and the right wall's at +90.
    const double dRight = GetPlanAngle() - CMathUtil::PI() / 2.0;
    const double dLeft = dRight + CMathUtil::PI();
    const auto drawLeft = [&](double dLength, double dFirstOffset) {
        DrawBracket(pWd, m_ptStartTop, m_ptEndTop, dRight, dLength, dFirstOffset);
    };
    const auto drawRight = [&](double dLength) {
        // The right row begins a whole spacing in for each style that draws it; only the left
        // row's offset varies.
        DrawBracket(pWd, m_ptStartBottom, m_ptEndBottom, dLeft, dLength, m_dBracketSpace);
    };
    switch (m_nBracketStyle) {
    case kLeftBrackets:
        drawLeft(GetBraketLength(m_strLeftBracketModel), m_dBracketSpace);
        break;
    case kRightBrackets:
        drawRight(GetBraketLength(m_strRightBracketModel));
        break;
    case kBothBrackets:
    case kStaggeredBrackets:
        // With a spacing of 500, staggered left brackets stand at 250, 750 and 1250 against 500,
        // 1000 and 1500 on the right. With plain both-sided brackets the two rows face each other.
        drawLeft(GetBraketLength(m_strLeftBracketModel),
                 m_nBracketStyle == kStaggeredBrackets ? m_dBracketSpace / 2.0 : m_dBracketSpace);
        drawRight(GetBraketLength(m_strRightBracketModel));
        break;
    case kHalfWidthBrackets:
        // The bracket models play no part in this style. A width of 500 gives 250 from each wall,
        // so facing brackets meet on the axis when the corners match the width.
        drawLeft(m_dWidth / 2.0, m_dBracketSpace);
        drawRight(m_dWidth / 2.0);
        break;
    default:
        break;
    }
}

void OstrelChannel::DrawBracket(cad::GiWorldDraw* pWd, const cad::Point3d& ptFirst, const cad::Point3d& ptLast,
                                double dBracketAngle, double dBracketLength, double dFirstOffset) const
{
    // A positive spacing of 1e-4 or less passes DrawPlan's test but ends here, before it can be
    // used to count or step a row.
    if (std::abs(m_dBracketSpace) <= 1e-4)
        return;
    const double dAlong = GetPlanAngle();
    // The count below is taken from this first foot, not from the wall's corner, so the offset
    // shortens the stretch that the row fills.
    cad::Point3d ptFoot = CEntityUtility::GetPolarPoint(ptFirst, dAlong, dFirstOffset);
    // A row too long to draw (a spacing tiny against the wall) counts 0.
    const long nCount = CDrawingUtility::GetSegmentLineCount(ptFoot.distanceTo(ptLast), 0.0, m_dBracketSpace);
    for (long i = 0; i < nCount; ++i) {
        CWorldDrawUtil::Draw_Polyline(pWd, ptFoot, CEntityUtility::GetPolarPoint(ptFoot, dBracketAngle, dBracketLength));
        ptFoot = CEntityUtility::GetPolarPoint(ptFoot, dAlong, m_dBracketSpace);
    }
}

double OstrelChannel::GetBraketLength(const std::wstring& strModel)
{
    std::vector<std::wstring> parts;
    // A model such as "A-300" splits into two parts, and at an info scale of 100 it gives 300 /
    // 100 = 3 drawing units. "A-B-300" has three parts and gives 0.
    CStringUtility::SplitText(strModel, L'-', parts);
    if (parts.size() != 2)
        return 0.0;
    // Starting at 1 keeps the length undivided if the call leaves the value alone. The zero test
    // below guards the division.
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    if (nInfoScale == 0)
        return 0.0;
    // wcstod reads the leading number and ignores what follows it, so "300x" counts as 300 and
    // text without a number as 0. Its double result keeps fractions: 250 / 100 is 2.5.
    return std::wcstod(parts[1].c_str(), nullptr) / nInfoScale;
}

void OstrelChannel::DrawProxy(cad::GiWorldDraw* pWd) const
{
    if (m_bDrawCenterLine)
        CWorldDrawUtil::Draw_Polyline(pWd, m_ptStart, m_ptEnd);
    // The outline comes from the ends and the width, so the proxy picture closes both ends
    // whatever the close flags say and shows no brackets. The modulo joins the last point to the
    // first.
    const cad::Point3dArray outline = GetBoundaryPoints();
    for (std::size_t i = 0; i < outline.size(); ++i)
        CWorldDrawUtil::Draw_Polyline(pWd, outline[i], outline[(i + 1) % outline.size()]);
}

// Editing -----------------------------------------------------------------

cad::Status OstrelChannel::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    assertReadEnabled();
    gripPoints.push_back(m_ptStart);
    gripPoints.push_back(m_ptEnd);
    return cad::Status::ok;
}

cad::Status OstrelChannel::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    const cad::Vector3d planOffset(offset.x, offset.y, 0.0);
    // Each listed grip moves only its own end, so both grips together shift the trench without
    // changing its length or direction. Other indices are ignored, and an index listed twice moves
    // its end twice.
    for (const int index : indices) {
        if (index == 0) {
            for (cad::Point3d* pt : {&m_ptStart, &m_ptStartTop, &m_ptStartBottom})
                *pt += planOffset;
        } else if (index == 1) {
            for (cad::Point3d* pt : {&m_ptEnd, &m_ptEndTop, &m_ptEndBottom})
                *pt += planOffset;
        }
    }
    // This waits until the loop is done because the corners depend on both ends; after a move of
    // both grips it must see the two final positions.
    SetDefaultDrawStyle();
    return cad::Status::ok;
}

cad::Status OstrelChannel::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                             const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                             const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                             cad::IntArray& geomIds) const
{
    assertReadEnabled();
    // The snap points come from temporary polylines, which the smart pointers free on return. Both
    // add to the same output arrays.
    const std::unique_ptr<cad::Polyline> centerLine(GetCenterPolyline());
    const std::unique_ptr<cad::Polyline> outline(GetBoundaryPolyline());
    for (const cad::Polyline* polyline : {centerLine.get(), outline.get()})
        polyline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return cad::Status::ok;
}

cad::Status OstrelChannel::subGetGeomExtents(cad::Extents3d& extents) const
{
    assertReadEnabled();
    // The extents follow the ends and the width through this outline, not the kept corners or the
    // brackets.
    const std::unique_ptr<cad::Polyline> outline(GetBoundaryPolyline());
    outline->getGeomExtents(extents);
    return cad::Status::ok;
}

cad::Status OstrelChannel::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                            cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    if (!pEnt)
        return cad::Status::illegalEntityType;
    const std::unique_ptr<cad::Polyline> centerLine(GetCenterPolyline());
    // The host's status goes back unchanged. Only the axis takes part, so an entity that crosses a
    // wall but stops short of the axis gives no point unless the type extends it.
    return centerLine->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}

bool OstrelChannel::intersectWith3d(const OstrelChannel* pOther, cad::Intersect type, cad::Point3dArray& points) const
{
    if (!pOther)
        return false;
    const std::unique_ptr<cad::Polyline3d> axis(Get3dCenterPolyline());
    const std::unique_ptr<cad::Polyline3d> otherAxis(pOther->Get3dCenterPolyline());
    // Success alone may mean that no point was found, hence the second test. Points already in the
    // list would satisfy it too, so pass an empty list to learn whether the axes meet.
    return axis->intersectWith(otherAxis.get(), type, points) == cad::Status::ok && !points.empty();
}

cad::Status OstrelChannel::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // The corners are transformed themselves instead of being recomputed, so corners set apart
    // from the width keep their shape. The close flags stay as they are.
    for (cad::Point3d* pt : {&m_ptStart, &m_ptEnd, &m_ptStartTop, &m_ptStartBottom, &m_ptEndTop, &m_ptEndBottom})
        pt->transformBy(xform);
    // A matrix of scale 2 takes a width of 500 to 1000 and a spacing of 500 to 1000. Bracket
    // lengths read from the model texts do not scale.
    const double dScale = xform.scale();
    m_dWidth *= dScale;
    m_dBracketSpace *= dScale;
    return cad::Status::ok;
}

cad::Status OstrelChannel::subExplode(cad::EntityArray& entitySet) const
{
    assertReadEnabled();
    std::vector<cad::Entity*> pieces;
    if (m_bDrawCenterLine)
        pieces.push_back(NewSegment(m_ptStart, m_ptEnd, m_dCenterLineWidth));
    // The walls use the kept corners and the close flags just as DrawWalls does; keep the two in
    // step, or the exploded walls will differ from the drawn ones.
    pieces.push_back(NewSegment(m_ptStartTop, m_ptEndTop, 0.0));
    pieces.push_back(NewSegment(m_ptStartBottom, m_ptEndBottom, 0.0));
    if (m_bStartClose)
        pieces.push_back(NewSegment(m_ptStartTop, m_ptStartBottom, 0.0));
    if (m_bEndClose)
        pieces.push_back(NewSegment(m_ptEndTop, m_ptEndBottom, 0.0));
    for (cad::Entity* piece : pieces)
        piece->setPropertiesFrom(this);
    ModelSpacePieces::Post(pieces, this);
    // The posted polylines are not put in entitySet. What the caller receives there is filled by
    // the host's own explode.
    return cad::Entity::subExplode(entitySet);
}
