/*
 * Lets the user drag from a base point to the next point, with an optional strip as preview. DoIt
 * stores the inputs and starts drag, during which sampler records the cursor, update rebuilds the
 * outline and entity supplies it for display.
 */
#include "plan/tray/CLinkBridgeJig.h"

#include "appcommon/CEntityUtility.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Tol.h"
#include "host/geometry/Vector2d.h"

namespace {

constexpr int kLinkJigControls = cad::Jig::governedByOrthoMode | cad::Jig::nullResponseAccepted |
                                 cad::Jig::dontUpdateLastPoint | cad::Jig::accept3dCoordinates;
// How far the dragged strip reaches beyond the cursor, in drawing units.
constexpr double kLinkJigStripLength = 1000.0;

} // namespace

CLinkBridgeJig::CLinkBridgeJig() = default;

CLinkBridgeJig::~CLinkBridgeJig() = default;

bool CLinkBridgeJig::DoIt(const cad::Point3d& ptBase, Mode mode, double dWidth, cad::Point3d& ptPicked)
{
    m_ptBase = ptBase;
    m_ptCurrent = ptBase;
    m_mode = mode;
    m_dWidth = dWidth;
    m_pPolyline = std::make_unique<cad::Polyline>();
    setDispPrompt(L"\n输入下一点: ");
    const DragStatus status = drag();
    // The outline exists only during the drag; afterwards entity returns null. On any status but
    // normal, ptPicked keeps the caller's value.
    m_pPolyline.reset();
    if (status != DragStatus::normal)
        return false;
    ptPicked = m_ptCurrent;
    return true;
}

cad::Jig::DragStatus CLinkBridgeJig::sampler()
{
    setUserInputControls(kLinkJigControls);
    cad::Point3d pt;
    const DragStatus status = acquirePoint(pt, m_ptBase);
    if (status == DragStatus::normal)
        m_ptCurrent = pt;
    return status;
}

bool CLinkBridgeJig::update()
{
    // Old vertices go first, so the early return below leaves an empty outline instead of a stale
    // strip.
    m_pPolyline->reset(false, 0);
    const cad::Vector2d direction = CEntityUtility::GetVector2d(m_ptBase, m_ptCurrent);
    // The cursor on the base point gives the strip no direction to lie in.
    if (m_mode != Mode::strip || direction.length() <= cad::Tol::global().equalPoint())
        return true;
    // The strip starts at the cursor and runs on away from the base: base (0,0) and cursor (500,0)
    // put farEnd at (1500,0). The other two corners are offset sideways by the width.
    const cad::Point3d farEnd = CEntityUtility::GetPolarPoint(m_ptCurrent, direction.angle(), kLinkJigStripLength);
    const cad::Point3d corners[] = {m_ptCurrent, farEnd,
                                    CEntityUtility::GetRightOffsetPoint(farEnd, direction, m_dWidth),
                                    CEntityUtility::GetRightOffsetPoint(m_ptCurrent, direction, m_dWidth)};
    for (unsigned i = 0; i < 4; ++i)
        m_pPolyline->addVertexAt(i, corners[i].convert2d());
    m_pPolyline->setClosed(true);
    return true;
}

cad::Entity* CLinkBridgeJig::entity() const { return m_pPolyline.get(); }
