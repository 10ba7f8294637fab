/*
 * Draws pipes from devices to trays or curves in one run over two selections. JoinDevices reduces
 * the targets to outlines, collects the pipes that already touch them and indexes both sets: the
 * targets serve the nearest point search, the touching pipes the test for devices already joined.
 * Each device that opens is then reported as joined, reported as out of reach, or given a new
 * pipe. The existing pipes must be collected before the first new one is posted.
 */
#include "plan/wiring/CJoinDeviceToBridgeAndCurveCmd.h"

#include "plan/wiring/CJoinOutline.h"
#include "plan/wiring/CJoinOutlineIndex.h"
#include "plan/wiring/CWiringDevice.h"
#include "plan/wiring/CWiringPipe.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/tray/OstrelBridge.h"

#include "host/database/Curve.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntityPicker.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

// Entities that do not open are left out, so the result can be shorter than ids and a place in it
// need not match the same place in ids.
std::vector<CJoinOutline> OutlinesOf(const cad::ObjectIdArray& ids)
{
    std::vector<CJoinOutline> outlines;
    outlines.reserve(ids.size());
    for (const cad::ObjectId& id : ids) {
        const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            outlines.emplace_back(entity.object());
    }
    return outlines;
}

void JoinOneDevice(const cad::Entity& device, const CJoinOutlineIndex& targets, const CJoinOutlineIndex& touchingPipes,
                   const CPipe& type, double dSurplus)
{
    cad::Point3d position;
    CWiringDevice::GetPosition(&device, position);
    // Tested first, so a joined device gets its message without a search for a target.
    if (CJoinDeviceToBridgeAndCurveCmd::IsDeviceJoined(touchingPipes, device)) {
        cad::printToCommandLine(cad::format(L"\n(X:%.2lf, Y:%.2lf)位置的设备已经连接过了!", position.x, position.y));
        return;
    }
    cad::Point3d target;
    if (!CJoinDeviceToBridgeAndCurveCmd::GetNearestPoint(targets, position, target)) {
        CRefusalUtil::Print(
            cad::format(L"\n(X:%.2lf, Y:%.2lf)位置的设备找不到线槽或曲线上的最近点,未连接.", position.x, position.y),
            cad::format(L"the device at (%.2f, %.2f) was not joined: no tray or curve is near", position.x, position.y));
        return;
    }
    // The search measures from the device's position, but the pipe starts at the join point, which
    // depends on the target and so can be found only now.
    const cad::Point3d start = CWiringDevice::GetJoinPoint(&device, target);
    CWiringPipe::PostNewPipe({start.convert2d(), target.convert2d()}, type, dSurplus);
}

} // namespace

CJoinDeviceToBridgeAndCurveCmd::CJoinDeviceToBridgeAndCurveCmd() = default;

CJoinDeviceToBridgeAndCurveCmd::~CJoinDeviceToBridgeAndCurveCmd() = default;

void CJoinDeviceToBridgeAndCurveCmd::Execute()
{
    cad::ObjectIdArray deviceIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n请框选设备:", deviceIds, CWiringDevice::DeviceClass()))
        return;
    cad::ObjectIdArray targetIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择线槽或曲线:", targetIds,
                                       std::vector<cad::RxClass*>{OstrelBridge::desc(), cad::Curve::desc()}))
        return;
    JoinDevices(deviceIds, targetIds);
}

void CJoinDeviceToBridgeAndCurveCmd::JoinDevices(const cad::ObjectIdArray& deviceIds,
                                                 const cad::ObjectIdArray& targetIds)
{
    CPipe type;
    double dSurplus = 0.0;
    // Read once, so all pipes of the run share one type and one surplus.
    CWiringPipe::ReadCurrent(type, dSurplus);
    const std::wstring strLayer = L"防护导线-" + type.Name;
    // An existing layer is left alone and keeps whatever colour it has; only a new one takes the
    // type's colour.
    if (!CLayerUtil::Exist(strLayer, cad::workingDatabase()))
        CLayerUtil::Add(strLayer, type.ColorIndex, cad::workingDatabase());

    const std::vector<CJoinOutline> targets = OutlinesOf(targetIds);
    // Taken before any new pipe: this run's pipes do not count as joins.
    const std::vector<CJoinOutline> touchingPipes = CollectTouchingPipes(targets, GetPipeIdsNear(targets));
    const CJoinOutlineIndex targetIndex(targets);
    const CJoinOutlineIndex touchingIndex(touchingPipes);
    for (const cad::ObjectId& id : deviceIds) {
        const cad::ObjectGuard<cad::Entity> device(id, cad::OpenMode::forRead);
        if (device)
            JoinOneDevice(*device.object(), targetIndex, touchingIndex, type, dSurplus);
    }
}

cad::ObjectIdArray CJoinDeviceToBridgeAndCurveCmd::GetAllPipeIds()
{
    cad::ObjectIdArray pipeIds;
    CSelectUtil::Select(OstrelCablePath::desc(), pipeIds);
    return pipeIds;
}

// Builds one box around all valid targets and asks the picker for what lies in it. With targets
// spanning X 0 to 10 and X 100 to 110 the box runs from 0 to 110, so pipes in the gap come back
// too; CollectTouchingPipes sifts them out.
cad::ObjectIdArray CJoinDeviceToBridgeAndCurveCmd::GetPipeIdsNear(const std::vector<CJoinOutline>& targets)
{
    cad::Document* doc = cad::DocumentManager::instance().curDocument();
    cad::Database* db = cad::workingDatabase();
    // The picker knows the current space of the document shown.
    if (!doc || !db || doc->database() != db || db->currentSpaceId() != db->modelSpaceId())
        return GetAllPipeIds();
    cad::Extents3d around;
    for (const CJoinOutline& target : targets)
        if (target.IsValid())
            around.addExt(target.Extents());
    cad::ObjectIdArray pipeIds;
    // Without a valid target there is nothing to touch, so the answer is no pipes and not all of
    // them.
    if (around.isEmpty())
        return pipeIds;
    const cad::Vector3d tolerance(CJoinOutline::kOverlapTol, CJoinOutline::kOverlapTol, 0);
    // Widened in X and Y only, since the search is made in plan; a pipe just outside the bare box
    // but within the tolerance is still found.
    around.set(around.minPoint() - tolerance, around.maxPoint() + tolerance);
    for (const cad::ObjectId& id : cad::EntityPicker(*doc).nearInPlan(around))
        if (id.objectClass() && id.objectClass()->isDerivedFrom(OstrelCablePath::desc()))
            pipeIds.push_back(id);
    return pipeIds;
}

std::vector<CJoinOutline> CJoinDeviceToBridgeAndCurveCmd::CollectTouchingPipes(const std::vector<CJoinOutline>& targets,
                                                                               const cad::ObjectIdArray& pipeIds)
{
    std::vector<CJoinOutline> pipes = OutlinesOf(pipeIds);
    const CJoinOutlineIndex index(pipes);
    // A pipe taken by one target is not collected again for a later one.
    std::vector<char> taken(pipes.size(), 0);
    std::vector<CJoinOutline> touching;
    // The places for one target are complete before its outlines are moved out. Later targets do
    // not test a moved outline, because its place is marked as taken and GetPipesTouching checks
    // the mark first.
    for (const CJoinOutline& target : targets)
        for (const int place : GetPipesTouching(target, index, taken))
            touching.push_back(std::move(pipes[static_cast<std::size_t>(place)]));
    return touching;
}

std::vector<int> CJoinDeviceToBridgeAndCurveCmd::GetPipesTouching(const CJoinOutline& target,
                                                                  const CJoinOutlineIndex& pipes,
                                                                  std::vector<char>& taken)
{
    std::vector<int> touching;
    // The index compares extents only, so each candidate still needs the test on its real shape.
    for (const int place : pipes.Overlapping(target.Extents())) {
        // A reference, so the mark lands in the caller's vector and holds for the targets that
        // follow. This needs elements of type char, as std::vector<bool> has none to refer to.
        char& pipeTaken = taken[static_cast<std::size_t>(place)];
        if (!pipeTaken && PipeIntersects(pipes.Outlines()[static_cast<std::size_t>(place)], target)) {
            pipeTaken = 1;
            touching.push_back(place);
        }
    }
    return touching;
}

bool CJoinDeviceToBridgeAndCurveCmd::PipeIntersects(const CJoinOutline& pipe, const CJoinOutline& target)
{
    return pipe.Meets(target);
}

bool CJoinDeviceToBridgeAndCurveCmd::PipeIntersects(const CJoinOutline& pipe, const cad::Entity& device,
                                                    const cad::Extents3d& extents)
{
    return pipe.Meets(device, extents);
}

bool CJoinDeviceToBridgeAndCurveCmd::GetNearestPoint(const CJoinOutlineIndex& targets, const cad::Point3d& position,
                                                     cad::Point3d& nearest)
{
    return targets.GetNearestPoint(position, nearest);
}

bool CJoinDeviceToBridgeAndCurveCmd::IsDeviceJoined(const CJoinOutlineIndex& touchingPipes, const cad::Entity& device)
{
    cad::Extents3d extents;
    // A device without extents cannot be tested and counts as not joined, so JoinOneDevice goes on
    // to look for a target.
    if (device.getGeomExtents(extents) != cad::Status::ok)
        return false;
    const std::vector<int> near = touchingPipes.Overlapping(extents);
    // One meeting pipe is enough, and the test stops at the first. The extents are passed along so
    // that they are not computed again for each pipe.
    return std::any_of(near.begin(), near.end(), [&](int place) {
        return PipeIntersects(touchingPipes.Outlines()[static_cast<std::size_t>(place)], device, extents);
    });
}
