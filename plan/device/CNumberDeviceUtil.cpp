// Choosing, filtering and ordering the devices of a numbering run, and the
// two runs.
#include "plan/device/CNumberDeviceUtil.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CEntityAndPoint.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Curve.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"
#include "plan/device/CDeviceNumberOptionDlg.h"
#include "plan/device/CNumberDeviceParam.h"
#include "plan/wiring/CLeftDockControlBar.h"

#include <algorithm>

namespace number_selection {

// Layer of the route curves drawn during a run; GetRouteCurve creates it when needed and makes it
// non-plotting.
constexpr const wchar_t* kRouteLayer = L"设备编号路由曲线";
constexpr int kRouteLayerColor = 1;
constexpr double kInsideTolerance = 1e-7;

// The entity class the selection prompts accept. It narrows by class only: in block mode a block
// reference without device data still passes, and is sorted out later when its record is read.
cad::RxClass* DeviceClass(bool blockMode)
{
    return blockMode ? cad::BlockReference::desc() : OstrelRDDevice::desc();
}

// The point a device is ordered by: a block's insertion point, a device
// entity's position.
cad::Point3d DevicePoint(const cad::ObjectId& id)
{
    // Decides by the entity itself, not by the block mode, so callers need not pass the mode on.
    if (CEntityUtil::IsKindOf(id, OstrelRDDevice::desc()))
        return OstrelRDDevice::GetPosition(id);
    return CBlockUtil::GetInsertPoint(id);
}

// Pairs each id with its point, so that a sort moves both together and reads each point from the
// drawing only once. IdsOf takes the ids out again in the new order.
std::vector<CEntityAndPoint> EntityPoints(const cad::ObjectIdArray& ids)
{
    std::vector<CEntityAndPoint> items;
    items.reserve(ids.size());
    for (const cad::ObjectId& id : ids)
        items.emplace_back(id, DevicePoint(id));
    return items;
}

cad::ObjectIdArray IdsOf(const std::vector<CEntityAndPoint>& items)
{
    cad::ObjectIdArray ids;
    ids.reserve(items.size());
    for (const CEntityAndPoint& item : items)
        ids.push_back(item.m_id);
    return ids;
}

cad::Point3d ExtentsCentre(const cad::ObjectId& id)
{
    cad::Extents3d extents;
    // An entity without usable extents falls back to the point it is ordered by, so a last point
    // is recorded in either case.
    if (!CExtentUtil::GetExtent(id, extents))
        return DevicePoint(id);
    return CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
}

} // namespace number_selection

CNumberDeviceUtil::~CNumberDeviceUtil() = default;

// Chooses the source of the record by the entity's class: the first device of a device entity,
// else the XData. This lets the sample, the filter and the picking share one way of reading in
// both modes.
bool CNumberDeviceUtil::ReadDevice(const cad::ObjectId& id, CDevice& device)
{
    if (CEntityUtil::IsKindOf(id, OstrelRDDevice::desc()))
        return OstrelDeviceCollection::GetFirstDevice(id, device);
    return CDeviceUtil::GetDeviceXDataById(id, device);
}

bool CNumberDeviceUtil::SelectSampleDevice(CDevice& device)
{
    const bool blockMode = CAppConfigUtil::GetUseBlockDevice();
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择样本设备,获得编号前缀:", pEnt, number_selection::DeviceClass(blockMode)))
        return false;
    // The prompt hands over an open entity. Its id is taken before close(), since the pointer must
    // not be used afterwards, and closing it first lets ReadDevice open it anew.
    const cad::ObjectId id = pEnt->objectId();
    pEnt->close();
    return ReadDevice(id, device);
}

// Turns the id into decimal text, so a SubSystemID of 12 gives "12", which is compared with the
// filter string of the run. The text is never empty in the two filtering modes, so an empty filter
// string matches no device there.
std::wstring CNumberDeviceUtil::GetFilterText(CNumberSelectMode mode, const CDevice& device)
{
    if (mode == CNumberSelectMode::sameSubSystem)
        return std::to_wstring(device.SubSystemID);
    if (mode == CNumberSelectMode::sameDeviceType)
        return std::to_wstring(device.DeviceTypeID);
    return std::wstring();
}

void CNumberDeviceUtil::PrintSelectMode(CNumberSelectMode mode)
{
    if (mode == CNumberSelectMode::allDevices)
        cad::printToCommandLine(L"\n选择设备模式:所有设备. 选择的所有设备都会被编号, 不会进行过滤.");
    else if (mode == CNumberSelectMode::sameSubSystem)
        cad::printToCommandLine(
            L"\n选择设备模式:相同子系统. 按选择的第一个设备的子系统进行过滤, 子系统不同的设备不会被编号.");
    else
        cad::printToCommandLine(
            L"\n选择设备模式:单种设备. 按选择的第一个设备的类型进行过滤, 类型不同的设备不会被编号.");
}

std::wstring CNumberDeviceUtil::GetSelectModeName(CNumberSelectMode mode)
{
    switch (mode) {
    case CNumberSelectMode::allDevices: return L"所有实体";
    case CNumberSelectMode::sameSubSystem: return L"相同子系统";
    case CNumberSelectMode::sameDeviceType: return L"相同实体类型";
    default: return std::wstring();
    }
}

std::wstring CNumberDeviceUtil::GetSortModeName(CNumberSortMode mode)
{
    switch (mode) {
    case CNumberSortMode::byCoordinates: return L"按照坐标排序";
    case CNumberSortMode::alongCurve: return L"沿曲线排序";
    case CNumberSortMode::byPicking: return L"点选";
    default: return std::wstring();
    }
}

// A block reference counts as a device only when it carries a device record, as a plan holds many
// other blocks. The class is tested first, so XData is read from block references alone.
bool CNumberDeviceUtil::IsDeviceOfKind(const cad::ObjectId& id, bool blockMode)
{
    if (!blockMode)
        return CEntityUtil::IsKindOf(id, OstrelRDDevice::desc());
    CDevice device;
    return CEntityUtil::IsKindOf(id, cad::BlockReference::desc()) && CDeviceUtil::GetDeviceXDataById(id, device);
}

// Appends the devices whose ordering point lies inside a picked closed polyline. The point alone
// decides: a symbol that crosses the boundary counts by its point, not by its outline. True with
// no device added means that none lay inside; false means that there was no usable boundary.
bool CNumberDeviceUtil::ChooseDevicesInPolyline(cad::ObjectIdArray& ids, bool blockMode)
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择一条闭合多段线(程序自动分析位于多段线内部的所有设备实体):", pEnt,
                                         cad::Polyline::desc()))
        return false;
    const cad::ObjectId boundaryId = pEnt->objectId();
    pEnt->close();
    // Reopened for read by id and held until the method returns, as the inside test needs the
    // polyline for every candidate.
    const cad::ObjectGuard<cad::Polyline> boundary(boundaryId, cad::OpenMode::forRead);
    if (!boundary)
        return false;
    if (boundary->numVerts() < 3) {
        CRefusalUtil::Print(L"\n多段线至少要包含三个顶点.", L"no device was numbered: the boundary has fewer than three vertices");
        return false;
    }
    if (!boundary->isClosed()) {
        CRefusalUtil::Print(L"\n多段线必须是闭合的.", L"no device was numbered: the boundary is not closed");
        return false;
    }
    cad::Extents3d extents;
    boundary->getGeomExtents(extents);
    cad::ObjectIdArray candidates;
    // The rectangle around the boundary is a quick first choice; the exact test below decides.
    // With an L-shaped boundary, a device in the notch is found here and dropped there.
    CSelectUtil::GetEntityInRectangle(extents.minPoint().convert2d(), extents.maxPoint().convert2d(), candidates);
    for (const cad::ObjectId& id : candidates)
        if (IsDeviceOfKind(id, blockMode) &&
            CPolylineUtil::IsIn(boundary.object(), number_selection::DevicePoint(id).convert2d(),
                                number_selection::kInsideTolerance))
            ids.push_back(id);
    return true;
}

bool CNumberDeviceUtil::ChooseDevices(cad::ObjectIdArray& ids, bool blockMode)
{
    int nWay = 0;
    // nWay is the place of the chosen keyword in "R P": 0 for window selection, which is also the
    // default, and 1 for the polyline.
    if (!CGetInputUtil::GetKeyword(L"\n指定选择设备的方式[框选(R)/选择多段线(P)]", L"R P", L"框选(R)", 0, nWay))
        return false;
    // Needed because the polyline way only appends; ids left from the caller would otherwise be
    // numbered too.
    ids.clear();
    if (nWay == 0)
        return CSelectUtil::PromptSelectEnts(L"\n选择要编号的设备实体:", ids, number_selection::DeviceClass(blockMode));
    return ChooseDevicesInPolyline(ids, blockMode);
}

void CNumberDeviceUtil::FilterDevices(cad::ObjectIdArray& ids, CNumberSelectMode mode, const std::wstring& filterString)
{
    if (mode == CNumberSelectMode::allDevices)
        return;
    cad::ObjectIdArray kept;
    for (const cad::ObjectId& id : ids) {
        CDevice device;
        // A device whose record cannot be read is dropped like one that does not match, and counts
        // in the message below. Those kept stay in their order, which matters when no sort
        // follows.
        if (ReadDevice(id, device) && cad::equalsNoCase(GetFilterText(mode, device), filterString))
            kept.push_back(id);
    }
    if (kept.size() < ids.size())
        cad::print(L"\n由于启用了设备过滤选择模式, %d个设备被过滤掉.", static_cast<int>(ids.size() - kept.size()));
    ids = std::move(kept);
}

void CNumberDeviceUtil::SortByCoordinate(cad::ObjectIdArray& ids, bool bHorPrior, bool bRevHor, bool bRevVer)
{
    std::vector<CEntityAndPoint> items = number_selection::EntityPoints(ids);
    // The sort is handed the opposite of each reversal flag, so both go in as true when nothing is
    // reversed.
    CBlockUtil::Sort(items, bHorPrior, !bRevHor, !bRevVer);
    ids = number_selection::IdsOf(items);
}

// An existing curve is returned as it is and stays on its own layer; only a newly drawn polyline
// is moved to the route layer. The drawn polyline stays in the drawing after the run.
cad::ObjectId CNumberDeviceUtil::GetRouteCurve()
{
    int nWay = 0;
    if (!CGetInputUtil::GetKeyword(L"\n指定获得排序曲线的方式[选择已有线(S)|绘制多段线(D)]", L"S D", L"选择已有线(S)", 0,
                                   nWay))
        return cad::ObjectId();
    if (nWay == 0) {
        cad::Entity* pEnt = nullptr;
        if (!CSelectUtil::PromptSelectEntity(L"\n选择一条曲线以确定编号顺序:", pEnt, cad::Curve::desc()))
            return cad::ObjectId();
        const cad::ObjectId id = pEnt->objectId();
        pEnt->close();
        return id;
    }
    // The layer must exist before SetLayer below can put the polyline on it. Plotting is switched
    // off on each call, so a layer that already existed is covered too.
    CLayerUtil::CreateIfNotExist(number_selection::kRouteLayer, number_selection::kRouteLayerColor,
                                 cad::workingDatabase());
    CLayerUtil::SetIsPlottable(number_selection::kRouteLayer, false);
    const cad::ObjectId id = CPolylineUtil::AddPolylineByUserInput();
    if (!id.isNull())
        CEntityUtil::SetLayer(id, number_selection::kRouteLayer);
    return id;
}

// Reorders the ids along the curve the user gives. On false the ids are unchanged and the caller
// ends the run before any device is numbered.
bool CNumberDeviceUtil::SortAlongCurve(cad::ObjectIdArray& ids)
{
    const cad::ObjectId curveId = GetRouteCurve();
    if (curveId.isNull()) {
        CRefusalUtil::Print(L"\n未指定有效的曲线.", L"no device was numbered: no curve to sort them along");
        return false;
    }
    const cad::ObjectGuard<cad::Curve> curve(curveId, cad::OpenMode::forRead);
    if (!curve)
        return true;
    std::vector<CEntityAndPoint> items = number_selection::EntityPoints(ids);
    CBlockUtil::Sort(curve.object(), items);
    ids = number_selection::IdsOf(items);
    return true;
}

// Checks the loop once per run. NumberOneDevice gets the resulting text for each device, so a
// parent that lacks the loop is reported once and the devices are still numbered, without joining
// a loop. A text that names no loop skips the check and is passed on as it is.
std::wstring CNumberDeviceUtil::GetRunLoopText(const CNumberDeviceParam& param)
{
    std::wstring loop;
    if (ParseLoopText(param.loopName, loop) && !CheckLoopParent(param.parentDeviceIdentity, loop))
        return CNumberDeviceParam::kNoLoop;
    return param.loopName;
}

// Called after devices were handled, so that the settings file holds the state of the run and the
// docked panel shows the new relations.
void CNumberDeviceUtil::ReportAndSave(const CNumberDeviceParam& param)
{
    param.Save();
    CLeftDockControlBar::RefreshShownSystemRelation();
}

void CNumberDeviceUtil::Number(CNumberDeviceParam& param, bool blockMode)
{
    if (param.sortMode == CNumberSortMode::byPicking)
        NumberByPicking(param, blockMode);
    else
        NumberBySelection(param, blockMode);
}

// Chooses, filters, sorts and then numbers, in that order: filtering first keeps dropped devices
// from taking up numbers. Cancelling the choice or giving no curve ends the run with nothing
// numbered or saved.
void CNumberDeviceUtil::NumberBySelection(CNumberDeviceParam& param, bool blockMode)
{
    cad::ObjectIdArray ids;
    if (!ChooseDevices(ids, blockMode))
        return;
    FilterDevices(ids, param.selectDeviceMode, param.filterString);
    if (param.sortMode == CNumberSortMode::byCoordinates)
        SortByCoordinate(ids, param.bHorPrior, param.bRevHor, param.bRevVer);
    else if (param.sortMode == CNumberSortMode::alongCurve && !SortAlongCurve(ids))
        return;
    // Done only after the devices are chosen and sorted, so a cancelled run says nothing about the
    // loop.
    const std::wstring loopText = GetRunLoopText(param);
    int nNumbered = 0;
    // The number follows the place in the list: from a start of 5 the third device (k = 2) gets 7.
    // A device that fails still uses up its number, so the later ones keep theirs and the series
    // has a gap.
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (NumberOneDevice(ids[k], param.prefix, param.digitLength, param.jointString,
                            param.startNumber + static_cast<int>(k), param.xOffset, param.yOffset, param.height,
                            param.layer, param.widthFactor, param.textStyleId, loopText, param.parentDeviceIdentity))
            ++nNumbered;
    const int nChosen = static_cast<int>(ids.size());
    // With no device chosen the text stays empty; the sum would otherwise give startNumber - 1, a
    // number before the series.
    const std::wstring last =
        nChosen == 0 ? std::wstring()
                     : CDeviceNumber(param.prefix, param.startNumber + nChosen - 1, param.digitLength,
                                     param.jointString)
                           .ToString();
    cad::print(L"\n选择了%d个实体(%d个不是设备的实体), 成功对%d个设备进行编号.", nChosen, nChosen - nNumbered,
               nNumbered);
    cad::print(L"\n最后一个设备的编号是:%s.", last.c_str());
    ReportAndSave(param);
}

// Numbers each picked device at once, with the counter kept under its name in param.options. Those
// counters carry on from earlier picks and from loaded settings; param's own prefix, suffix and
// start number only serve to make the first counter when there is none. The filter is applied to
// each pick, and a device that does not pass is reported and the prompt comes back.
void CNumberDeviceUtil::NumberByPicking(CNumberDeviceParam& param, bool blockMode)
{
    const std::wstring loopText = GetRunLoopText(param);
    for (;;) {
        cad::Entity* pEnt = nullptr;
        cad::Point3d pickPoint;
        bool bEscaped = false;
        if (!CSelectUtil::PromptSelectEntity2(L"\n拾取前端设备进行编号:", pEnt, number_selection::DeviceClass(blockMode),
                                              pickPoint, bEscaped, false))
            return;
        const cad::ObjectId id = pEnt->objectId();
        pEnt->close();
        CDevice device;
        // An entity without a readable record is passed over, and the user can pick again.
        if (!ReadDevice(id, device))
            continue;
        if (param.selectDeviceMode != CNumberSelectMode::allDevices &&
            !cad::equalsNoCase(GetFilterText(param.selectDeviceMode, device), param.filterString)) {
            cad::printToCommandLine(param.selectDeviceMode == CNumberSelectMode::sameSubSystem
                                        ? L"\n当前选择设备的子系统与目标子系统不相同, 不进行编号."
                                        : L"\n当前选择设备的类型与目标设备类型不相同, 不进行编号.");
            continue;
        }
        int nOption = 0;
        if (param.options.empty()) {
            // The first counter comes from the run's settings without asking, and nOption is
            // already 0, its index.
            param.options.emplace_back(device.Name, param.prefix, param.jointString, param.startNumber);
        } else if ((nOption = param.FindOption(device.Name)) < 0) {
            // A name met for the first time starts from a copy of the first counter, including its
            // current number, and the user adjusts it. Being a copy, it leaves the first counter
            // alone. Cancelling the dialog ends the whole run and adds no counter.
            CDeviceNumberOption option = param.options.front();
            option.deviceName = device.Name;
            if (!CDeviceNumberOptionDlg::Edit(option))
                return;
            param.options.push_back(option);
            nOption = static_cast<int>(param.options.size()) - 1;
        }
        // Taken only after the push_back above, which may move the elements and leave an earlier
        // reference dangling. It is a reference so that the increment below reaches the stored
        // counter.
        CDeviceNumberOption& option = param.options[nOption];
        // On failure the counter is not advanced, so the next device of that name gets the same
        // number and no gap arises, unlike in a run over a selection.
        if (!NumberOneDevice(id, option.prefix, param.digitLength, option.suffix, option.currentNumber, param.xOffset,
                             param.yOffset, param.height, param.layer, param.widthFactor, param.textStyleId, loopText,
                             param.parentDeviceIdentity))
            continue;
        // Advanced before saving, so the file holds the next free number: after a device got 5, 6
        // is stored and a later run goes on from there.
        ++option.currentNumber;
        if (param.recordLastPoint)
            param.lastPoint = number_selection::ExtentsCentre(id);
        // Saved after every device, as the loop ends by a cancelled prompt; the counters and the
        // last point are then already stored.
        ReportAndSave(param);
    }
}
