/*
 * Shows a rectangle that stretches from a fixed base point to the cursor, and returns the picked
 * point with the rectangle's centre line. DoIt stores the inputs and builds the polyline before it
 * starts the drag; sampler then records the cursor and update reshapes the polyline from it.
 * Preview and result both come from GetCorners, so the two agree.
 */
#include "plan/tray/CRectangleJig.h"

#include "common/geometry/CGePointUtil.h"
#include "host/database/entities/Polyline.h"

#include <numbers>

namespace {
constexpr int kRectangleJigControls = cad::Jig::accept3dCoordinates | cad::Jig::noNegativeResponseAccepted |
                                       cad::Jig::noZeroResponseAccepted | cad::Jig::nullResponseAccepted;
}

CRectangleJig::CRectangleJig() = default;

CRectangleJig::~CRectangleJig() = default;

bool CRectangleJig::DoIt(const cad::Point3d& ptBase, int nAlignment, double dOffset, double dWidth,
                         cad::Point3d& ptPicked, cad::Point3d& ptCenterStart, cad::Point3d& ptCenterEnd)
{
    m_ptBase = ptBase;
    m_ptCurrent = ptBase;
    m_nAlignment = nAlignment;
    m_dOffset = dOffset;
    m_dWidth = dWidth;
    // Must exist with four vertices before drag(), since update sets points 0 to 3 and entity()
    // hands out this polyline; outside a drag entity() gives null.
    m_pPolyline = std::make_unique<cad::Polyline>();
    for (unsigned i = 0; i < 4; ++i)
        m_pPolyline->addVertexAt(i, cad::Point2d(0.0, 0.0));
    setDispPrompt(L"\n输入下一点: ");
    const DragStatus status = drag();
    m_pPolyline.reset();
    // A pick where the cursor last rested changes nothing, yet it is a pick.
    if (status != DragStatus::normal && status != DragStatus::noChange)
        return false;
    cad::Point3d corners[4];
    // Worked out again from the stored points, as the polyline is already gone. The output points
    // are written only from here on, so a cancelled drag leaves them untouched.
    GetCorners(m_ptBase, m_ptCurrent, m_nAlignment, m_dOffset, m_dWidth, corners);
    ptCenterStart = CGePointUtil::GetMiddlePoint(corners[0], corners[3]);
    ptCenterEnd = CGePointUtil::GetMiddlePoint(corners[1], corners[2]);
    ptPicked = m_ptCurrent;
    return true;
}

cad::Jig::DragStatus CRectangleJig::sampler()
{
    setUserInputControls(kRectangleJigControls);
    cad::Point3d pt;
    const DragStatus status = acquirePoint(pt, m_ptBase);
    if (status != DragStatus::normal)
        return status;
    if (pt.isEqualTo(m_ptCurrent))
        return DragStatus::noChange;
    m_ptCurrent = pt;
    return DragStatus::normal;
}

bool CRectangleJig::update()
{
    cad::Point3d corners[4];
    GetCorners(m_ptBase, m_ptCurrent, m_nAlignment, m_dOffset, m_dWidth, corners);
    for (unsigned i = 0; i < 4; ++i)
        m_pPolyline->setPointAt(i, cad::Point2d(corners[i].x, corners[i].y));
    m_pPolyline->setClosed(true);
    return true;
}

cad::Entity* CRectangleJig::entity() const { return m_pPolyline.get(); }

void CRectangleJig::GetCorners(const cad::Point3d& ptBase, const cad::Point3d& ptCurrent, int nAlignment,
                               double dOffset, double dWidth, cad::Point3d corners[4])
{
    constexpr double kQuarter = std::numbers::pi / 2;
    const double phi = CGePointUtil::GetAngleOnXOY(ptBase, ptCurrent);
    const double distance = CGePointUtil::Get2dDistance(ptBase, ptCurrent);
    // Distance from the path to the right edge, counted to the right. For width 200 and offset 50
    // it is 150, 50 or -50 for alignments 0, 1 and 2; the left edge then lies 50, 150 or 250 to
    // the left of the path, since the width is laid off from the right edge.
    const double right = nAlignment == 0 ? dWidth - dOffset : nAlignment == 1 ? dWidth / 2 - dOffset : -dOffset;
    corners[0] = CGePointUtil::PolarPoint(ptBase, phi - kQuarter, right);
    corners[1] = CGePointUtil::PolarPoint(corners[0], phi, distance);
    corners[2] = CGePointUtil::PolarPoint(corners[1], phi + kQuarter, dWidth);
    corners[3] = CGePointUtil::PolarPoint(corners[0], phi + kQuarter, dWidth);
}
