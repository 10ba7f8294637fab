#include "main/railsys/CRuQinBaoJingRailwaySystemDrawingCmd.h"

#include "main/railsys/CRuQinBaoJingItem.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CFileUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

bool RuQinIsDrawnTerminal(int nType)
{
    return nType == CRuQinBaoJingRailwaySystemDrawingCmd::kKeyboardType ||
           nType == CRuQinBaoJingRailwaySystemDrawingCmd::kDetectorType ||
           nType == CRuQinBaoJingRailwaySystemDrawingCmd::kAlarmButtonType;
}

} // namespace

CRuQinBaoJingRailwaySystemDrawingCmd::CRuQinBaoJingRailwaySystemDrawingCmd() = default;

CRuQinBaoJingRailwaySystemDrawingCmd::~CRuQinBaoJingRailwaySystemDrawingCmd() = default;

void CRuQinBaoJingRailwaySystemDrawingCmd::Execute()
{
    int nLabelScale = 0;
    if (!CDwgScaleUtil::GetScale(m_nDrawingScale, nLabelScale, cad::workingDatabase())) {
        cad::printToCommandLine(L"\n绘图比例未设置,请设置绘图比例后重试.");
        CDocumentUtil::SendCommandToCAD(L"SetDwgScale");
        return;
    }
    // A scale record holding 0, as drawings of other tools may, draws the
    // zone modules at full size rather than at an infinite one.
    m_nDrawingScale = std::max(m_nDrawingScale, 1);
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::printToCommandLine(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
        return;
    }
    CollectDevices();
    CDevice host;
    if (!FindHost(host))
        return;
    std::vector<CRuQinBaoJingItem> keyboardItems, detectorItems;
    std::vector<CRuQinBaoJingGroup> groups;
    if (!ReadLinks(host, CTopologyMap::GetInstance(), keyboardItems, detectorItems, groups))
        return;
    std::vector<CRuQinBaoJingItem> keyboards, detectors;
    MatchGroups(groups, keyboardItems, keyboards);
    MatchGroups(groups, detectorItems, detectors);
    int nPerColumn = 0;
    if (!AskDevicesPerColumn(nPerColumn) || !PrepareDrawing())
        return;
    CCableDbUtil::RefreshCableCache();
    DrawSystem(host, keyboards, detectors, nPerColumn);
}

void CRuQinBaoJingRailwaySystemDrawingCmd::CollectDevices()
{
    m_pRoomIndex = std::make_unique<CEntitySpatialIndex>();
    m_rooms.clear();
    CSystemDrawingUtil::CollectRooms(m_rooms, *m_pRoomIndex);
    CDeviceUtil::GetAllDevices(m_devices);
    CDeviceUtil::GetDeviceMap(m_deviceMap);
    for (auto& [key, device] : m_deviceMap)
        device.RoomName = CSystemDrawingUtil::GetRoomName(m_rooms, *m_pRoomIndex, device.identity.GetObjectId());
}

bool CRuQinBaoJingRailwaySystemDrawingCmd::FindHost(CDevice& host) const
{
    int nHosts = 0;
    for (const auto& [key, device] : m_deviceMap) {
        if (device.DeviceTypeID != kHostType)
            continue;
        host = device;
        ++nHosts;
    }
    if (nHosts == 1)
        return true;
    cad::MessageBox::show(L"本图应当有且只有一个报警控制主机.");
    return false;
}

const CDevice* CRuQinBaoJingRailwaySystemDrawingCmd::FindDevice(const CDeviceIdentity& identity) const
{
    const auto found = m_deviceMap.find(identity.ToString());
    return found == m_deviceMap.end() ? nullptr : &found->second;
}

bool CRuQinBaoJingRailwaySystemDrawingCmd::ReadLinks(const CDevice& host, const CTopologyMap& topology,
                                                     std::vector<CRuQinBaoJingItem>& keyboards,
                                                     std::vector<CRuQinBaoJingItem>& detectors,
                                                     std::vector<CRuQinBaoJingGroup>& groups) const
{
    std::vector<CDeviceLink> links;
    CFasUtil::GetChildLinks(host.identity, L"", m_devices, links);
    if (links.empty()) {
        cad::MessageBox::show(L"\n请以星形连接方式连接所有终端设备.");
        return false;
    }
    // A group is found by the name and type of its first device and its
    // room; devices in no room never join one.
    std::map<std::tuple<std::wstring, int, std::wstring>, std::size_t> groupOfKind;
    for (const CDeviceLink& link : links) {
        if (link.cables.empty()) {
            cad::MessageBox::show(L"请先设置连接信息后再继续");
            return false;
        }
        const CDevice* pFound = FindDevice(link.childDeviceIdentity);
        const CDevice device = pFound ? *pFound : CDevice();
        CRuQinBaoJingItem item;
        CDeviceLink::ParseCables(link.cables, item.m_cables);
        item.m_dLength = topology.GetLinkCableLength(link.GetKey());
        item.m_link = link;
        item.m_group.m_strRoomName = device.RoomName;
        if (device.DeviceTypeID == kKeyboardType)
            keyboards.push_back(item);
        else if (device.DeviceTypeID == kDetectorType || device.DeviceTypeID == kAlarmButtonType)
            detectors.push_back(item);
        else
            cad::printToCommandLine(cad::format(L"\n发现未考虑的类型%d, 名称:%s,将不会添加到系统图中",
                                                device.DeviceTypeID, device.Name.c_str()));
        const auto key = std::make_tuple(cad::toLower(device.Name), device.DeviceTypeID, cad::toLower(device.RoomName));
        const auto existing = device.RoomName.empty() ? groupOfKind.end() : groupOfKind.find(key);
        if (existing != groupOfKind.end()) {
            groups[existing->second].m_identities.push_back(device.identity);
            continue;
        }
        if (!device.RoomName.empty())
            groupOfKind.emplace(key, groups.size());
        CRuQinBaoJingGroup group;
        group.m_identities.push_back(link.childDeviceIdentity);
        group.m_strRoomName = device.RoomName;
        groups.push_back(group);
    }
    return true;
}

void CRuQinBaoJingRailwaySystemDrawingCmd::MatchGroups(const std::vector<CRuQinBaoJingGroup>& groups,
                                                       const std::vector<CRuQinBaoJingItem>& items,
                                                       std::vector<CRuQinBaoJingItem>& matched) const
{
    // The last item of each room and library device, and of each linked
    // device, so that matching costs about the number of groups and items.
    std::map<std::pair<std::wstring, int>, std::size_t> lastOfKind;
    std::map<std::wstring, std::size_t> lastOfDevice;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CDevice* pDevice = FindDevice(items[i].m_link.childDeviceIdentity);
        if (!pDevice)
            continue;
        lastOfKind[{cad::toLower(items[i].m_group.m_strRoomName), pDevice->DeviceID}] = i;
        lastOfDevice[items[i].m_link.childDeviceIdentity.ToString()] = i;
    }
    for (const CRuQinBaoJingGroup& group : groups) {
        if (group.m_identities.empty())
            continue;
        const CDevice* pFirst = FindDevice(group.m_identities.front());
        if (!pFirst)
            continue;
        // A device in no room is a group of its own: its symbol carries its
        // own link's cables and length, not those of another roomless
        // device of the same kind.
        std::size_t index = 0;
        if (pFirst->RoomName.empty()) {
            const auto own = lastOfDevice.find(group.m_identities.front().ToString());
            if (own == lastOfDevice.end())
                continue;
            index = own->second;
        } else {
            const auto kind = lastOfKind.find({cad::toLower(pFirst->RoomName), pFirst->DeviceID});
            if (kind == lastOfKind.end())
                continue;
            index = kind->second;
        }
        CRuQinBaoJingItem entry = items[index];
        entry.m_group.m_identities = group.m_identities;
        matched.push_back(entry);
    }
}

bool CRuQinBaoJingRailwaySystemDrawingCmd::AskDevicesPerColumn(int& nPerColumn) const
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CRowDeviceCountDlg dialog;
    dialog.SetTitle(L"单排容纳设备配置");
    dialog.SetDeviceCount(7);
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    nPerColumn = dialog.GetDeviceCount();
    return true;
}

bool CRuQinBaoJingRailwaySystemDrawingCmd::PrepareDrawing()
{
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", m_ptInsert))
        return false;
    CLayerUtil::CreateIfNotExist(m_strLayer, 7, cad::workingDatabase());
    MeasureDevices();
    m_textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
    m_dWidthFactor = 0.7;
    m_dTextHeight = 300.0;
    m_dRowPitch = std::max(1.5 * m_dDeviceHeight, 1000.0);
    m_hostBlockId = LoadBlock(L"报警控制主机", L"报警控制主机图块文件\"%s\"缺失,请确认.");
    if (m_hostBlockId.isNull())
        return false;
    m_zoneModuleBlockId = LoadBlock(L"防区模块", L"防区模块图块文件\"%s\"缺失,请确认.");
    return !m_zoneModuleBlockId.isNull();
}

void CRuQinBaoJingRailwaySystemDrawingCmd::MeasureDevices()
{
    m_dDeviceHeight = m_dDeviceWidth = 0.0;
    for (const CDevice& device : m_devices) {
        if (!RuQinIsDrawnTerminal(device.DeviceTypeID))
            continue;
        const cad::ObjectId entityId = device.identity.GetObjectId();
        const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(entityId);
        if (blockId.isNull())
            continue;
        double dWidth = 0.0, dHeight = 0.0;
        CSystemDrawingUtil::GetBlockSize(blockId, OstrelRDDevice::GetScale(entityId).sx, dWidth, dHeight);
        m_dDeviceWidth = std::max(m_dDeviceWidth, dWidth);
        m_dDeviceHeight = std::max(m_dDeviceHeight, dHeight);
    }
}

cad::ObjectId CRuQinBaoJingRailwaySystemDrawingCmd::LoadBlock(const wchar_t* szFileName,
                                                             const wchar_t* szMissingFormat) const
{
    const std::wstring file = CAppDirectoryUtility::GetBlockDirectory() + L"入侵报警/" + szFileName + L".dwg";
    if (!CFileUtil::Exist(file)) {
        cad::MessageBox::show(cad::format(szMissingFormat, file.c_str()));
        return {};
    }
    // A definition of that name already in the drawing is used as it is.
    return CBlockUtil::InsertDwgBlockDef(file, std::wstring(L"程序插入_") + szFileName, false,
                                         cad::workingDatabase());
}

void CRuQinBaoJingRailwaySystemDrawingCmd::DrawSystem(const CDevice& host, std::vector<CRuQinBaoJingItem>& keyboards,
                                                      std::vector<CRuQinBaoJingItem>& detectors, int nPerColumn)
{
    const cad::Point3d& P = m_ptInsert;
    const double Wd = m_dDeviceWidth;
    double dHostWidth = 0.0, dHostHeight = 0.0;
    CSystemDrawingUtil::GetBlockSize(m_hostBlockId, 1.0, dHostWidth, dHostHeight);
    const cad::ObjectId hostRefId = CBlockUtil::InsertBlockRef(m_hostBlockId, P, 1.0, 0.0, m_strLayer.c_str());
    CSystemDrawingUtil::AddDeviceGcslXData(host, hostRefId, 1.0);
    CSystemDrawingUtil::SetSourceIdentity(hostRefId, host.identity);

    double x = P.x + 8.0 * Wd, y = P.y;
    int count = 0;
    std::optional<cad::Point3d> ptDetectorBus, ptKeyboardBus;
    std::vector<CSysDwgLineTarget> detectorTargets, keyboardTargets;
    cad::printToCommandLine(L"\n提示:如果同房间内设备未画够,而达到了单排限制,则画够后再换排");
    const std::wstring subSystemName = CSubSystemUtil::GetSubSystem(kSubSystem).m_strName;
    const auto drawDetector = [&](CRuQinBaoJingItem& detector) {
        DrawGroup(detector, x, y, subSystemName, true, detectorTargets);
        y -= m_dRowPitch;
        ++count;
    };
    const auto wrapFullColumn = [&] {
        if (count < nPerColumn)
            return;
        DrawColumnLinks(x, y, 8.0 * Wd, 5.0 * Wd, 4.0 * Wd, detectorTargets, keyboardTargets, ptDetectorBus,
                        ptKeyboardBus);
        count = 0;
        x += 8.0 * Wd;
        y = P.y;
        detectorTargets.clear();
        keyboardTargets.clear();
    };
    // The detector groups of each room, in order, so that a keyboard finds
    // those of its room without a pass over all of them.
    std::map<std::wstring, std::vector<CRuQinBaoJingItem*>> detectorsOfRoom;
    for (CRuQinBaoJingItem& detector : detectors)
        detectorsOfRoom[cad::toLower(detector.m_group.m_strRoomName)].push_back(&detector);
    // A keyboard and the detector groups of its room stay in one column:
    // the column changes only after the whole block.
    for (CRuQinBaoJingItem& keyboard : keyboards) {
        DrawGroup(keyboard, x, y, subSystemName, false, keyboardTargets);
        y -= m_dRowPitch;
        ++count;
        const auto room = detectorsOfRoom.find(cad::toLower(keyboard.m_group.m_strRoomName));
        if (room != detectorsOfRoom.end())
            for (CRuQinBaoJingItem* pDetector : room->second)
                if (!pDetector->m_group.m_bDrawn)
                    drawDetector(*pDetector);
        wrapFullColumn();
    }
    for (CRuQinBaoJingItem& detector : detectors) {
        if (!detector.m_group.m_bDrawn)
            drawDetector(detector);
        wrapFullColumn();
    }
    // A column that the last wrap left empty gets no buses: they would run
    // to no symbol.
    if (count > 0)
        DrawColumnLinks(x, y, 8.0 * Wd, 5.0 * Wd, 4.0 * Wd, detectorTargets, keyboardTargets, ptDetectorBus,
                        ptKeyboardBus);
    if (!keyboards.empty() || !detectors.empty())
        DrawHostBuses(hostRefId, dHostWidth, dHostHeight);
}

void CRuQinBaoJingRailwaySystemDrawingCmd::DrawHostBuses(const cad::ObjectId& hostRefId, double dHostWidth,
                                                         double dHostHeight) const
{
    const cad::Point3d& P = m_ptInsert;
    const double Wd = m_dDeviceWidth, Hd = m_dDeviceHeight;
    AddPolyline({{P.x + 3.0 * Wd, P.y - 3.0 * Hd, 0.0},
                 {P.x + 3.0 * Wd, P.y, 0.0},
                 {P.x + 0.5 * 0.833 * dHostWidth, P.y, 0.0}});
    std::vector<cad::Point3d> keyboardBus{{P.x + 4.0 * Wd, P.y - 3.0 * Hd, 0.0},
                                          {P.x + 4.0 * Wd, P.y + 2.7 * Hd, 0.0},
                                          {P.x + 0.4 * dHostWidth, P.y + 2.7 * Hd, 0.0}};
    cad::Point3d ptHost(P.x + 0.4 * dHostWidth, P.y + 0.5 * dHostHeight, 0.0);
    {
        cad::ObjectGuard<cad::BlockReference> hostRef(hostRefId, cad::OpenMode::forRead);
        cad::Point3d closest;
        double dDistance = 0.0;
        if (hostRef && CBlockUtil::GetClosestPoint(hostRef.object(), keyboardBus.back(), closest, dDistance))
            ptHost = closest;
    }
    // The bus ends with a vertical segment into the host.
    keyboardBus.back().x = ptHost.x;
    keyboardBus.push_back(ptHost);
    AddPolyline(keyboardBus);
}

void CRuQinBaoJingRailwaySystemDrawingCmd::DrawGroup(CRuQinBaoJingItem& item, double x, double y,
                                                     const std::wstring& strSubSystemName, bool bZoneModule,
                                                     std::vector<CSysDwgLineTarget>& targets)
{
    const CDevice* pFound = FindDevice(item.m_link.childDeviceIdentity);
    const CDevice device = pFound ? *pFound : CDevice();
    const double Wd = m_dDeviceWidth, Hd = m_dDeviceHeight;
    const cad::Point3d pt(x, y, 0.0);
    const double nIdentities = static_cast<double>(item.m_group.m_identities.size());
    const cad::ObjectId symbolId = InsertGroupSymbol(device, pt);
    CSystemDrawingUtil::AddDeviceGcslXData(device, symbolId, nIdentities);
    CSystemDrawingUtil::SetSourceIdentities(symbolId, item.m_group.m_identities);
    CSysDwgLineTarget target;
    target.m_entityId = symbolId;
    CSystemDrawingUtil::GetMergedCableDimensionItems(strSubSystemName, item.m_dLength, item.m_cables,
                                                     target.m_dimensionItems);
    targets.push_back(target);

    const double dOffset = 0.1 * m_dTextHeight;
    CTextUtil::SetAlignment(AddText({x, y + 0.75 * Hd + dOffset, 0.0}, device.Name, m_dTextHeight),
                            cad::TextHorzMode::center, cad::TextVertMode::middle);
    CTextUtil::SetAlignment(AddText({x + Wd, y + dOffset, 0.0}, device.RoomName, m_dTextHeight),
                            cad::TextHorzMode::left, cad::TextVertMode::middle);
    if (bZoneModule) {
        const double xModule = x - 1.2 * Wd;
        CBlockUtil::InsertBlockRef(m_zoneModuleBlockId, {xModule, y, 0.0}, 1.0 / m_nDrawingScale, 0.0,
                                   m_strLayer.c_str());
        CTextUtil::SetAlignment(AddText({xModule, y + 0.5 * Hd, 0.0}, L"防区模块", 0.8 * m_dTextHeight),
                                cad::TextHorzMode::center, cad::TextVertMode::middle);
        if (device.DeviceTypeID == kAlarmButtonType) {
            AddText({x + 0.5 * Wd, y - 0.5 * Hd, 0.0}, L"*" + std::to_wstring(item.m_group.m_identities.size()),
                    m_dTextHeight);
            AddText({xModule, y - 0.5 * Hd, 0.0}, L"*1", m_dTextHeight);
        }
    }
    item.m_group.m_bDrawn = true;
}

cad::ObjectId CRuQinBaoJingRailwaySystemDrawingCmd::InsertGroupSymbol(const CDevice& device,
                                                                      const cad::Point3d& pt) const
{
    const cad::ObjectId entityId = device.identity.GetObjectId();
    const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(entityId);
    if (!blockId.isNull())
        return CBlockUtil::InsertBlockRef(blockId, pt, OstrelRDDevice::GetScale(entityId).sx, 0.0,
                                          m_strLayer.c_str());
    // A device held by a room or a cabinet has no symbol of its own: its
    // named box stands in, so the fan still reaches something.
    const CSysDwgLineLabel label(m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strLayer, 256);
    return CSystemDrawingUtil::InsertDeviceBlock(pt, device.identity, m_strLayer, 256, label);
}

void CRuQinBaoJingRailwaySystemDrawingCmd::DrawColumnLinks(double x, double y, double dColumnStep,
                                                           double dDetectorBusOffset, double dKeyboardBusOffset,
                                                           const std::vector<CSysDwgLineTarget>& detectorTargets,
                                                           const std::vector<CSysDwgLineTarget>& keyboardTargets,
                                                           std::optional<cad::Point3d>& ptDetectorBus,
                                                           std::optional<cad::Point3d>& ptKeyboardBus)
{
    const cad::Point3d& P = m_ptInsert;
    const double Hd = m_dDeviceHeight;
    const bool bFirstColumn = x - P.x <= dColumnStep + 1e-9;
    const cad::Point3d F(x - dDetectorBusOffset, bFirstColumn ? P.y : y - Hd, 0.0);
    const cad::Point3d K(x - dKeyboardBusOffset, bFirstColumn ? P.y + 2.7 * Hd : y - 3.5 * Hd, 0.0);
    // Both joins turn by where the previous detector bus point lay.
    const bool bAcrossFirst = ptDetectorBus && std::fabs(ptDetectorBus->y - P.y) >= Hd;
    if (!detectorTargets.empty())
        CSysDwgPatternUtil::DrawFanLinksVertical({F.x, F.y}, detectorTargets, CSysDwgPatternUtil::kRounded,
                                                 0.5 * m_dTextHeight, m_dTextHeight, m_dWidthFactor, m_textStyleId,
                                                 m_strLayer, 256);
    if (ptDetectorBus)
        JoinBus(*ptDetectorBus, F, bAcrossFirst);
    if (!keyboardTargets.empty())
        CSysDwgPatternUtil::DrawFanLinksVertical({K.x, K.y}, keyboardTargets, CSysDwgPatternUtil::kRounded,
                                                 0.25 * m_dTextHeight, m_dTextHeight, m_dWidthFactor, m_textStyleId,
                                                 m_strLayer, 256);
    if (ptKeyboardBus)
        JoinBus(*ptKeyboardBus, K, bAcrossFirst);
    ptDetectorBus = F;
    ptKeyboardBus = K;
}

void CRuQinBaoJingRailwaySystemDrawingCmd::JoinBus(const cad::Point3d& ptFrom, const cad::Point3d& ptTo,
                                                   bool bAcrossFirst) const
{
    const cad::Point3d corner =
        bAcrossFirst ? cad::Point3d(ptTo.x, ptFrom.y, 0.0) : cad::Point3d(ptFrom.x, ptTo.y, 0.0);
    AddPolyline({ptFrom, corner, ptTo});
}

cad::ObjectId CRuQinBaoJingRailwaySystemDrawingCmd::AddText(const cad::Point3d& pt, const std::wstring& text,
                                                            double dHeight) const
{
    return CTextUtil::Add(pt, text.c_str(), dHeight, m_dWidthFactor, m_textStyleId, 0.0, m_strLayer.c_str(),
                          cad::workingDatabase());
}

cad::ObjectId CRuQinBaoJingRailwaySystemDrawingCmd::AddPolyline(const std::vector<cad::Point3d>& points) const
{
    cad::Point2dArray vertices;
    for (const cad::Point3d& pt : points)
        vertices.emplace_back(pt.x, pt.y);
    return CPolylineUtil::Add(vertices, 0.0, m_strLayer.c_str());
}
