/*
 * Turns cursor movement into a choice among fixed candidates. While drag() runs, sampler picks the
 * candidate nearest to the cursor as seen on the screen, and update moves the mark there and draws
 * the square around it; both read the choice through GetChosenPoint. DragPoint deletes the mark
 * when the drag ends, so a jig serves one drag, and only the index and the point may be asked for
 * afterwards.
 */
#include "common/drawing/CFilterGetPointerJig.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/OstrelMarkPoint.h"
#include "common/geometry/CGePointUtil.h"
#include "host/editor/Display.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"

#include <numbers>

namespace {

// The red square's corners lie this far from the point, in mark sizes.
constexpr double kCornerDistance = 0.7;
constexpr int kSquareColor = 1;
// Null answers accepted, zero and negative refused, 3D points accepted.
constexpr int kInputControls = 226;

// A point as the screen shows it: display coordinates on the screen plane.
cad::Point3d OnScreen(const cad::Point3d& world)
{
    // Depth along the view is dropped, so a candidate far behind the others still counts by where
    // it appears.
    cad::Point3d p = CConvertUtil::WcsToDcsPoint(world);
    p.z = 0.0;
    return p;
}

// Before the mark's first viewport draw: 1/50 of the view height.
double InitialMarkSize()
{
    cad::TypedValue viewSize;
    // A view 500 units high gives 10; 0 when VIEWSIZE cannot be read.
    return cad::getVar(L"VIEWSIZE", viewSize) == cad::rt::normal ? viewSize.asReal() / 50.0 : 0.0;
}

} // namespace

CFilterGetPointerJig::CFilterGetPointerJig(const cad::Point3dArray& points)
    : m_points(points), m_pMark(new OstrelMarkPoint())
{
    m_pMark->SetDrawFlag(1);
    m_pMark->SetSize(InitialMarkSize());
}

// The redraw wipes the last square, which is no entity. The mark is null after DragPoint, and
// deleting null does nothing.
CFilterGetPointerJig::~CFilterGetPointerJig()
{
    cad::redraw();
    delete m_pMark;
}

cad::Point3d CFilterGetPointerJig::GetChosenPoint() const
{
    if (m_nChosenIndex >= 0 && m_nChosenIndex < static_cast<int>(m_points.size()))
        return m_points[m_nChosenIndex];
    return m_points.empty() ? cad::Point3d() : m_points.front();
}

cad::Jig::DragStatus CFilterGetPointerJig::sampler()
{
    setSpecialCursorType(0);
    setUserInputControls(kInputControls);
    cad::Point3d cursor;
    if (acquirePoint(cursor, GetChosenPoint()) != DragStatus::normal)
        return DragStatus::cancel;
    // Taken before the loop changes the index, to tell below whether the choice moved.
    const cad::Point3d previous = GetChosenPoint();
    const cad::Point3d at = OnScreen(cursor);
    double nearest = 1e40;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const double distance = OnScreen(m_points[i]).distanceTo(at);
        // Strictly less: of equally near candidates the first wins.
        if (distance < nearest) {
            nearest = distance;
            m_nChosenIndex = static_cast<int>(i);
        }
    }
    return GetChosenPoint().isEqualTo(previous) ? DragStatus::noChange : DragStatus::normal;
}

bool CFilterGetPointerJig::update()
{
    m_pMark->SetPosition(GetChosenPoint());
    // Clears the square of the previous position before the new one is drawn.
    cad::redraw();
    // grDraw takes user coordinates, not world ones.
    const cad::Point3d center = CConvertUtil::WcsToUcsPoint(GetChosenPoint());
    const double reach = kCornerDistance * m_pMark->GetSize();
    cad::Point3d corners[4];
    // Corners at 45, 135, 225 and 315 degrees; a mark size of 10 puts them 7 from the centre.
    for (int i = 0; i < 4; ++i)
        corners[i] = CGePointUtil::PolarPoint(center, (2 * i + 1) * std::numbers::pi / 4, reach);
    for (int i = 0; i < 4; ++i)
        cad::grDraw(corners[i], corners[(i + 1) % 4], kSquareColor, 0);
    return true;
}

cad::Entity* CFilterGetPointerJig::entity() const { return m_pMark; }

int CFilterGetPointerJig::DragPoint()
{
    const DragStatus status = drag();
    delete m_pMark;
    m_pMark = nullptr;
    switch (status) {
    case DragStatus::normal:
    case DragStatus::noChange: return cad::rt::normal;
    case DragStatus::cancel: return cad::rt::cancel;
    default: return cad::rt::error;
    }
}
