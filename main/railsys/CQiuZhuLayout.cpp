/*
 * Draws a box per panel and, right of it, rows of the help buttons linked to it. DrawPanelTree has
 * the rows drawn first, because their height sets the height of the box. GroupRows sorts the links
 * into rows by the room each button stands in, using a room index that is built on first use and
 * kept for later panels. Symbols, lines and texts are drawn through the shared frame.
 */
#include "main/railsys/CQiuZhuLayout.h"

#include "main/railsys/CSwitchTreeLayout.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"

#include "host/database/Database.h"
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
// The axis-grid range stands this far below a symbol's slot, on its baseline.
constexpr double kHelpRangeDrop = 100.0 + 300.0;
constexpr int kHelpRoomsPerIndexCell = 10;

// The plan position of the link's child when a device entity holds it.
std::optional<cad::Point3d> HelpButtonPosition(const CDeviceLink& link)
{
    // The guard stays empty when the id does not open as a device entity; such a button goes to
    // the rows without a room.
    cad::ObjectGuard<OstrelRDDevice> device(link.childDeviceIdentity.GetObjectId(), cad::OpenMode::forRead);
    if (!device)
        return std::nullopt;
    return device->GetPosition();
}

} // namespace

CQiuZhuLayout::CQiuZhuLayout(CSwitchTreeLayout& frame) : m_frame(frame) {}

// Defined here because the header only forward-declares the spatial index that the unique_ptr
// deletes.
CQiuZhuLayout::~CQiuZhuLayout() = default;

std::vector<CDevice> CQiuZhuLayout::ChildCandidates(const std::vector<CDevice>& devices)
{
    return CSystemDrawingUtil::GetDevicesOfType(devices, kHelpButtonType);
}

void CQiuZhuLayout::DrawTrees(const std::vector<CDevice>& panels)
{
    cad::Point3d pt = m_frame.GetSetting().ptInsert;
    CSwitchTreeLayout::StackTrees(panels, pt, [this](const CDevice& panel, const cad::Point3d& ptTopLeft) {
        return DrawPanelTree(panel, ptTopLeft);
    });
}

double CQiuZhuLayout::DrawPanelTree(const CDevice& panel, const cad::Point3d& ptTopLeft)
{
    const double w = CSwitchTreeLayout::NumberWidth(panel, kHelpMinBoxWidth);
    // A box 200 wide would give 300, so the minimum of 3000 applies; a box 2400 wide gives 3600.
    const double g = std::max(1.5 * w, kHelpMinGap);
    const double rows = DrawHelpRows(panel, ptTopLeft + cad::Vector3d(w, 0, 0), g);
    const double h = std::max(rows, kHelpMinBoxHeight);
    // The box is placed by its centre: with w 200 and h 900 that is 100 right of and 450 below the
    // top left corner.
    m_frame.DrawDeviceBox(ptTopLeft + cad::Vector3d(w / 2, -h / 2, 0), panel, h, w);
    return h;
}

void CQiuZhuLayout::IndexRooms()
{
    // Set before the early return below, so a drawing without named rooms is not scanned again for
    // each panel.
    m_bRoomsIndexed = true;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
        if (room && !room->GetName().empty()) {
            // The order number is the room's index in m_rooms, so it must be taken before the room
            // is appended.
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

std::optional<std::size_t> CQiuZhuLayout::FirstRoomHolding(const cad::Point3d& pt) const
{
    if (!m_pRoomIndex)
        return std::nullopt;
    cad::ObjectIdArray nearby;
    // The small square only finds candidates; IsPointIn decides.
    m_pRoomIndex->GetEntitiesInRectangle({pt.x - 1.0, pt.y - 1.0}, {pt.x + 1.0, pt.y + 1.0}, nearby);
    std::optional<std::size_t> first;
    for (const cad::ObjectId& id : nearby) {
        const std::size_t order = m_roomOrder.at(id);
        // Rooms later than the best one so far are not opened. With nearby orders 5, 2, 7 and room
        // 5 holding the point, room 2 is still tested and room 7 is skipped.
        if (first && *first < order)
            continue;
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
        if (room && room->IsPointIn(pt))
            first = order;
    }
    return first;
}

std::vector<std::vector<CDeviceLink>> CQiuZhuLayout::GroupRows(const std::vector<CDeviceLink>& links)
{
    if (!m_bRoomsIndexed)
        IndexRooms();
    // Keyed by room order, so walking the map yields the rows in drawing order.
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
    // The last row takes what is left: 19 links give rows of 8, 8 and 3.
    for (std::size_t i = 0; i < rest.size(); i += kButtonsPerRow)
        rows.emplace_back(rest.begin() + static_cast<std::ptrdiff_t>(i),
                          rest.begin() + static_cast<std::ptrdiff_t>(std::min(i + kButtonsPerRow, rest.size())));
    return rows;
}

double CQiuZhuLayout::DrawHelpRows(const CDevice& panel, const cad::Point3d& ptStart, double dGap)
{
    double total = 0.0;
    cad::Point3d r = ptStart;
    for (const std::vector<CDeviceLink>& row : GroupRows(m_frame.GetChildLinks(panel.identity, L""))) {
        const double h = DrawHelpRow(row, r, dGap);
        // The total reaches from the start to the bottom of the latest row. Rows 900 and 3000 high
        // give 900 first, then a step of 4000 and a total of 7000.
        total = (ptStart.y - r.y) + h;
        r.y -= std::max(1.5 * h, kHelpMinRowStep);
    }
    return total;
}

double CQiuZhuLayout::DrawHelpRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart, double dGap)
{
    cad::Point3d x0 = ptRowStart + cad::Vector3d(dGap, 0, 0);
    double tallest = 0.0, lastWidth = 0.0;
    for (const CDeviceLink& link : links) {
        const CDevice* child = m_frame.FindChild(link);
        // A link whose child is not among the candidates or is no terminal device takes no slot in
        // the row.
        if (!child || !child->IsTerminalDevice)
            continue;
        const cad::Point3d a = x0 - cad::Vector3d(0, kHelpSymbolDrop, 0);
        double h = 0.0, w = 0.0;
        m_frame.DrawDeviceSymbol(a, *child, kHelpMinSymbolHeight, CSwitchTreeLayout::SymbolAnchor::kTopCentre, h, w);
        // The text position needs the height that DrawDeviceSymbol has just returned, so the
        // symbol comes first.
        m_frame.DrawAxisRangeText(a - cad::Vector3d(0, h + kHelpRangeDrop, 0), *child);
        tallest = std::max(tallest, h);
        m_frame.DrawLine(x0, a);
        m_frame.DrawLinkCableLabel(x0 + cad::Vector3d(0, 10.0, 0), link);
        x0.x += 4.0 * w;
        lastWidth = w;
    }
    // Takes back the last step so that the row line ends above the last symbol. Widths 300 and 500
    // from x 3000 move to 4200 and 6200, then back to 4200.
    x0.x -= 4.0 * lastWidth;
    m_frame.DrawLine(ptRowStart, x0);
    // The height ends at the tallest symbol; the range text below it is not counted. A row without
    // symbols still answers 400.
    return tallest + kHelpSymbolDrop;
}
