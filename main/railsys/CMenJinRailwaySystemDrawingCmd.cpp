#include "main/railsys/CMenJinRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CFileUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

const wchar_t* const kMarkerA = L"连接点A";
const wchar_t* const kMarkerB = L"连接点B";
// Sizes of the rectangles relative to the largest controller symbol.
constexpr double kRectWidthPerController = 0.8388;
constexpr double kCoreHeightPerController = 19.710187932739863;
constexpr double kSwitchHeightPerCore = 0.687;

bool RefuseStar(const wchar_t* text)
{
    cad::MessageBox::show(text);
    return false;
}

std::wstring RectName(const CDevice& device)
{
    return cad::format(L"%s(%s)", device.Name.c_str(), device.RoomName.c_str());
}

cad::Point3d MarkerOrOrigin(const std::map<std::wstring, cad::Point3d>& markers, const wchar_t* name)
{
    const auto it = markers.find(name);
    return it == markers.end() ? cad::Point3d::kOrigin : it->second;
}

} // namespace

CMenJinRailwaySystemDrawingCmd::CMenJinRailwaySystemDrawingCmd() = default;

CMenJinRailwaySystemDrawingCmd::~CMenJinRailwaySystemDrawingCmd() = default;

void CMenJinRailwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"\n绘图比例未设置,请设置绘图比例后重试.") ||
        !CSystemDrawingPreamble::LoadTopology())
        return;
    CollectDevices();
    CDevice core;
    std::vector<CMenJinSwitchInfo> switches;
    if (!CollectStar(CTopologyMap::GetInstance(), core, switches) || !PrepareDrawing())
        return;
    CCableDbUtil::RefreshCableCache();
    DrawSystem(core, switches);
}

CMenJinLinkInfo CMenJinRailwaySystemDrawingCmd::LinkInfo(const CDeviceLink& link, const CTopologyMap& topology) const
{
    CMenJinLinkInfo info;
    info.m_links.push_back(link);
    if (!CDeviceLink::ParseCables(link.cables, info.m_cables))
        info.m_cables.clear();
    info.m_dLength = topology.GetLinkCableLength(link.GetKey());
    info.m_strRoomName = m_model.GetDevice(link.childDeviceIdentity).RoomName;
    return info;
}

bool CMenJinRailwaySystemDrawingCmd::CollectStar(const CTopologyMap& topology, CDevice& core,
                                                 std::vector<CMenJinSwitchInfo>& switches) const
{
    const std::vector<CDevice> cores = m_model.GetDevicesOfType(kCoreSwitchType);
    if (cores.size() != 1)
        return RefuseStar(L"本图应当有且只有一个旅服核心交换机.");
    core = cores.front();
    switches.clear();
    for (const CDeviceLink& link : ChildLinks(core.identity, L"")) {
        const CDevice child = m_model.GetDevice(link.childDeviceIdentity);
        if (child.DeviceTypeID != kAccessSwitchType)
            continue;
        CMenJinSwitchInfo switchInfo;
        switchInfo.m_device = child;
        switchInfo.m_link = LinkInfo(link, topology);
        switches.push_back(std::move(switchInfo));
    }
    if (switches.empty())
        return RefuseStar(L"旅服核心交换机下未接入有效的旅服接入交换机");
    for (CMenJinSwitchInfo& switchInfo : switches)
        for (const CDeviceLink& link : ChildLinks(switchInfo.m_device.identity, L"")) {
            CMenJinControllerInfo controller;
            controller.m_device = m_model.GetDevice(link.childDeviceIdentity);
            controller.m_link = LinkInfo(link, topology);
            switchInfo.m_controllers.push_back(std::move(controller));
        }
    for (CMenJinSwitchInfo& switchInfo : switches)
        for (CMenJinControllerInfo& controller : switchInfo.m_controllers)
            for (const CDeviceLink& link : ChildLinks(controller.m_device.identity, L"")) {
                if (link.cables.empty())
                    return RefuseStar(L"请先完成所有连接关系中线缆的定义.");
                controller.m_deviceLinks.push_back(LinkInfo(link, topology));
                // Rooms differing only in case are one room: the devices are
                // grouped under it ignoring case, so a second spelling would
                // draw them twice.
                const std::wstring& room = controller.m_deviceLinks.back().m_strRoomName;
                if (std::none_of(controller.m_roomNames.begin(), controller.m_roomNames.end(),
                                 [&](const std::wstring& known) { return cad::equalsNoCase(known, room); }))
                    controller.m_roomNames.push_back(room);
            }
    return true;
}

bool CMenJinRailwaySystemDrawingCmd::PrepareDrawing()
{
    if (!AskInsertionPoint())
        return false;
    const CSystemDrawingPreamble::Size controller = CSystemDrawingPreamble::MeasureLargestSymbol(
        m_model.GetDevices(),
        [](const CDevice& device) {
            return device.DeviceTypeID == kMultiDoorControllerType || device.DeviceTypeID == kSingleDoorControllerType;
        },
        m_nDrawingScale);
    m_dControllerWidth = controller.dWidth;
    m_dControllerHeight = controller.dHeight;
    const std::wstring reference = CAppDirectoryUtility::GetBlockDirectory() + L"组合设备/国铁门禁受控设备.dwg";
    if (!CFileUtil::Exist(reference))
        return RefuseStar(cad::format(L"文件\"%s\"缺失,请确认.", reference.c_str()).c_str());
    return true;
}

void CMenJinRailwaySystemDrawingCmd::DrawSystem(const CDevice& core, const std::vector<CMenJinSwitchInfo>& switches)
{
    const double Wr = kRectWidthPerController * m_dControllerWidth;
    const double Hr = kCoreHeightPerController * m_dControllerHeight;
    const double Hs = kSwitchHeightPerCore * Hr;
    DrawNamedRect(m_ptInsert, Wr, Hr, RectName(core), m_dTextHeight, core);
    double dX = m_ptInsert.x + Wr;
    double dFirstSwitchX = 0.0;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const cad::Point3d Q = DrawSwitch(switches[i], Hr, Hs, Wr, dX);
        DrawSwitchLink(i, switches[i], Q, Hr, Hs, Wr, dFirstSwitchX);
    }
}

void CMenJinRailwaySystemDrawingCmd::DrawSwitchLink(std::size_t nIndex, const CMenJinSwitchInfo& switchInfo,
                                                    const cad::Point3d& Q, double Hr, double Hs, double Wr,
                                                    double& dFirstSwitchX) const
{
    const cad::Point3d& P = m_ptInsert;
    if (nIndex == 0) {
        CLineUtil::Add(cad::Point3d(Q.x - 0.5 * Wr, Q.y, 0.0), cad::Point3d(P.x + 0.5 * Wr, Q.y, 0.0),
                       m_strLayer.c_str());
        dFirstSwitchX = Q.x;
        return;
    }
    // Later switches are routed below the first switch column, each one
    // rectangle width further out than the one before.
    const double k = static_cast<double>(nIndex - 1);
    const double startY = P.y + 0.5 * Hr - 0.8 * Hr - k * Wr;
    const double lowY = P.y + 0.5 * Hr - 1.5 * Hs - 2.0 * Wr - k * Wr;
    const cad::Point3d start(P.x + 0.5 * Wr, startY, 0.0), turn(dFirstSwitchX - k * Wr, startY, 0.0);
    AddPolyline({start, turn, cad::Point3d(turn.x, lowY, 0.0), cad::Point3d(Q.x - 2.5 * Wr, lowY, 0.0),
                 cad::Point3d(Q.x - 2.5 * Wr, Q.y, 0.0), cad::Point3d(Q.x - 0.5 * Wr, Q.y, 0.0)});
    AddCableLabel(start + (turn - start) / 2.0, OstrelWcDimension::kMiddle,
                  CableItems(switchInfo.m_link.m_dLength, switchInfo.m_link.m_cables), {});
}

cad::Point3d CMenJinRailwaySystemDrawingCmd::DrawSwitch(const CMenJinSwitchInfo& switchInfo, double Hr, double Hs,
                                                        double Wr, double& dX)
{
    const cad::Point3d Q(dX + 3.0 * Wr, m_ptInsert.y + 0.5 * Hr - 0.5 * Hs, 0.0);
    DrawNamedRect(Q, Wr, Hs, RectName(switchInfo.m_device), m_dTextHeight, switchInfo.m_device);
    double dY = Q.y - Hs;
    std::vector<CSysDwgLineTarget> targets;
    for (const CMenJinControllerInfo& controller : switchInfo.m_controllers) {
        CSysDwgLineTarget target;
        target.m_entityId = DrawController(controller, Q.x + 10.0 * m_dControllerWidth, dY, dX);
        target.m_dimensionItems = CableItems(controller.m_link.m_dLength, controller.m_link.m_cables);
        targets.push_back(std::move(target));
    }
    if (!targets.empty()) {
        CLineUtil::Add(cad::Point3d(Q.x + 0.5 * Wr, Q.y, 0.0), cad::Point3d(Q.x + Wr, Q.y, 0.0), m_strLayer.c_str());
        CSysDwgPatternUtil::DrawFanLinksVertical(cad::Point2d(Q.x + Wr, Q.y), targets, CSysDwgPatternUtil::kRounded,
                                                 300.0, m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strLayer,
                                                 256);
    }
    return Q;
}

cad::ObjectId CMenJinRailwaySystemDrawingCmd::InsertControllerSymbol(const CDevice& controller, const cad::Point3d& pt,
                                                                     double& dWidth, double& dHeight) const
{
    const cad::ObjectId entityId = controller.identity.GetObjectId();
    const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(entityId);
    cad::ObjectId symbolId;
    if (blockId.isNull()) {
        // A controller held by a cabinet or room has no symbol of its own:
        // the named box stands in for it.
        const CSysDwgLineLabel label(m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strLayer, 256);
        symbolId = CSystemDrawingUtil::InsertDeviceBlock(pt, controller.identity, m_strLayer, 256, label);
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(symbolId, extents);
        dWidth = extents.maxPoint().x - extents.minPoint().x;
        dHeight = extents.maxPoint().y - extents.minPoint().y;
        CBlockUtil::SetCenterPoint(symbolId, cad::Point3d(pt.x, pt.y + 0.5 * dHeight, 0.0));
    } else {
        const double dScale = OstrelRDDevice::GetScale(entityId).sx;
        CSystemDrawingUtil::GetBlockSize(blockId, dScale, dWidth, dHeight);
        symbolId = CBlockUtil::InsertBlockRef(blockId, cad::Point3d(pt.x, pt.y + 0.5 * dHeight, 0.0), dScale, 0.0,
                                              m_strLayer.c_str());
    }
    if (!symbolId.isNull())
        CSystemDrawingUtil::AddDeviceGcslXData(controller, symbolId, 1.0);
    return symbolId;
}

cad::ObjectId CMenJinRailwaySystemDrawingCmd::DrawController(const CMenJinControllerInfo& controller, double dColumnX,
                                                             double& dY, double& dX)
{
    double bw = 0.0, bh = 0.0;
    const cad::ObjectId symbolId = InsertControllerSymbol(controller.m_device, cad::Point3d(dColumnX, dY, 0.0), bw, bh);
    const cad::Point3d B0(dColumnX, dY + 0.5 * bh, 0.0);
    double dy = 0.0;
    cad::Extents3d extents;
    if (CExtentUtil::GetExtent(symbolId, extents))
        dy = 0.5 * (extents.minPoint().y + extents.maxPoint().y) - B0.y;
    for (const std::wstring& room : controller.m_roomNames)
        for (const CMenJinLinkInfo& deviceLink : controller.m_deviceLinks) {
            if (!cad::equalsNoCase(deviceLink.m_strRoomName, room))
                continue;
            if (!DrawControlledDevice(deviceLink, room, dColumnX, B0, bw, bh, dy, dY))
                return symbolId;
            dY += 7.0 * m_dControllerHeight;
        }
    dX = std::max(dX, dColumnX + 15.0 * m_dControllerWidth);
    return symbolId;
}

bool CMenJinRailwaySystemDrawingCmd::DrawControlledDevice(const CMenJinLinkInfo& deviceLink, const std::wstring& strRoom,
                                                          double dColumnX, const cad::Point3d& B0, double bw,
                                                          double bh, double dy, double dY)
{
    const double Wc = m_dControllerWidth, Hc = m_dControllerHeight;
    const CDeviceIdentity& device = deviceLink.m_links.front().childDeviceIdentity;
    std::wstring path;
    cad::ObjectIdArray ids;
    double s2 = 1.0;
    const cad::Point3d D0(dColumnX + 4.0 * Wc, dY + bh, 0.0);
    if (!CombinedDeviceFile(device, path) || !InsertCombinedDevice(path, device, D0, ids, s2)) {
        cad::printToCommandLine(cad::format(L"\n程序后台文件%s缺失.", path.c_str()));
        return false;
    }
    const cad::Point2d frameLow(dColumnX + 1.3 * bw, dY - Hc), frameHigh(frameLow.x + 12.0 * Wc, frameLow.y + 6.0 * Hc);
    CPolylineUtil::AddRectangle(frameLow, frameHigh, 0.0, m_strLayer.c_str());
    if (!strRoom.empty())
        AddAlignedText(cad::Point3d(frameHigh.x - Wc, 0.5 * (frameLow.y + frameHigh.y), 0.0), strRoom,
                       cad::TextHorzMode::middle, cad::TextVertMode::middle, 256);
    const std::map<std::wstring, cad::Point3d> markers = TakeMarkers(ids, {kMarkerA, kMarkerB});
    const cad::Point3d A = MarkerOrOrigin(markers, kMarkerA), B = MarkerOrOrigin(markers, kMarkerB);
    constexpr int kRed = 1;
    if (std::fabs(D0.y - B0.y) >= Hc) {
        const double top = B0.y + dy + 0.5 * bh;
        AddPolyline({B, cad::Point3d(B0.x + 0.25 * bw, B.y, 0.0), cad::Point3d(B0.x + 0.25 * bw, top, 0.0)},
                    100.0 * s2, kRed);
        AddPolyline({A, cad::Point3d(B0.x - 0.25 * bw, A.y, 0.0), cad::Point3d(B0.x - 0.25 * bw, top, 0.0)}, 0.0,
                    kRed);
    } else {
        const double low = B0.y - 0.3 * bh;
        AddPolyline({B, cad::Point3d(B.x, low, 0.0), cad::Point3d(B0.x + 0.5 * bw, low, 0.0)}, 100.0 * s2, kRed);
        AddPolyline({A, cad::Point3d(A.x - 0.5 * bw, A.y, 0.0), cad::Point3d(A.x - 0.5 * bw, low + 0.3 * Hc, 0.0),
                     cad::Point3d(B0.x + 0.5 * bw, low + 0.3 * Hc, 0.0)},
                    0.0, kRed);
    }
    // A link of a controlled device carries two cables: the label shows the
    // last below the line and the others above it.
    std::vector<CDimensionItem> items = CableItems(deviceLink.m_dLength, deviceLink.m_cables);
    if (items.size() <= 1)
        cad::printToCommandLine(L"\n注意,连接信息应该存在两种规格");
    if (!items.empty()) {
        const std::vector<CDimensionItem> lower{items.back()};
        items.pop_back();
        AddCableLabel(cad::Point3d(B.x, A.y, 0.0), OstrelWcDimension::kStartEnd, items, lower);
    }
    return true;
}
