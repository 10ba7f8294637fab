#include "main/tables/CMaterialTableUtil.h"

#include "main/shell/CStatSequenceUtil.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialItemIndex.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CQuantityRegion.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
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
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CMathUtil.h"
#include "entities/device/CLeadSymbolParam.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceRect.h"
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

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>

namespace {

constexpr double kFittingCentreTolerance = 1e-4;
constexpr double kPipeEndSearchDistance = 1.0;
constexpr double kMissingCableLength = 0.001;
constexpr double kMetresPerMillimetre = 0.001;

// Millimetres per drawing unit: the drawing's information scale, 1 without one.
double TakeOffInfoScale()
{
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    return nInfoScale;
}

double PlanMetres(double dLength, double dInfoScale)
{
    return dLength * dInfoScale * kMetresPerMillimetre;
}

double FormulaOfQuantity(const std::wstring& strFormula, double dQuantity)
{
    return CLabelCableInfoUtil::EvaluateFormula(strFormula, dQuantity, 0);
}

// Runs fn on every model-space entity of the class (or a class derived
// from it) that opens for read: the class is known from the id, so the
// entities of other classes are never opened.
template <class T, class Fn> void ForEachTakeOffEntity(const cad::ObjectIdArray& ids, Fn&& fn)
{
    for (const cad::ObjectId& id : ids) {
        const cad::RxClass* pClass = id.objectClass();
        if (!pClass || !pClass->isDerivedFrom(T::desc()))
            continue;
        cad::ObjectGuard<T> entity(id, cad::OpenMode::forRead);
        if (entity)
            fn(id, entity.object());
    }
}

cad::ObjectIdArray TakeOffEntityIds()
{
    return CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase());
}

std::wstring DeviceLegend(const std::wstring& strBlockName, const std::wstring& strLayer, int nColorIndex)
{
    return cad::format(L"^B{BlockName=%s;LayerName=%s;ColorIndex=%d}", strBlockName.c_str(), strLayer.c_str(),
                       nColorIndex);
}

// Adds the device's item; a device without an engineering name is reported
// with the message's own wording and the holder's handle.
void AddTakeOffDevice(CMaterialItemIndex& index, CDevice device, const std::wstring& strLegend,
                      const std::wstring& strHolderHandle, const wchar_t* szRefusedFormat)
{
    CMaterialItem item;
    if (!CMaterialTableUtil::GetDeviceItem(device, item)) {
        cad::print(szRefusedFormat, device.Name.c_str(), strHolderHandle.c_str());
        return;
    }
    item.m_strLegend = strLegend;
    index.Add(item);
}

// The devices held in the holders of a class whose extents' middle point
// lies in the region, each after the holder has marked it.
template <class T, class Mark>
void StatHeldDevices(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items, const wchar_t* szRefusedFormat,
                     Mark&& mark)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    ForEachTakeOffEntity<T>(TakeOffEntityIds(), [&](const cad::ObjectId& id, const T* pHolder) {
        if (!region.ContainsPoint(CEntityUtil::GetCenterPoint(pHolder)))
            return;
        std::vector<CDevice> devices;
        pHolder->GetDevices(devices);
        const std::wstring strHandle = CEntityUtil::GetHandleString(id);
        for (CDevice& device : devices) {
            mark(pHolder, device);
            AddTakeOffDevice(index, device, std::wstring(), strHandle, szRefusedFormat);
        }
    });
}

constexpr double kVerticalPointTolerance = 1e-5;

constexpr const wchar_t* kRefusedDeviceFormat = L"\n设备\"%s\"(实体句柄:%s)的工程名称为空, 不能添加到工程数量表.";

void StatBlockDevices(const CQuantityRegion& region, const cad::ObjectIdArray& ids, CMaterialItemIndex& index,
                      std::set<std::wstring>& deviceHandles)
{
    ForEachTakeOffEntity<cad::BlockReference>(ids, [&](const cad::ObjectId& id, const cad::BlockReference* pRef) {
        CDevice device;
        if (!CDeviceUtil::GetDeviceXData(pRef, device) || !region.ContainsPoint(pRef->position()))
            return;
        const std::wstring strHandle = CEntityUtil::GetHandleString(id);
        deviceHandles.insert(strHandle);
        AddTakeOffDevice(index, device,
                         DeviceLegend(CBlockUtil::GetBlkDefName(pRef), pRef->layer(), pRef->colorIndex()), strHandle,
                         kRefusedDeviceFormat);
    });
}

void StatEntityDevices(const CQuantityRegion& region, const cad::ObjectIdArray& ids, CMaterialItemIndex& index,
                       std::set<std::wstring>& deviceHandles)
{
    ForEachTakeOffEntity<OstrelRDDevice>(ids, [&](const cad::ObjectId& id, const OstrelRDDevice* pDevice) {
        if (!region.ContainsPoint(pDevice->GetPosition()))
            return;
        const std::wstring strHandle = CEntityUtil::GetHandleString(id);
        deviceHandles.insert(strHandle);
        std::vector<CDevice> devices;
        pDevice->GetDevices(devices);
        const std::wstring strLegend = DeviceLegend(CBlockUtil::GetBlkDefName(pDevice->GetBlkDefId()),
                                                    pDevice->layer(), pDevice->colorIndex());
        for (std::size_t i = 0; i < devices.size(); ++i)
            AddTakeOffDevice(index, devices[i], i == 0 ? strLegend : std::wstring(), strHandle,
                             kRefusedDeviceFormat);
    });
}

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
    const double dLength = bTee ? pFitting->GetLength() + pFitting->GetLength1() : 2 * pFitting->GetLength();
    item.m_strName = L"敷设金属线槽" + CStringUtil::Replace(pFitting->GetSpec(), L"*", L"×");
    item.m_strKind = L"线槽";
    item.m_dQuantity = PlanMetres(dLength, dInfoScale);
    item.m_strUnit = L"米";
    item.m_strRemark = cad::format(L"宽+高≤%.0f", pFitting->GetWidth() + pFitting->GetThickness());
    return item;
}

cad::Extents3d PlanBoxOf(const cad::Entity* pEnt)
{
    cad::Extents3d box;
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
    for (const CWiringSpatialIndex::Candidate& c : wiring.Near(cad::Point2d(ptEnd.x, ptEnd.y), kPipeEndSearchDistance))
        candidates.push_back(c.id);
    double dElevation = 0.0;
    if (!CLabelCableInfoUtil::GetElevationAtPoint(candidates, cad::Point2d(ptEnd.x, ptEnd.y),
                                                  static_cast<int>(dInfoScale), pPipe->objectId(), dElevation))
        return 0.0;
    return std::fabs(PlanMetres(pPipe->GetElevation(), dInfoScale) - dElevation);
}

// The label's conduit when the label names one that is there.
bool LabelsACablePath(const OstrelWcDimension* pLabel)
{
    cad::Handle handle;
    if (!CXDataUtil::GetEntityHandle(pLabel, CWcDimensionXDataUtil::GetAppName().c_str(), handle))
        return false;
    const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(handle, cad::workingDatabase());
    cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
    return static_cast<bool>(pipe);
}

// The label items in material-sequence order: for each kind of the
// sequence its items by text, then the rest as they came.
std::vector<CDimensionItem> OrderLabelItems(std::vector<CDimensionItem> items)
{
    bool bMerge = true;
    std::vector<std::wstring> subSystems, materials;
    CStatSequenceUtil::GetSequence(bMerge, subSystems, materials);
    std::vector<CDimensionItem> ordered;
    std::vector<bool> used(items.size(), false);
    for (const std::wstring& kind : materials) {
        std::vector<std::size_t> ofKind;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!used[i] && items[i].m_strKind == kind)
                ofKind.push_back(i);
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

std::wstring CanonicalHandleText(const std::wstring& strHandle)
{
    return cad::Handle(strHandle).toString();
}

// The device of the identity as the drawing holds it; a record of the
// identity alone when it holds none.
CDevice LinkedDevice(const std::map<std::wstring, CDevice>& devices, const CDeviceIdentity& identity)
{
    const auto found = devices.find(identity.ToString());
    if (found != devices.end())
        return found->second;
    CDevice device;
    device.identity = identity;
    return device;
}

} // namespace

void CMaterialTableUtil::StatDevices(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items,
                                     std::set<std::wstring>& deviceHandles)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    const cad::ObjectIdArray ids = TakeOffEntityIds();
    if (CAppConfigUtil::GetUseBlockDevice())
        StatBlockDevices(region, ids, index, deviceHandles);
    else
        StatEntityDevices(region, ids, index, deviceHandles);
}

void CMaterialTableUtil::StatTrays(const cad::Polyline* pRegion, bool bStatLinkBySet, std::vector<CMaterialItem>& items)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    const double dInfoScale = TakeOffInfoScale();
    const cad::ObjectIdArray ids = TakeOffEntityIds();
    for (const cad::ObjectId& id : ids) {
        const cad::RxClass* pClass = id.objectClass();
        if (pClass && pClass->isDerivedFrom(OstrelBridge::desc())) {
            cad::ObjectGuard<OstrelBridge> tray(id, cad::OpenMode::forRead);
            if (!tray)
                continue;
            const cad::Line centre(tray->GetStartPoint(), tray->GetEndPoint());
            if (!region.HoldsCurve(&centre, tray->GetStartPoint(), PlanBoxOf(&centre)))
                continue;
            CMaterialItem item;
            item.m_strName = tray->GetMaterialName();
            item.m_strSpec = tray->GetSpec();
            item.m_strUnit = tray->GetUnit();
            item.m_strRemark = tray->GetRemark();
            item.m_strKind = L"线槽";
            item.m_dQuantity = FormulaOfQuantity(tray->GetFormula(), PlanMetres(tray->GetLength(), dInfoScale));
            index.Add(item);
        } else if (pClass && pClass->isDerivedFrom(OstrelLink::desc())) {
            cad::ObjectGuard<OstrelLink> fitting(id, cad::OpenMode::forRead);
            if (fitting && region.ContainsPoint(fitting->GetCenterPoint(), kFittingCentreTolerance))
                index.Add(FittingItem(fitting.object(), bStatLinkBySet, dInfoScale));
        }
    }
}

void CMaterialTableUtil::StatCablePaths(const cad::Polyline* pRegion, int nCablePathStatMode,
                                        std::vector<CMaterialItem>& items)
{
    if (nCablePathStatMode == 1)
        return;
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    const double dInfoScale = TakeOffInfoScale();
    const CWiringSpatialIndex wiring(cad::workingDatabase());
    ForEachTakeOffEntity<OstrelCablePath>(TakeOffEntityIds(), [&](const cad::ObjectId& id,
                                                                  const OstrelCablePath* pPipe) {
        const std::unique_ptr<cad::Polyline> pCurve(pPipe->GetPolyline());
        if (!pCurve || !region.HoldsCurve(pCurve.get(), pPipe->GetStartPoint(), PlanBoxOf(pCurve.get())))
            return;
        if (pPipe->GetMaterialName().empty()) {
            cad::print(L"\n防护导线(实体句柄:%s)的工程名称为空, 未能生成任何材料信息.",
                       CEntityUtil::GetHandleString(id).c_str());
            return;
        }
        const double dMeasured = PlanMetres(pPipe->GetLength(), dInfoScale) +
                                 PipeEndDrop(pPipe, pPipe->GetStartPoint(), wiring, dInfoScale) +
                                 PipeEndDrop(pPipe, pPipe->GetEndPoint(), wiring, dInfoScale);
        const double dValue =
            CLabelCableInfoUtil::EvaluateFormula(pPipe->GetFormula(), dMeasured, pPipe->GetPipeCount());
        CMaterialItem item;
        item.m_strName = pPipe->GetMaterialName();
        item.m_strSpec = pPipe->GetSpec();
        item.m_strUnit = pPipe->GetUnit();
        item.m_strRemark = pPipe->GetRemark();
        item.m_strKind = L"防护材料";
        item.m_dQuantity = CMathUtil::RoundUpToInteger(dValue, 1e-4);
        index.Add(item);
    });
}

void CMaterialTableUtil::StatLinkCables(const cad::Polyline* /*pRegion*/, const std::set<std::wstring>& deviceHandles,
                                        std::vector<CMaterialItem>& items)
{
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::print(L"\n加载拓扑关系失败, 不能获得线缆长度.");
        return;
    }
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<CDeviceLink> links;
    for (const CDevice& device : devices)
        for (const CDeviceLink& link : device.deviceLinks)
            if (!link.HasNoParent())
                links.push_back(link);
    CFasUtil::SortLinks(links);
    // The devices move into the map: copying every device of a large plan
    // cost more than reading them.
    std::map<std::wstring, CDevice> deviceMap;
    for (CDevice& device : devices)
        deviceMap.emplace(device.identity.ToString(), std::move(device));
    std::map<std::wstring, CCable> cableCache;
    CCableDbUtil::BuildCableCache(cableCache);
    double dSurplus = 0.0;
    COptionUtil::GetCableLengthSurplus(dSurplus);

    CMaterialItemIndex index(items, false);
    std::vector<std::wstring> report;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    for (const CDeviceLink& link : links) {
        if (!deviceHandles.count(CanonicalHandleText(link.parentDeviceIdentity.GetEntityHandle())) &&
            !deviceHandles.count(CanonicalHandleText(link.childDeviceIdentity.GetEntityHandle())))
            continue;
        const double dLength = CTopologyMapUtil::GetLinkCableLength(
            LinkedDevice(deviceMap, link.parentDeviceIdentity), LinkedDevice(deviceMap, link.childDeviceIdentity),
            topology, report);
        if (dLength < kMissingCableLength)
            continue;
        std::vector<CLinkCable> cables;
        CDeviceLink::ParseCables(link.cables, cables);
        for (const CLinkCable& cable : cables) {
            const auto row = cableCache.find(cable.type + L"-" + cable.spec);
            if (row == cableCache.end())
                continue;
            CMaterialItem item;
            item.m_strName = row->second.MaterialName;
            item.m_strSpec = row->second.Spec;
            item.m_strUnit = row->second.Unit;
            item.m_strRemark = row->second.Remark;
            item.m_strKind = L"线缆";
            item.m_dQuantity = CLabelCableInfoUtil::EvaluateFormula(row->second.Formula, dLength, cable.count) +
                               dSurplus * kMetresPerMillimetre;
            index.Add(item);
        }
    }
    CErrorDescUtil::SaveAndOpenReport(report, L"计算连接线缆长度.txt");
}

void CMaterialTableUtil::StatLeadSymbols(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    ForEachTakeOffEntity<OstrelLeadSymbol>(TakeOffEntityIds(), [&](const cad::ObjectId&,
                                                                   const OstrelLeadSymbol* pSymbol) {
        CLeadSymbolParam param;
        pSymbol->GetLeadSymbolParam(param);
        if (param.m_nLinkType == CLeadSymbolParam::kNone || !region.ContainsPoint(pSymbol->GetFromPoint(false)))
            return;
        CMaterialItem item;
        item.m_strName = param.m_strMaterialType;
        item.m_strSpec = param.m_strMaterialSpec;
        item.m_strUnit = L"米";
        item.m_strKind = param.m_nLinkType == CLeadSymbolParam::kTray
                             ? L"线槽"
                             : (param.m_nLinkType == CLeadSymbolParam::kConduit ? L"防护材料" : L"");
        item.m_dQuantity = param.m_nLinkType == CLeadSymbolParam::kTray
                               ? param.m_dRelativeDistance
                               : param.m_dRelativeDistance * param.m_nPipeCount;
        index.Add(item);
    });
}

void CMaterialTableUtil::StatCabinetDevices(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items)
{
    StatHeldDevices<OstrelRdJiGui>(pRegion, items,
        L"\n机柜内设备\"%s\"(机柜实体句柄:%s)的工程名称为空, 不能添加到工程数量表.",
        [](const OstrelRdJiGui* pCabinet, CDevice& device) { device.Remark += L"(" + pCabinet->GetName() + L")"; });
}

void CMaterialTableUtil::StatRoomDevices(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items)
{
    StatHeldDevices<OstrelRDRoom>(pRegion, items,
        L"\n房间内设备\"%s\"(房间实体句柄:%s)的工程名称为空, 不能添加到工程数量表.",
        [](const OstrelRDRoom*, CDevice&) {});
}

double CMaterialTableUtil::GetVerticalDistance(const CTopologyMap& topology, const std::vector<int>& nodes,
                                               const cad::Point3d& point)
{
    std::vector<int> sorted;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(sorted),
                 [&topology](int node) { return topology.IsNodeIndex(node); });
    if (sorted.empty())
        return 0.0;
    topology.SortNodesByHeight(sorted);
    const cad::Point3d lowest = topology.GetNodes()[static_cast<std::size_t>(sorted.front())].GetPoint();
    const cad::Point3d highest = topology.GetNodes()[static_cast<std::size_t>(sorted.back())].GetPoint();
    if (highest.distanceTo(point) <= kVerticalPointTolerance)
        return (point.z - lowest.z) * 0.001;
    return (highest.z - point.z) * 0.001;
}

bool CMaterialTableUtil::AnyInSet(const std::vector<int>& values, const std::set<int>& set)
{
    return std::any_of(values.begin(), values.end(), [&set](int value) { return set.count(value) != 0; });
}

void CMaterialTableUtil::StatGcslItems(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    for (const cad::ObjectId& id : TakeOffEntityIds()) {
        const cad::RxClass* pClass = id.objectClass();
        if (!pClass || !(pClass->isDerivedFrom(cad::BlockReference::desc()) ||
                         pClass->isDerivedFrom(OstrelDeviceRect::desc()) ||
                         pClass->isDerivedFrom(cad::Polyline::desc())))
            continue;
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        std::vector<CGcslItem> gcslItems;
        if (!entity || !CGcslXDataUtil::GetGcslItems(entity.object(), gcslItems) ||
            !region.ContainsPoint(CEntityUtil::GetCenterPoint(entity.object())))
            continue;
        std::vector<CMaterialItem> converted;
        GcslItemsToItems(gcslItems, converted);
        for (const CMaterialItem& item : converted)
            index.Add(item);
    }
}

void CMaterialTableUtil::StatDimensions(const cad::Polyline* pRegion, int nCablePathStatMode,
                                        std::vector<CMaterialItem>& items)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    std::vector<CDimensionItem> labelItems;
    ForEachTakeOffEntity<OstrelWcDimension>(TakeOffEntityIds(), [&](const cad::ObjectId&,
                                                                    const OstrelWcDimension* pLabel) {
        if (nCablePathStatMode == 0 && LabelsACablePath(pLabel))
            return;
        if (!region.ContainsPoint(pLabel->GetSatrtPoint()))
            return;
        std::vector<CDimensionItem> all;
        pLabel->GetAllDimensionItems(all);
        for (CDimensionItem& item : all) {
            if (item.m_bPlainText)
                continue;
            item.m_strSubSystemName = pLabel->GetSubSystemName();
            labelItems.push_back(item);
        }
    });
    for (const CDimensionItem& labelItem : OrderLabelItems(std::move(labelItems))) {
        CMaterialItem item;
        if (GetDimensionItem(labelItem, item))
            index.Add(item);
    }
}

void CMaterialTableUtil::StatCabinets(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items)
{
    const CQuantityRegion region(pRegion);
    CMaterialItemIndex index(items, false);
    ForEachTakeOffEntity<OstrelRdJiGui>(TakeOffEntityIds(), [&](const cad::ObjectId&, const OstrelRdJiGui* pCabinet) {
        if (!region.ContainsPoint(CEntityUtil::GetCenterPoint(pCabinet)))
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
            strSequence.erase(0, strSequence.find_first_not_of(L'('));
            strSequence.erase(strSequence.find_last_not_of(L')') + 1);
            item.m_strRemark = L"(" + strSequence + L")";
        }
        index.Add(item);
    });
}

void CMaterialTableUtil::StatRegion(const cad::Polyline* pRegion, const CMaterialTableXData& options,
                                    std::vector<CMaterialItem>& items)
{
    std::set<std::wstring> deviceHandles;
    StatDevices(pRegion, items, deviceHandles);
    StatTrays(pRegion, options.m_bStatLinkBySet != 0, items);
    StatCablePaths(pRegion, options.m_nCablePathStatMode, items);
    StatLinkCables(pRegion, deviceHandles, items);
    StatLeadSymbols(pRegion, items);
    StatCabinetDevices(pRegion, items);
    StatGcslItems(pRegion, items);
    StatDimensions(pRegion, options.m_nCablePathStatMode, items);
    StatCabinets(pRegion, items);
}
