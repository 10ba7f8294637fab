#include "main/railsys/CQiuZhuRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CDimensionItem.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"

#include "host/database/ObjectGuard.h"

#include <algorithm>

namespace {

constexpr double kHelpMinGap = 3000.0;
constexpr double kHelpMinBoxWidth = 200.0;
constexpr double kHelpMinBoxHeight = 500.0;
constexpr double kHelpMinSymbolHeight = 500.0;
constexpr double kHelpMinRowStep = 4000.0;
// The symbols hang this far below the row line.
constexpr double kHelpSymbolDrop = 400.0;
constexpr int kHelpRoomsPerIndexCell = 10;

// The plan position of the link's child when a device entity holds it.
std::optional<cad::Point3d> HelpButtonPosition(const CDeviceLink& link)
{
    cad::ObjectGuard<OstrelRDDevice> device(link.childDeviceIdentity.GetObjectId(), cad::OpenMode::forRead);
    if (!device)
        return std::nullopt;
    return device->GetPosition();
}

} // namespace

CQiuZhuRailwaySystemDrawingCmd::CQiuZhuRailwaySystemDrawingCmd()
    : CRailwaySystemDrawingCmd({L"求助系统图", 11, 5000, 5500, 5001, L"\n没有发现求助配线架!",
                                L"\n绘图比例未设置,请设置绘图比例后重试.", LabelForm::kLeftShifted})
{
}

CQiuZhuRailwaySystemDrawingCmd::~CQiuZhuRailwaySystemDrawingCmd() = default;

std::vector<CDevice> CQiuZhuRailwaySystemDrawingCmd::ChildCandidates(const std::vector<CDevice>& devices) const
{
    return CSystemDrawingUtil::GetDevicesOfType(devices, kHelpButtonType);
}

double CQiuZhuRailwaySystemDrawingCmd::DrawRootTree(const CDevice& root, const cad::Point3d& ptTopLeft,
                                                    const CTopologyMap& topology)
{
    return DrawPanelTree(root, ptTopLeft, topology);
}

double CQiuZhuRailwaySystemDrawingCmd::DrawPanelTree(const CDevice& panel, const cad::Point3d& ptTopLeft,
                                                     const CTopologyMap& topology)
{
    const double w = NumberWidth(panel, kHelpMinBoxWidth);
    const double g = std::max(1.5 * w, kHelpMinGap);
    const double rows = DrawHelpRows(panel, ptTopLeft + cad::Vector3d(w, 0, 0), g, kHelpMinSymbolHeight, topology);
    const double h = std::max(rows, kHelpMinBoxHeight);
    DrawDeviceBox(ptTopLeft + cad::Vector3d(w / 2, -h / 2, 0), panel, h, w);
    return h;
}

void CQiuZhuRailwaySystemDrawingCmd::IndexRooms()
{
    m_bRoomsIndexed = true;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
        if (room && !room->GetName().empty()) {
            m_roomOrder.emplace(id, m_rooms.size());
            m_rooms.push_back(id);
        }
    }
    // Without rooms the index would fall back to indexing model space.
    if (m_rooms.empty())
        return;
    m_pRoomIndex = std::make_unique<CEntitySpatialIndex>();
    m_pRoomIndex->CreateByBlockCount(m_rooms, kHelpRoomsPerIndexCell);
}

std::optional<std::size_t> CQiuZhuRailwaySystemDrawingCmd::FirstRoomHolding(const cad::Point3d& pt) const
{
    if (!m_pRoomIndex)
        return std::nullopt;
    cad::ObjectIdArray nearby;
    m_pRoomIndex->GetEntitiesInRectangle({pt.x - 1.0, pt.y - 1.0}, {pt.x + 1.0, pt.y + 1.0}, nearby);
    std::optional<std::size_t> first;
    for (const cad::ObjectId& id : nearby) {
        const std::size_t order = m_roomOrder.at(id);
        if (first && *first < order)
            continue;
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
        if (room && room->IsPointIn(pt))
            first = order;
    }
    return first;
}

std::vector<std::vector<CDeviceLink>> CQiuZhuRailwaySystemDrawingCmd::GroupRows(const std::vector<CDeviceLink>& links)
{
    if (!m_bRoomsIndexed)
        IndexRooms();
    std::map<std::size_t, std::vector<CDeviceLink>> byRoom;
    std::vector<CDeviceLink> rest;
    for (const CDeviceLink& link : links) {
        const std::optional<cad::Point3d> position = HelpButtonPosition(link);
        const std::optional<std::size_t> room = position ? FirstRoomHolding(*position) : std::nullopt;
        (room ? byRoom[*room] : rest).push_back(link);
    }
    std::vector<std::vector<CDeviceLink>> rows;
    for (auto& [order, row] : byRoom)
        rows.push_back(std::move(row));
    for (std::size_t i = 0; i < rest.size(); i += kButtonsPerRow)
        rows.emplace_back(rest.begin() + static_cast<std::ptrdiff_t>(i),
                          rest.begin() + static_cast<std::ptrdiff_t>(std::min(i + kButtonsPerRow, rest.size())));
    return rows;
}

double CQiuZhuRailwaySystemDrawingCmd::DrawHelpRows(const CDevice& panel, const cad::Point3d& ptStart, double dGap,
                                                    double dMinHeight, const CTopologyMap& topology)
{
    double total = 0.0;
    cad::Point3d r = ptStart;
    for (const std::vector<CDeviceLink>& row : GroupRows(GetChildLinks(panel.identity, L""))) {
        const double h = DrawHelpRow(row, r, dGap, dMinHeight, topology);
        total = (ptStart.y - r.y) + h;
        r.y -= std::max(1.5 * h, kHelpMinRowStep);
    }
    return total;
}

double CQiuZhuRailwaySystemDrawingCmd::DrawHelpRow(const std::vector<CDeviceLink>& links,
                                                   const cad::Point3d& ptRowStart, double dGap, double dMinHeight,
                                                   const CTopologyMap& topology)
{
    cad::Point3d x0 = ptRowStart + cad::Vector3d(dGap, 0, 0);
    double tallest = 0.0, lastWidth = 0.0;
    for (const CDeviceLink& link : links) {
        const CDevice* child = FindDevice(link.childDeviceIdentity);
        if (!child || !child->IsTerminalDevice)
            continue;
        const cad::Point3d a = x0 - cad::Vector3d(0, kHelpSymbolDrop, 0);
        double h = 0.0, w = 0.0;
        DrawDeviceSymbol(a, *child, dMinHeight, SymbolAnchor::kTopCentre, h, w);
        DrawAxisRangeText(a - cad::Vector3d(0, h + 100.0 + 300.0, 0), *child);
        tallest = std::max(tallest, h);
        DrawLine(x0, a);
        std::vector<CDimensionItem> items;
        GetLinkCableItems(link, items, topology);
        DrawCableLabel(x0 + cad::Vector3d(0, 10.0, 0), items);
        x0.x += 4.0 * w;
        lastWidth = w;
    }
    x0.x -= 4.0 * lastWidth;
    DrawLine(ptRowStart, x0);
    return tallest + kHelpSymbolDrop;
}
