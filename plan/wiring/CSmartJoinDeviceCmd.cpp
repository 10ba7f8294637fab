/*
 * Reduces two picked devices to their extents and joins these by one pipe, so the entities
 * themselves are closed before any pipe is made. Execute tries JoinAligned first; only when the
 * centres share neither height nor x does JoinByRoutes post a pipe on route 1 and let clicks
 * change its vertices in place. Both ways read m_type and m_dSurplus, which must therefore be
 * filled by ReadCurrent beforehand.
 */
#include "plan/wiring/CSmartJoinDeviceCmd.h"

#include "plan/wiring/CWiringDevice.h"
#include "plan/wiring/CWiringPipe.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCablePath.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

#include <cmath>

namespace {

constexpr double kAlignedTol = 0.0001;

// The geometric extents of a picked device; false when nothing was picked.
bool PickSmartJoinDevice(const wchar_t* szPrompt, cad::Extents3d& extents)
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(szPrompt, pEnt, CWiringDevice::DeviceClass(), false))
        return false;
    pEnt->getGeomExtents(extents);
    pEnt->close();
    return true;
}

} // namespace

CSmartJoinDeviceCmd::CSmartJoinDeviceCmd() = default;

CSmartJoinDeviceCmd::~CSmartJoinDeviceCmd() = default;

void CSmartJoinDeviceCmd::Execute()
{
    cad::Extents3d first;
    cad::Extents3d second;
    // A cancelled first pick ends the command without the second prompt.
    if (!PickSmartJoinDevice(L"\n选择第一个设备:", first) || !PickSmartJoinDevice(L"\n选择第二个设备:", second))
        return;
    CWiringPipe::ReadCurrent(m_type, m_dSurplus);
    if (JoinAligned(first, second))
        return;
    // SetRoute expects the device further left first, whatever the order of picking, so the two
    // are swapped when the second centre lies further left.
    const bool bFirstLeft = GetExtentPoint(first, ExtentPoint::centre).x <= GetExtentPoint(second, ExtentPoint::centre).x;
    JoinByRoutes(bFirstLeft ? first : second, bFirstLeft ? second : first);
}

bool CSmartJoinDeviceCmd::JoinAligned(const cad::Extents3d& first, const cad::Extents3d& second)
{
    const cad::Point3d c1 = GetExtentPoint(first, ExtentPoint::centre);
    const cad::Point3d c2 = GetExtentPoint(second, ExtentPoint::centre);
    ExtentPoint from;
    ExtentPoint to;
    // Centres (0,0) and (10,0) join the right side of the first to the left side of the second.
    // The level test comes first, so it also takes centres that coincide.
    if (std::fabs(c1.y - c2.y) < kAlignedTol) {
        from = c2.x > c1.x ? ExtentPoint::rightMiddle : ExtentPoint::leftMiddle;
        to = c2.x > c1.x ? ExtentPoint::leftMiddle : ExtentPoint::rightMiddle;
    } else if (std::fabs(c1.x - c2.x) < kAlignedTol) {
        from = c2.y > c1.y ? ExtentPoint::topMiddle : ExtentPoint::bottomMiddle;
        to = c2.y > c1.y ? ExtentPoint::bottomMiddle : ExtentPoint::topMiddle;
    } else {
        return false;
    }
    CWiringPipe::PostNewPipe(
        {GetExtentPoint(first, from).convert2d(), GetExtentPoint(second, to).convert2d()}, m_type, m_dSurplus);
    return true;
}

void CSmartJoinDeviceCmd::JoinByRoutes(const cad::Extents3d& left, const cad::Extents3d& right)
{
    auto* pPipe = CWiringPipe::NewPipe({}, m_type, m_dSurplus);
    SetRoute(pPipe, 1, left, right);
    // The pipe is in the drawing before the first prompt, so ending that prompt at once keeps
    // route 1.
    const cad::ObjectId pipeId = CWiringPipe::Post(pPipe);
    if (pipeId.isNull())
        return;
    int nRoute = 1;
    cad::Point3d pt;
    while (CGetPointUtil::GetPoint(L"\n单击左键以切换连接方式:", pt)) {
        // Runs 1, 2, 3, 4 and back to 1, as 4 % 4 + 1 = 1. The pipe is open for write only within
        // one pass, not while the prompt waits.
        nRoute = nRoute % kRouteCount + 1;
        cad::ObjectGuard<OstrelCablePath> pipe(pipeId, cad::OpenMode::forWrite);
        if (pipe)
            SetRoute(pipe.object(), nRoute, left, right);
    }
}

cad::Point3d CSmartJoinDeviceCmd::GetExtentPoint(const cad::Extents3d& extents, ExtentPoint which)
{
    const cad::Point3d& lo = extents.minPoint();
    const cad::Point3d& hi = extents.maxPoint();
    const double mx = (lo.x + hi.x) / 2.0;
    const double my = (lo.y + hi.y) / 2.0;
    switch (which) {
    case ExtentPoint::rightMiddle:
        return {hi.x, my, 0.0};
    case ExtentPoint::leftMiddle:
        return {lo.x, my, 0.0};
    case ExtentPoint::topMiddle:
        return {mx, hi.y, 0.0};
    case ExtentPoint::bottomMiddle:
        return {mx, lo.y, 0.0};
    case ExtentPoint::centre:
        break;
    }
    return {mx, my, 0.0};
}

void CSmartJoinDeviceCmd::SetRoute(OstrelCablePath* pPipe, int nRoute, const cad::Extents3d& left,
                                   const cad::Extents3d& right)
{
    const bool bRightHigher =
        GetExtentPoint(right, ExtentPoint::centre).y > GetExtentPoint(left, ExtentPoint::centre).y;
    // Points a and c are the facing vertical sides, b and d the facing horizontal ones. Boxes
    // (0,0)-(2,2) and (10,6)-(12,8) give a (2,1), b (1,2), c (10,7), d (11,6), m 6 and n 4.
    const cad::Point2d a = GetExtentPoint(left, ExtentPoint::rightMiddle).convert2d();
    const cad::Point2d b =
        GetExtentPoint(left, bRightHigher ? ExtentPoint::topMiddle : ExtentPoint::bottomMiddle).convert2d();
    const cad::Point2d c = GetExtentPoint(right, ExtentPoint::leftMiddle).convert2d();
    const cad::Point2d d =
        GetExtentPoint(right, bRightHigher ? ExtentPoint::bottomMiddle : ExtentPoint::topMiddle).convert2d();
    const double m = (a.x + c.x) / 2.0;
    const double n = (b.y + d.y) / 2.0;
    switch (nRoute) {
    case 2:
        // With those boxes: (2,1), (6,1), (6,7), (10,7), turning half way across.
        CWiringPipe::SetStraightVerts(pPipe, {a, {m, a.y}, {m, c.y}, c});
        break;
    case 3:
        // With those boxes: (1,2), (1,4), (11,4), (11,6), turning half way up.
        CWiringPipe::SetStraightVerts(pPipe, {b, {b.x, n}, {d.x, n}, d});
        break;
    case 4:
        CWiringPipe::SetStraightVerts(pPipe, {b, {b.x, c.y}, c});
        break;
    default:
        // Route 1, one corner: (2,1), (11,1), (11,6).
        CWiringPipe::SetStraightVerts(pPipe, {a, {d.x, a.y}, d});
        break;
    }
}
