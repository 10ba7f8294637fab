/*
 * Runs an interactive drag that bends a line twice at right angles. DoIt stores the ends, builds a
 * four-vertex polyline and starts the drag; sampler then reads the cursor, update moves the two
 * inner vertices, and entity supplies the line to show. The corners reach the caller only when the
 * drag ends normally or without a change.
 */
#include "main/shell/CDrawFeederJig.h"

#include "host/database/entities/Polyline.h"

namespace {

// The last point sampled, shared by every run: a sample equal to it changes
// nothing.
cad::Point3d g_ptLastFeederSample;

// Null input accepted, no negative input, 3D points.
constexpr int kFeederInputControls = cad::Jig::nullResponseAccepted | cad::Jig::noNegativeResponseAccepted |
                                     cad::Jig::accept3dCoordinates;

} // namespace

CDrawFeederJig::CDrawFeederJig() = default;

CDrawFeederJig::~CDrawFeederJig() = default;

bool CDrawFeederJig::DoIt(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, int nDirection,
                          cad::Point2d& ptMiddle1, cad::Point2d& ptMiddle2)
{
    m_ptStart = ptStart;
    m_ptEnd = ptEnd;
    m_nDirection = nDirection;
    m_ptMiddle1 = ptStart;
    m_ptMiddle2 = ptEnd;
    m_pPolyline = std::make_unique<cad::Polyline>();
    // Both inner corners start on the ends, so the line is straight at first; vertices 1 and 2
    // must exist before update moves them.
    const cad::Point2d corners[] = {ptStart, ptStart, ptEnd, ptEnd};
    for (unsigned i = 0; i < 4; ++i)
        m_pPolyline->addVertexAt(i, corners[i], 0.0, -1.0, -1.0);
    setDispPrompt(L"\n指定中间点: ");
    // A pick where the cursor last rested changes nothing, yet it is a pick.
    const DragStatus status = drag();
    if (status != DragStatus::normal && status != DragStatus::noChange)
        return false;
    ptMiddle1 = m_ptMiddle1;
    ptMiddle2 = m_ptMiddle2;
    return true;
}

cad::Jig::DragStatus CDrawFeederJig::sampler()
{
    setUserInputControls(kFeederInputControls);
    const DragStatus status = acquirePoint(m_ptSample);
    if (!m_ptSample.isEqualTo(g_ptLastFeederSample)) {
        g_ptLastFeederSample = m_ptSample;
        return status;
    }
    // Only a normal status becomes noChange, so a cancel with the cursor at rest still gets
    // through.
    return status != DragStatus::normal ? status : DragStatus::noChange;
}

double CDrawFeederJig::ClampCrossing(double startValue, double endValue, double sampleValue)
{
    // This test catches a sample at or before the start, the next one a sample at or past the end,
    // whichever end is larger. From 10 to 50, a sample of 5 gives 10, 70 gives 50 and 30 stays 30.
    // When both ends are equal neither test holds and the sample is returned.
    if ((startValue >= sampleValue && endValue > startValue) || (startValue <= sampleValue && startValue > endValue))
        return startValue;
    if ((sampleValue <= endValue && endValue < startValue) || (sampleValue >= endValue && endValue > startValue))
        return endValue;
    return sampleValue;
}

bool CDrawFeederJig::update()
{
    if (m_nDirection != 0) {
        // From (0, 0) to (100, 40), a cursor at y = 25 puts the corners at (0, 25) and (100, 25).
        const double y = ClampCrossing(m_ptStart.y, m_ptEnd.y, m_ptSample.y);
        m_ptMiddle1 = cad::Point2d(m_ptStart.x, y);
        m_ptMiddle2 = cad::Point2d(m_ptEnd.x, y);
    } else {
        const double x = ClampCrossing(m_ptStart.x, m_ptEnd.x, m_ptSample.x);
        m_ptMiddle1 = cad::Point2d(x, m_ptStart.y);
        m_ptMiddle2 = cad::Point2d(x, m_ptEnd.y);
    }
    m_pPolyline->setPointAt(1, m_ptMiddle1);
    m_pPolyline->setPointAt(2, m_ptMiddle2);
    return true;
}

cad::Entity* CDrawFeederJig::entity() const { return m_pPolyline.get(); }
