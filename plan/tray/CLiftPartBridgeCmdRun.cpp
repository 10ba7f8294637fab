/*
 * Drives the partial lift: picks the runs, shows the dialog once, asks for two points and applies
 * the same values to each run in turn. LiftRun refuses an unsuitable run with a message, and the
 * loop goes on with the next. For an accepted run it moves the elevation first and then has
 * BuildLiftEnd shape both ends.
 */
#include "plan/tray/CLiftPartBridgeCmd.h"

#include "plan/library/CElbowDbUtil.h"
#include "plan/tray/CLiftPartBridgeDlg.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/ObjectGuard.h"
#include "host/ui/ResourceScope.h"

#include <cmath>

namespace {

// The single-precision 1e-5 the level test has always used.
constexpr double kLiftLevelTol = static_cast<double>(1e-5f);
constexpr double kLiftFallbackRightAngle = 500.0;
constexpr double kLiftFallback45 = 150.0;

} // namespace

void CLiftPartBridgeCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择线槽: ", ids, OstrelBridge::desc()) || ids.empty())
        return;
    CLiftPartBridgeParams lift;
    {
        // The block ends the dialog and its resource scope before the point prompts start.
        cad::ResourceScope resources(cad::thisModuleResources());
        CLiftPartBridgeDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        lift = dialog.GetParams();
    }
    cad::Point3d ptPicked1, ptPicked2;
    if (!CGetPointUtil::GetPoint(L"\n选取线槽升降开始点: ", ptPicked1) ||
        !CGetPointUtil::GetPoint(L"\n选取线槽升降结束点: ", ptPicked2))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelBridge> bridge(id, cad::OpenMode::forWrite);
        // A run that cannot be opened for write is skipped without a message.
        if (bridge.openStatus() == cad::Status::ok)
            LiftRun(bridge.object(), ptPicked1, ptPicked2, lift.Distance, lift.Up, lift.RightAngle);
    }
}

double CLiftPartBridgeCmd::ElbowLengthFor(const OstrelBridge* pBridge, bool bRightAngle)
{
    int nLength = -1;
    // Width and thickness are cut to whole numbers for the lookup, so 99.9 searches as 99. The
    // fallback applies when the lookup returns false.
    if (CElbowDbUtil::GetElbowLength(bRightAngle ? 4 : 5, static_cast<int>(pBridge->GetWidth()),
                                     static_cast<int>(pBridge->GetThickness()), nLength))
        return nLength;
    return bRightAngle ? kLiftFallbackRightAngle : kLiftFallback45;
}

void CLiftPartBridgeCmd::LiftRun(OstrelBridge* pBridge, const cad::Point3d& ptPicked1, const cad::Point3d& ptPicked2,
                                 double dDistance, bool bUp, bool bRightAngle)
{
    // From here to the length check nothing is written, so a refused run keeps its geometry.
    if (std::fabs(pBridge->GetStartElevation() - pBridge->GetEndElevation()) > kLiftLevelTol) {
        CRefusalUtil::ShowBox(L"必须是水平线槽.", L"the run was not lifted: it is not level");
        return;
    }
    cad::Point3d ptRange1, ptRange2;
    if (!ProjectRange(pBridge, ptPicked1, ptPicked2, ptRange1, ptRange2)) {
        CRefusalUtil::ShowBox(L"请在线槽范围内选取点", L"the run was not lifted: the points lie outside it");
        return;
    }
    const double dElbowLength = ElbowLengthFor(pBridge, bRightAngle);
    if (!IsRangeLongEnough(ptRange1, ptRange2, dElbowLength, dDistance, bRightAngle)) {
        CRefusalUtil::ShowBox(L"两点间距离太短", L"the run was not lifted: the points are too close for its elbows");
        return;
    }
    const double dDelta = bUp ? dDistance : -dDistance;
    const double dLifted = pBridge->GetStartElevation() + dDelta;
    pBridge->SetStartElevation(dLifted);
    pBridge->SetEndElevation(dLifted);
    // The range points were projected before the move and must follow the run by hand, because
    // BuildLiftEnd subtracts the distance from their z. Lowering by 2000 from 3000 puts both run
    // and points at 1000.
    ptRange1.z += dDelta;
    ptRange2.z += dDelta;
    BuildLiftEnd(pBridge, ptRange1, true, dElbowLength, dDistance, bUp, bRightAngle);
    // This call sees the start point as the first call left it, pulled onto its elbow.
    BuildLiftEnd(pBridge, ptRange2, false, dElbowLength, dDistance, bUp, bRightAngle);
}
