/*
 * Splits one run in two at a picked point. The original keeps the part from its start to the
 * break, and a clone takes the part from the break to the old end. The document stays locked
 * throughout.
 */
#include "plan/tray/CBreakBridgeCmd.h"

#include "plan/tray/CBridgeLinkUtil.h"

#include "appcommon/CEntityUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/ObjectGuard.h"
#include "host/geometry/LineSeg3d.h"

namespace {

// A break closer than this to either end is ignored, as it would leave a piece with almost no
// length.
constexpr double kBreakEndTol = 1e-5;

// Holds the current document locked for the command's whole run.
class BreakDocumentLock {
public:
    BreakDocumentLock() { CEntityUtility::LockCurrentDocument(); }
    ~BreakDocumentLock() { CEntityUtility::UnlockCurrentDocument(); }
    BreakDocumentLock(const BreakDocumentLock&) = delete;
    BreakDocumentLock& operator=(const BreakDocumentLock&) = delete;
};

} // namespace

void CBreakBridgeCmd::Execute()
{
    // Declared first and so destroyed last: the run is closed again before the document is
    // unlocked, on every return.
    BreakDocumentLock lock;
    cad::ObjectIdArray ids;
    CEntityUtility::SelectEntitiesByType(L"\n 选择要打断的线槽<退出>:", L"OSTRELBRIDGE", ids);
    if (ids.size() != 1)
        return;
    cad::Point3d ptPicked;
    if (!CEntityUtility::GetPointInWcs(L"指定断点<退出>:", ptPicked))
        return;
    CBridgeLinkUtil::GetBridgeLayerName();
    cad::ObjectGuard<OstrelBridge> bridge(ids.front(), cad::OpenMode::forWrite);
    if (bridge.openStatus() != cad::Status::ok)
        return;
    const cad::Point3d ptStart = bridge->GetStartPoint();
    const cad::Point3d ptEnd = bridge->GetEndPoint();
    // The pick needn't lie on the run: for a run from (0,0) to (100,0), picking (40,7) breaks it
    // at (40,0).
    const cad::Point3d ptBreak = cad::LineSeg3d(ptStart, ptEnd).closestPointTo(ptPicked);
    if (ptBreak.distanceTo(ptStart) < kBreakEndTol || ptBreak.distanceTo(ptEnd) < kBreakEndTol)
        return;
    bridge->SetEndPoint(ptBreak, true);
    // Cloned after the original was shortened, so the copy needs both ends set; ptEnd was saved
    // above for this.
    auto* pRest = static_cast<OstrelBridge*>(bridge->clone());
    pRest->SetStartPoint(ptBreak, true);
    pRest->SetEndPoint(ptEnd, true);
    CDwgDatabaseUtil::PostToModelSpace(pRest);
}
