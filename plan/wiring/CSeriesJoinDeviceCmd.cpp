/*
 * Execute first gathers the ids of the picked devices in pick order, then walks the neighbouring
 * pairs and posts one two-point pipe for each, all with the pipe type and surplus read once before
 * the loop. No entity stays open between prompts, so each pair is opened again for read while its
 * end points are worked out.
 */
#include "plan/wiring/CSeriesJoinDeviceCmd.h"

#include "plan/wiring/CWiringDevice.h"
#include "plan/wiring/CWiringPipe.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/platform/CommandLineOutput.h"

namespace {

// A picked block counts only when it carries a device record.
bool IsSeriesDevice(const cad::Entity* pEnt)
{
    CDevice device;
    // An entity that is no block reference passes untested, since the class filter of the prompt
    // has already let it through.
    return !cad::BlockReference::cast(pEnt) || CDeviceUtil::GetDeviceXData(pEnt, device);
}

cad::ObjectIdArray PickSeriesChain()
{
    cad::ObjectIdArray chain;
    cad::RxClass* deviceClass = CWiringDevice::DeviceClass();
    cad::Entity* pEnt = nullptr;
    while (CSelectUtil::PromptSelectEntity(L"\n选择前端设备:", pEnt, deviceClass, false)) {
        if (IsSeriesDevice(pEnt)) {
            chain.push_back(pEnt->objectId());
            cad::printToCommandLine(L"\n添加1个前端设备.");
        } else {
            cad::printToCommandLine(L"\n选择的图块不是设备,请正确选择.");
        }
        pEnt->close();
        pEnt = nullptr;
    }
    return chain;
}

} // namespace

CSeriesJoinDeviceCmd::CSeriesJoinDeviceCmd() = default;

CSeriesJoinDeviceCmd::~CSeriesJoinDeviceCmd() = default;

void CSeriesJoinDeviceCmd::Execute()
{
    const cad::ObjectIdArray chain = PickSeriesChain();
    if (chain.size() < 2)
        return;
    CPipe type;
    double dSurplus = 0.0;
    CWiringPipe::ReadCurrent(type, dSurplus);
    // Devices picked as A, B, C give i = 0 and 1, hence the pipes A-B and B-C; a pair with a
    // device that does not open is skipped and the rest are still joined.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const cad::ObjectGuard<cad::Entity> first(chain[i], cad::OpenMode::forRead);
        const cad::ObjectGuard<cad::Entity> second(chain[i + 1], cad::OpenMode::forRead);
        if (!first || !second)
            continue;
        cad::Point3d ptStart;
        cad::Point3d ptEnd;
        GetJoinPoints(first.object(), second.object(), ptStart, ptEnd);
        CWiringPipe::PostNewPipe({ptStart.convert2d(), ptEnd.convert2d()}, type, dSurplus);
    }
}

void CSeriesJoinDeviceCmd::GetJoinPoints(const cad::Entity* pFirst, const cad::Entity* pSecond, cad::Point3d& ptStart,
                                         cad::Point3d& ptEnd)
{
    cad::Point3d firstPosition;
    cad::Point3d secondPosition;
    // Both positions come first, because each end is aimed at the other device.
    CWiringDevice::GetPosition(pFirst, firstPosition);
    CWiringDevice::GetPosition(pSecond, secondPosition);
    ptStart = CWiringDevice::GetJoinPoint(pFirst, secondPosition);
    ptEnd = CWiringDevice::GetJoinPoint(pSecond, firstPosition);
}
