/*
 * Takes material quantities off a region of a drawing, one kind of object after another. A run
 * object carries the region, the scale, the entity ids by kind and the result list; a pass walks
 * the ids of its kind, tests a point or curve of the entity against the region, builds an item and
 * hands it to the run. The device pass also fills a set of handles by which the link-cable pass
 * picks its links, so it has to come first. The conduit and label passes share one mode, which
 * decides whether a labelled conduit is counted from its entity or from its label.
 */
#include "main/tables/CMaterialTableUtil.h"

#include "main/shell/CStatSequenceUtil.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CQuantityRegion.h"
#include "main/tables/CTakeOffRun.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CLabelCableInfoUtil.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CWcDimensionXDataUtil.h"
#include "appcommon/CWiringSpatialIndex.h"
#include "appcommon/projectdb/CCable.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CMathUtil.h"
#include "entities/device/CLeadSymbolParam.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelTee.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Refusals.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>

namespace {

constexpr double kFittingCentreTolerance = 1e-4;
// In drawing units, since it is measured around a conduit end's plan coordinates before any scale
// is applied.
constexpr double kPipeEndSearchDistance = 1.0;
// A route length below this is taken as no route at all, which avoids comparing a computed length
// with exactly zero.
constexpr double kMissingCableLength = 0.001;
constexpr double kMetresPerMillimetre = 0.001;

// Turns a length measured in the drawing into metres: 25 units at an information scale of 100 give
// 25 x 100 x 0.001 = 2.5.
double PlanMetres(double dLength, double dInfoScale)
{
    return dLength * dInfoScale * kMetresPerMillimetre;
}

// For materials that have no pipe count: the formula gets 0 in that place. Conduits call the
// evaluator directly with their own count.
double FormulaOfQuantity(const std::wstring& strFormula, double dQuantity)
{
    return CLabelCableInfoUtil::EvaluateFormula(strFormula, dQuantity, 0);
}

// Runs fn on every entity of the run's kind that opens for read as T.
template <class T, class Fn> void ForEachTakeOffEntity(const CTakeOffRun& run, CTakeOffRun::Kind kind, Fn&& fn)
{
    for (const cad::ObjectId& id : run.Ids(kind)) {
        // The guard lives for one turn of the loop, so the pointer given to fn is good only during
        // that call; a callback has to copy what it wants to keep. An id that does not open as T
        // is passed over silently.
        cad::ObjectGuard<T> entity(id, cad::OpenMode::forRead);
        if (entity)
            fn(id, entity.object());
    }
}

// Packs block name, layer and colour index into the one text that is stored as the item's legend.
std::wstring DeviceLegend(const std::wstring& strBlockName, const std::wstring& strLayer, int nColorIndex)
{
    return cad::format(L"^B{BlockName=%s;LayerName=%s;ColorIndex=%d}", strBlockName.c_str(), strLayer.c_str(),
                       nColorIndex);
}

// Adds the device's item; a device without an engineering name is reported
// with the message's own wording and the holder's handle.
void AddTakeOffDevice(CTakeOffRun& run, CDevice device, const std::wstring& strLegend,
                      const std::wstring& strHolderHandle, const wchar_t* szRefusedFormat)
{
    CMaterialItem item;
    if (!CMaterialTableUtil::GetDeviceItem(device, item)) {
        cad::print(szRefusedFormat, device.Name.c_str(), strHolderHandle.c_str());
        return;
    }
    // Set after the conversion, so the caller's legend is the one that stays, even when it is
    // empty.
    item.m_strLegend = strLegend;
    run.Add(item);
}

// The devices held in the holders of a class whose extents' middle point
// lies in the region, each after the holder has marked it.
template <class T, class Mark>
void StatHeldDevices(CTakeOffRun& run, CTakeOffRun::Kind kind, const wchar_t* szRefusedFormat, Mark&& mark)
{
    // The point test comes before the devices are fetched, so a holder outside the region yields
    // neither items nor messages about unnamed devices. A holder is in or out as a whole, with
    // everything it holds.
    ForEachTakeOffEntity<T>(run, kind, [&](const cad::ObjectId& id, const T* pHolder) {
        if (!run.Region().ContainsPoint(CEntityUtil::GetCenterPoint(pHolder)))
            return;
        std::vector<CDevice> devices;
        pHolder->GetDevices(devices);
        const std::wstring strHandle = CEntityUtil::GetHandleString(id);
        // The devices are the list's own copies, so mark may change them without touching the
        // holder, which is open for read only.
        for (CDevice& device : devices) {
            mark(pHolder, device);
            AddTakeOffDevice(run, device, std::wstring(), strHandle, szRefusedFormat);
        }
    });
}

constexpr double kVerticalPointTolerance = 1e-5;

constexpr const wchar_t* kRefusedDeviceFormat = L"\n设备\"%s\"(实体句柄:%s)的工程名称为空, 不能添加到工程数量表.";

void StatBlockDevices(CTakeOffRun& run, std::set<std::wstring>& deviceHandles)
{
    ForEachTakeOffEntity<cad::BlockReference>(run, CTakeOffRun::Kind::blockReference, [&](const cad::ObjectId& id,
                                                                                     const cad::BlockReference* pRef) {
        CDevice device;
        // Block references without device data are ordinary blocks and are left out here. The
        // insertion point decides about the region, not the middle of the extents as for cabinets
        // and rooms.
        if (!CDeviceUtil::GetDeviceXData(pRef, device) || !run.Region().ContainsPoint(pRef->position()))
            return;
        const std::wstring strHandle = CEntityUtil::GetHandleString(id);
        // Recorded before the engineering name is checked: a device refused for an empty name adds
        // no item, yet the cables of its links are still counted.
        deviceHandles.insert(strHandle);
        AddTakeOffDevice(run, device,
                         DeviceLegend(CBlockUtil::GetBlkDefName(pRef), pRef->layer(), pRef->colorIndex()), strHandle,
                         kRefusedDeviceFormat);
    });
}

void StatEntityDevices(CTakeOffRun& run, std::set<std::wstring>& deviceHandles)
{
    ForEachTakeOffEntity<OstrelRDDevice>(run, CTakeOffRun::Kind::device, [&](const cad::ObjectId& id,
                                                                             const OstrelRDDevice* pDevice) {
        if (!run.Region().ContainsPoint(pDevice->GetPosition()))
            return;
        const std::wstring strHandle = CEntityUtil::GetHandleString(id);
        // One handle stands for all devices of the entity, and it is recorded even when the entity
        // holds none or their names are empty, so that its links still count.
        deviceHandles.insert(strHandle);
        std::vector<CDevice> devices;
        pDevice->GetDevices(devices);
        const std::wstring strLegend = DeviceLegend(CBlockUtil::GetBlkDefName(pDevice->GetBlkDefId()),
                                                    pDevice->layer(), pDevice->colorIndex());
        // Only the first device carries the legend, as the entity is drawn as one block; with
        // three devices the second and third are added with an empty legend.
        for (std::size_t i = 0; i < devices.size(); ++i)
            AddTakeOffDevice(run, devices[i], i == 0 ? strLegend : std::wstring(), strHandle,
                             kRefusedDeviceFormat);
    });
}

// Gives a fitting in one of two ways: as one piece named after its shape, or as a length of tray
// in metres. What is neither elbow nor tee is treated as a four-way piece.
CMaterialItem FittingItem(const OstrelLink* pFitting, bool bStatLinkBySet, double dInfoScale)
{
    const bool bElbow = pFitting->isKindOf(OstrelElbow::desc());
    const bool bTee = pFitting->isKindOf(OstrelTee::desc());
    CMaterialItem item;
    item.m_strSpec = pFitting->GetSpec();
    if (bStatLinkBySet) {
        const wchar_t* szFormat = bElbow ? L"%s转弯通" : (bTee ? L"%s三通转接头" : L"%s四通转接头");
        item.m_strName = cad::format(szFormat, L"安装金属线槽");
        item.m_strKind = L"连通件";
        item.m_dQuantity = 1.0;
        item.m_strUnit = L"个";
        return item;
    }
    // A tee adds its two separate lengths, while elbows and four-way pieces count one length
    // twice. At an information scale of 1, a tee with 300 and 200 gives 0.5 m and an elbow with
    // 300 gives 0.6 m.
    const double dLength = bTee ? pFitting->GetLength() + pFitting->GetLength1() : 2 * pFitting->GetLength();
    // The specification becomes part of the name with a proper multiplication sign, so 100*50
    // reads 100×50 there, while the specification field keeps its original spelling.
    item.m_strName = L"敷设金属线槽" + CStringUtil::Replace(pFitting->GetSpec(), L"*", L"×");
    item.m_strKind = L"线槽";
    item.m_dQuantity = PlanMetres(dLength, dInfoScale);
    item.m_strUnit = L"米";
    // The remark gives width plus thickness as a whole number: 100 and 50 give 宽+高≤150.
    item.m_strRemark = cad::format(L"宽+高≤%.0f", pFitting->GetWidth() + pFitting->GetThickness());
    return item;
}

cad::Extents3d PlanBoxOf(const cad::Entity* pEnt)
{
    cad::Extents3d box;
    // An entity without extents gets an explicitly empty box, so the region test never sees a
    // half-filled one.
    if (pEnt->getGeomExtents(box) != cad::Status::ok)
        box.setEmpty();
    return box;
}

// The rise or fall to the nearest tray end, other conduit end or device at
// one end of the conduit, in metres; 0 when nothing is there.
double PipeEndDrop(const OstrelCablePath* pPipe, const cad::Point3d& ptEnd, const CWiringSpatialIndex& wiring,
                   double dInfoScale)
{
    cad::ObjectIdArray candidates;
    // The index is asked for candidates in plan only; height plays no part until the elevation is
    // looked up among them.
    for (const CWiringSpatialIndex::Candidate& c : wiring.Near(cad::Point2d(ptEnd.x, ptEnd.y), kPipeEndSearchDistance))
        candidates.push_back(c.id);
    double dElevation = 0.0;
    if (!CLabelCableInfoUtil::GetElevationAtPoint(candidates, cad::Point2d(ptEnd.x, ptEnd.y),
                                                  static_cast<int>(dInfoScale), pPipe->objectId(), dElevation))
        return 0.0;
    // The conduit's elevation is scaled to metres before the subtraction because the elevation
    // found is already in metres. The absolute value makes a rise and a fall add to the length
    // alike: 3.0 against 0.3 and 0.3 against 3.0 both give 2.7.
    return std::fabs(PlanMetres(pPipe->GetElevation(), dInfoScale) - dElevation);
}

// The label's conduit when the label names one that is there.
bool LabelsACablePath(const OstrelWcDimension* pLabel)
{
    cad::Handle handle;
    if (!CXDataUtil::GetEntityHandle(pLabel, CWcDimensionXDataUtil::GetAppName().c_str(), handle))
        return false;
    const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(handle, cad::workingDatabase());
    // Opening as a conduit is the test itself: a handle that leads to nothing, or to an entity of
    // another class, leaves the guard empty, and the label is then counted like one that names no
    // conduit.
    cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
    return static_cast<bool>(pipe);
}

// The label items in material-sequence order: for each kind of the
// sequence its items by text, then the rest as they came.
std::vector<CDimensionItem> OrderLabelItems(std::vector<CDimensionItem> items)
{
    // The merge flag and the sub-system sequence are fetched only because the call returns all
    // three; the order below depends on the materials alone.
    bool bMerge = true;
    std::vector<std::wstring> subSystems, materials;
    CStatSequenceUtil::GetSequence(bMerge, subSystems, materials);
    std::vector<CDimensionItem> ordered;
    // Marks what has been placed, so a kind listed twice in the sequence does not add its items
    // twice, and the last loop can find the rest. With the sequence A, B the items B2, C1, A1, B1
    // come out as A1, B1, B2, C1.
    std::vector<bool> used(items.size(), false);
    for (const std::wstring& kind : materials) {
        std::vector<std::size_t> ofKind;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!used[i] && items[i].m_strKind == kind)
                ofKind.push_back(i);
        // Stable, so items of equal text keep the order in which their labels were visited.
        std::stable_sort(ofKind.begin(), ofKind.end(),
                         [&](std::size_t a, std::size_t b) { return items[a].m_strText < items[b].m_strText; });
        for (std::size_t i : ofKind) {
            used[i] = true;
            ordered.push_back(items[i]);
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!used[i])
            ordered.push_back(items[i]);
    return ordered;
}

// Passes the text through a handle and back, so that different spellings of one handle compare
// equal. The set of counted devices is searched by text, and a stored identity may be written
// differently from the handle text of the entity.
std::wstring CanonicalHandleText(const std::wstring& strHandle)
{
    return cad::Handle(strHandle).toString();
}

// The device of the identity as the drawing holds it; else the stand-in
// made a record of the identity alone, whose stored route still counts.
const CDevice& LinkedDevice(const CStationModel& model, const CDeviceIdentity& identity, CDevice& standIn)
{
    if (const CDevice* pDevice = model.FindDevice(identity))
        return *pDevice;
    standIn = CDevice();
    standIn.identity = identity;
    return standIn;
}

// The link as the route report names it: parent number-child number.
std::wstring LinkName(const CStationModel& model, const CDeviceLink& link)
{
    CDevice parentStandIn, childStandIn;
    return LinkedDevice(model, link.parentDeviceIdentity, parentStandIn).GetNumber() + L"-" +
           LinkedDevice(model, link.childDeviceIdentity, childStandIn).GetNumber();
}

// A table that leaves out the cables of some links looks whole: it says
// how many and which, and fails a run nobody watches.
void ReportLackingCables(const std::vector<std::wstring>& links, const wchar_t* szWhy, const wchar_t* szReason)
{
    // Nothing lacking means no message and no refusal, so callers may pass their list without
    // checking it.
    if (links.empty())
        return;
    const std::wstring strLinks = CStringUtil::Join(links, L", ");
    const int nLinks = static_cast<int>(links.size());
    // The same count and link names go out twice: to the command line with szWhy for the user, and
    // as a refusal with szReason for the run.
    cad::print(L"\n工程数量表中缺少%d个连接的线缆(%s): %s", nLinks, strLinks.c_str(), szWhy);
    cad::Refusals::report(cad::format(L"工程数量表缺少%d个连接的线缆 (%s): %s", nLinks, strLinks.c_str(), szReason));
}

} // namespace

void CMaterialTableUtil::StatDevices(CTakeOffRun& run, std::set<std::wstring>& deviceHandles)
{
    // Drawings hold devices either as plain blocks or as device entities, and the setting picks
    // one pass. The handle set therefore comes from a single kind, never from a mixture.
    if (CAppConfigUtil::GetUseBlockDevice())
        StatBlockDevices(run, deviceHandles);
    else
        StatEntityDevices(run, deviceHandles);
}

void CMaterialTableUtil::StatTrays(CTakeOffRun& run, bool bStatLinkBySet)
{
    const CQuantityRegion& region = run.Region();
    const double dInfoScale = run.InfoScale();
    for (const cad::ObjectId& id : run.Ids(CTakeOffRun::Kind::trayOrFitting)) {
        // The class is read from the id, without opening the entity, to decide which type to open
        // it as. An id with no class matches neither branch and is skipped.
        const cad::RxClass* pClass = id.objectClass();
        if (pClass && pClass->isDerivedFrom(OstrelBridge::desc())) {
            cad::ObjectGuard<OstrelBridge> tray(id, cad::OpenMode::forRead);
            if (!tray)
                continue;
            // A tray is judged by its centre line, built here from its two ends, so its drawn
            // width has no influence on whether it lies in the region.
            const cad::Line centre(tray->GetStartPoint(), tray->GetEndPoint());
            if (!region.HoldsCurve(&centre, tray->GetStartPoint(), PlanBoxOf(&centre)))
                continue;
            CMaterialItem item;
            item.m_strName = tray->GetMaterialName();
            item.m_strSpec = tray->GetSpec();
            item.m_strUnit = tray->GetUnit();
            item.m_strRemark = tray->GetRemark();
            item.m_strKind = L"线槽";
            // The formula works on metres, so the length is scaled first; what it returns is the
            // quantity in the tray's own unit.
            item.m_dQuantity = FormulaOfQuantity(tray->GetFormula(), PlanMetres(tray->GetLength(), dInfoScale));
            run.Add(item);
        } else if (pClass && pClass->isDerivedFrom(OstrelLink::desc())) {
            cad::ObjectGuard<OstrelLink> fitting(id, cad::OpenMode::forRead);
            // A fitting counts whole or not at all, by its centre point; the small tolerance is
            // for centres that fall on the region's boundary.
            if (fitting && region.ContainsPoint(fitting->GetCenterPoint(), kFittingCentreTolerance))
                run.Add(FittingItem(fitting.object(), bStatLinkBySet, dInfoScale));
        }
    }
}

void CMaterialTableUtil::StatCablePaths(CTakeOffRun& run, CMaterialTableXData::CablePathMode mode)
{
    // In this mode the label pass supplies the conduits, including those whose label names an
    // existing conduit entity; counting the entities as well would double them.
    if (mode == CMaterialTableXData::CablePathMode::smartLabels)
        return;
    const double dInfoScale = run.InfoScale();
    ForEachTakeOffEntity<OstrelCablePath>(run, CTakeOffRun::Kind::cablePath, [&](const cad::ObjectId& id,
                                                                                 const OstrelCablePath* pPipe) {
        // The polyline is made for this call and owned here, so the smart pointer frees it on each
        // of the early returns.
        const std::unique_ptr<cad::Polyline> pCurve(pPipe->GetPolyline());
        if (!pCurve || !run.Region().HoldsCurve(pCurve.get(), pPipe->GetStartPoint(), PlanBoxOf(pCurve.get())))
            return;
        // Checked after the region test, so the user hears only of unnamed conduits that would
        // have been counted.
        if (pPipe->GetMaterialName().empty()) {
            cad::print(L"\n防护导线(实体句柄:%s)的工程名称为空, 未能生成任何材料信息.",
                       CEntityUtil::GetHandleString(id).c_str());
            return;
        }
        // Plan length plus the vertical run at either end, all in metres: 10 m in plan with drops
        // of 2.7 and 0.3 gives 13. An end with nothing near it adds 0.
        const double dMeasured = PlanMetres(pPipe->GetLength(), dInfoScale) +
                                 PipeEndDrop(pPipe, pPipe->GetStartPoint(), run.Wiring(), dInfoScale) +
                                 PipeEndDrop(pPipe, pPipe->GetEndPoint(), run.Wiring(), dInfoScale);
        const double dValue =
            CLabelCableInfoUtil::EvaluateFormula(pPipe->GetFormula(), dMeasured, pPipe->GetPipeCount());
        CMaterialItem item;
        item.m_strName = pPipe->GetMaterialName();
        item.m_strSpec = pPipe->GetSpec();
        item.m_strUnit = pPipe->GetUnit();
        item.m_strRemark = pPipe->GetRemark();
        item.m_strKind = L"防护材料";
        // Rounded up for each conduit before it is added, not on the sum: two conduits of 2.4 each
        // contribute 3, together 6, where rounding the sum would give 5.
        item.m_dQuantity = CMathUtil::RoundUpToInteger(dValue, 1e-4);
        run.Add(item);
    });
}

void CMaterialTableUtil::StatLinkCables(CTakeOffRun& run, const std::set<std::wstring>& deviceHandles)
{
    const CStationModel& model = run.Model();
    // One counted end is enough, so a link that leaves the region is included with its full route
    // length. The set must already be filled by the device pass; with an empty set no link counts.
    const auto counted = [&deviceHandles](const CDeviceLink& link) {
        return deviceHandles.count(CanonicalHandleText(link.parentDeviceIdentity.GetEntityHandle())) ||
               deviceHandles.count(CanonicalHandleText(link.childDeviceIdentity.GetEntityHandle()));
    };
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::print(L"\n加载拓扑关系失败, 不能获得线缆长度.");
        std::vector<std::wstring> lacking;
        // Without routes no length can be had, so each counted link that has cables is named as
        // lacking. Links without cables lose nothing and stay out of the list.
        for (const CDeviceLink& link : model.GetParentLinks())
            if (counted(link) && !link.GetCables().empty())
                lacking.push_back(LinkName(model, link));
        ReportLackingCables(lacking, L"图形旁没有可读的拓扑关系文件, 请先在连接关系属性中计算长度.",
                            L"no routes file beside the drawing could be read");
        return;
    }
    // Taken after the load succeeded, because loading fills this shared instance and the route
    // lengths below are read from it.
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::map<std::wstring, CCable> cableCache;
    CCableDbUtil::BuildCableCache(cableCache);
    double dSurplus = 0.0;
    COptionUtil::GetCableLengthSurplus(dSurplus);

    // Two separate lists: the route lookup writes its own remarks into report, while lacking
    // gathers the names of links whose cables drop out of the table.
    std::vector<std::wstring> report;
    std::vector<std::wstring> lacking;
    for (const CDeviceLink& link : model.GetParentLinks()) {
        if (!counted(link))
            continue;
        // Declared inside the loop so that each link starts with fresh records; both must live
        // until the length has been computed, since the call may receive references to them.
        CDevice parentStandIn, childStandIn;
        const double dLength = CStationModel::GetRouteLength(
            LinkedDevice(model, link.parentDeviceIdentity, parentStandIn),
            LinkedDevice(model, link.childDeviceIdentity, childStandIn), topology, report);
        std::vector<CLinkCable> cables;
        // Parsed before the length is judged, because a link without a route is worth reporting
        // only if it has cables.
        CDeviceLink::ParseCables(link.cables, cables);
        if (dLength < kMissingCableLength) {
            if (!cables.empty())
                lacking.push_back(LinkName(model, link));
            continue;
        }
        for (const CLinkCable& cable : cables) {
            // The cache key is type and specification joined by a hyphen, so this text has to be
            // put together in the same way as the keys of the cache.
            const auto row = cableCache.find(cable.type + L"-" + cable.spec);
            if (row == cableCache.end())
                continue;
            CMaterialItem item;
            item.m_strName = row->second.MaterialName;
            item.m_strSpec = row->second.Spec;
            item.m_strUnit = row->second.Unit;
            item.m_strRemark = row->second.Remark;
            item.m_strKind = L"线缆";
            // The formula gets the route length in metres and the cable count. The surplus is held
            // in millimetres and is added after the formula, once for each cable entry: a surplus
            // of 500 adds 0.5.
            item.m_dQuantity = CLabelCableInfoUtil::EvaluateFormula(row->second.Formula, dLength, cable.count) +
                               dSurplus * kMetresPerMillimetre;
            run.Add(item);
        }
    }
    ReportLackingCables(lacking, L"拓扑关系中没有这些连接的路径, 请先在连接关系属性中计算长度.",
                        L"the routes file holds no route for them");
    CErrorDescUtil::SaveAndOpenReport(report, L"计算连接线缆长度.txt");
}

void CMaterialTableUtil::StatLeadSymbols(CTakeOffRun& run)
{
    ForEachTakeOffEntity<OstrelLeadSymbol>(run, CTakeOffRun::Kind::leadSymbol, [&](const cad::ObjectId&,
                                                                                   const OstrelLeadSymbol* pSymbol) {
        CLeadSymbolParam param;
        pSymbol->GetLeadSymbolParam(param);
        // A symbol is placed by its starting point alone, so one that starts inside and points
        // outward counts in full.
        if (param.m_nLinkType == CLeadSymbolParam::kNone || !run.Region().ContainsPoint(pSymbol->GetFromPoint(false)))
            return;
        CMaterialItem item;
        item.m_strName = param.m_strMaterialType;
        item.m_strSpec = param.m_strMaterialSpec;
        item.m_strUnit = L"米";
        // A link type that is neither tray nor conduit gets an empty kind but is still added.
        item.m_strKind = param.m_nLinkType == CLeadSymbolParam::kTray
                             ? L"线槽"
                             : (param.m_nLinkType == CLeadSymbolParam::kConduit ? L"防护材料" : L"");
        // The distance is used as it stands, without the information scale. Only a tray ignores
        // the pipe count: a distance of 12 with 3 pipes gives 36 for a conduit and 12 for a tray.
        item.m_dQuantity = param.m_nLinkType == CLeadSymbolParam::kTray
                               ? param.m_dRelativeDistance
                               : param.m_dRelativeDistance * param.m_nPipeCount;
        run.Add(item);
    });
}

void CMaterialTableUtil::StatCabinetDevices(CTakeOffRun& run)
{
    // The cabinet's name is appended in brackets to the device's own remark: the remark "spare" in
    // cabinet A1 becomes "spare(A1)". The cabinets themselves are counted by their own pass over
    // the same ids.
    StatHeldDevices<OstrelRdJiGui>(run, CTakeOffRun::Kind::cabinet,
        L"\n机柜内设备\"%s\"(机柜实体句柄:%s)的工程名称为空, 不能添加到工程数量表.",
        [](const OstrelRdJiGui* pCabinet, CDevice& device) { device.Remark += L"(" + pCabinet->GetName() + L")"; });
}

void CMaterialTableUtil::StatRoomDevices(CTakeOffRun& run)
{
    StatHeldDevices<OstrelRDRoom>(run, CTakeOffRun::Kind::room,
        L"\n房间内设备\"%s\"(房间实体句柄:%s)的工程名称为空, 不能添加到工程数量表.",
        [](const OstrelRDRoom*, CDevice&) {});
}

double CMaterialTableUtil::GetVerticalDistance(const CTopologyMap& topology, const std::vector<int>& nodes,
                                               const cad::Point3d& point)
{
    std::vector<int> sorted;
    // Indices unknown to the graph are dropped first, since the rest are used below to index the
    // node list directly. Working on a copy also leaves the caller's order alone.
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(sorted),
                 [&topology](int node) { return topology.IsNodeIndex(node); });
    if (sorted.empty())
        return 0.0;
    topology.SortNodesByHeight(sorted);
    const cad::Point3d lowest = topology.GetNodes()[static_cast<std::size_t>(sorted.front())].GetPoint();
    const cad::Point3d highest = topology.GetNodes()[static_cast<std::size_t>(sorted.back())].GetPoint();
    // The distance is taken in space, so a point at the same height but elsewhere in plan is not
    // the highest node. With nodes at 0 and 3000, a point on the top node gives 3 and a point at
    // height 1000 gives 2.
    if (highest.distanceTo(point) <= kVerticalPointTolerance)
        return (point.z - lowest.z) * 0.001;
    return (highest.z - point.z) * 0.001;
}

bool CMaterialTableUtil::AnyInSet(const std::vector<int>& values, const std::set<int>& set)
{
    return std::any_of(values.begin(), values.end(), [&set](int value) { return set.count(value) != 0; });
}

void CMaterialTableUtil::StatGcslItems(CTakeOffRun& run)
{
    ForEachTakeOffEntity<cad::Entity>(run, CTakeOffRun::Kind::attachedQuantity, [&](const cad::ObjectId&,
                                                                                     const cad::Entity* pEntity) {
        std::vector<CGcslItem> gcslItems;
        if (!CGcslXDataUtil::GetGcslItems(pEntity, gcslItems) ||
            !run.Region().ContainsPoint(CEntityUtil::GetCenterPoint(pEntity)))
            return;
        // Converted into a list of their own first, so that each item still enters the result
        // through the run.
        std::vector<CMaterialItem> converted;
        GcslItemsToItems(gcslItems, converted);
        for (const CMaterialItem& item : converted)
            run.Add(item);
    });
}

void CMaterialTableUtil::StatDimensions(CTakeOffRun& run, CMaterialTableXData::CablePathMode mode)
{
    std::vector<CDimensionItem> labelItems;
    ForEachTakeOffEntity<OstrelWcDimension>(run, CTakeOffRun::Kind::label, [&](const cad::ObjectId&,
                                                                               const OstrelWcDimension* pLabel) {
        // In this mode the conduit pass has already counted the entity, so its label is left out.
        // Labels that name no existing conduit are still counted, as nothing else would supply
        // their items.
        if (mode == CMaterialTableXData::CablePathMode::conduitEntities && LabelsACablePath(pLabel))
            return;
        if (!run.Region().ContainsPoint(pLabel->GetSatrtPoint()))
            return;
        std::vector<CDimensionItem> all;
        pLabel->GetAllDimensionItems(all);
        for (CDimensionItem& item : all) {
            if (item.m_bPlainText)
                continue;
            // The sub-system belongs to the label, so it is copied to each item before the items
            // are separated from their label and mixed with those of others.
            item.m_strSubSystemName = pLabel->GetSubSystemName();
            labelItems.push_back(item);
        }
    });
    // Ordering waits until all labels have been read, because the material sequence runs across
    // labels. The gathered list is moved in and must not be used afterwards.
    for (const CDimensionItem& labelItem : OrderLabelItems(std::move(labelItems))) {
        CMaterialItem item;
        if (GetDimensionItem(labelItem, item))
            run.Add(item);
    }
}

void CMaterialTableUtil::StatCabinets(CTakeOffRun& run)
{
    ForEachTakeOffEntity<OstrelRdJiGui>(run, CTakeOffRun::Kind::cabinet, [&](const cad::ObjectId&,
                                                                             const OstrelRdJiGui* pCabinet) {
        if (!run.Region().ContainsPoint(CEntityUtil::GetCenterPoint(pCabinet)))
            return;
        CMaterialItem item;
        item.m_strName = pCabinet->GetName();
        item.m_strSpec = pCabinet->GetSpec();
        item.m_strUnit = pCabinet->GetUnit();
        item.m_dQuantity = 1.0;
        item.m_strKind = L"机柜";
        std::wstring strSequence = pCabinet->GetSequenceNumber();
        if (strSequence.empty()) {
            item.m_strRemark = pCabinet->GetRemark();
        } else {
            // Brackets already around the number are stripped and one pair is put back, so 3, (3)
            // and ((3)) all give the remark (3). A text of nothing but brackets is handled too:
            // the search finds no other character and the erase empties the string.
            strSequence.erase(0, strSequence.find_first_not_of(L'('));
            strSequence.erase(strSequence.find_last_not_of(L')') + 1);
            item.m_strRemark = L"(" + strSequence + L")";
        }
        run.Add(item);
    });
}

void CMaterialTableUtil::StatRegion(const cad::Polyline* pRegion, const CMaterialTableXData& options,
                                    std::vector<CMaterialItem>& items)
{
    // The run works on the caller's list and region, so both must stay valid until the last pass
    // has ended.
    CTakeOffRun run(pRegion, items);
    std::set<std::wstring> deviceHandles;
    StatDevices(run, deviceHandles);
    StatTrays(run, options.m_bStatLinkBySet != 0);
    // This pass and the label pass have to receive the same mode; with different ones a labelled
    // conduit could be counted twice or not at all.
    StatCablePaths(run, options.m_cablePathStatMode);
    // Needs the handles gathered by the device pass; run before it, the set would be empty and no
    // link would be counted.
    StatLinkCables(run, deviceHandles);
    StatLeadSymbols(run);
    StatCabinetDevices(run);
    StatGcslItems(run);
    StatDimensions(run, options.m_cablePathStatMode);
    StatCabinets(run);
}
