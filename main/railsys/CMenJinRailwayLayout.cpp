/*
 * Lays out the railway access-control network as a star: one core switch, its access switches to
 * the right, their controllers and the controlled devices. CollectStar reads the tree from the
 * held links, or gives a refusal; DrawSystem then draws that tree into the pen. Sizes derive from
 * the largest controller symbol and travel in a Run with the settings, pen and notes. A running
 * right edge places each switch column beyond the one before, and a running height stacks the
 * devices inside a column. Problems met while drawing become notes for the caller to print.
 */
#include "main/railsys/CMenJinRailwayLayout.h"

#include "main/railsys/CMenJinCombinedDrawings.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace {

const wchar_t* const kMarkerA = L"连接点A";
const wchar_t* const kMarkerB = L"连接点B";
// Sizes of the rectangles relative to the largest controller symbol.
constexpr double kRectWidthPerController = 0.8388;
constexpr double kCoreHeightPerController = 19.710187932739863;
constexpr double kSwitchHeightPerCore = 0.687;

std::wstring MenJinRectName(const CDevice& device)
{
    return cad::format(L"%s(%s)", device.Name.c_str(), device.RoomName.c_str());
}

// An exact lookup is enough although the drawing's markers are matched ignoring case: the map is
// keyed by the names that were asked for, not by the spelling in the file.
cad::Point3d MenJinMarkerOrOrigin(const std::map<std::wstring, cad::Point3d>& markers, const wchar_t* name)
{
    const auto it = markers.find(name);
    return it == markers.end() ? cad::Point3d::kOrigin : it->second;
}

} // namespace

// The state of one DrawSystem call, handed to each helper so that the layout itself stays const.
// It holds references to the caller's setting, sources and pen and must not outlive the call.
struct CMenJinRailwayLayout::Run {
    const Setting& setting;
    CMenJinCombinedDrawings& combined;
    CDrawingPen& pen;
    std::vector<CMenJinNote> notes;
    // The largest controller symbol, the rectangles' width, the core
    // switch's and an access switch's heights.
    double Wc = 0.0, Hc = 0.0, Wr = 0.0, Hr = 0.0, Hs = 0.0;
};

CMenJinRailwayLayout::CMenJinRailwayLayout(const CStationModel& model) : m_model(model) {}

CMenJinLinkInfo CMenJinRailwayLayout::LinkInfo(const CDeviceLink& link, const CTopologyMap& topology) const
{
    CMenJinLinkInfo info;
    info.m_links.push_back(link);
    // Cable text that fails to parse gives an empty list, not the part read so far.
    if (!CDeviceLink::ParseCables(link.cables, info.m_cables))
        info.m_cables.clear();
    info.m_dLength = topology.GetLinkCableLength(link.GetKey());
    info.m_strRoomName = m_model.GetDevice(link.childDeviceIdentity).RoomName;
    return info;
}

// Fills the star level by level: access switches, then their controllers, then the controlled
// devices. A refusal can come after switches has been partly filled, so the caller may use the
// results only with Refusal::none.
CMenJinRailwayLayout::Refusal CMenJinRailwayLayout::CollectStar(const CTopologyMap& topology, CDevice& core,
                                                                std::vector<CMenJinSwitchInfo>& switches) const
{
    const std::vector<CDevice> cores = m_model.GetDevicesOfType(kCoreSwitchType);
    // None and several are refused alike, since the star needs exactly one centre.
    if (cores.size() != 1)
        return Refusal::notOneCore;
    core = cores.front();
    switches.clear();
    const CHeldDeviceLinks& links = m_model.GetHeldLinks();
    for (const CDeviceLink& link : links.ChildLinks(core.identity, L"")) {
        const CDevice child = m_model.GetDevice(link.childDeviceIdentity);
        // Other devices linked to the core are passed over. The next level has no such test: each
        // child of an access switch is taken as a controller.
        if (child.DeviceTypeID != kAccessSwitchType)
            continue;
        CMenJinSwitchInfo switchInfo;
        switchInfo.m_device = child;
        switchInfo.m_link = LinkInfo(link, topology);
        switches.push_back(std::move(switchInfo));
    }
    if (switches.empty())
        return Refusal::noAccessSwitch;
    for (CMenJinSwitchInfo& switchInfo : switches)
        for (const CDeviceLink& link : links.ChildLinks(switchInfo.m_device.identity, L"")) {
            CMenJinControllerInfo controller;
            controller.m_device = m_model.GetDevice(link.childDeviceIdentity);
            controller.m_link = LinkInfo(link, topology);
            switchInfo.m_controllers.push_back(std::move(controller));
        }
    for (CMenJinSwitchInfo& switchInfo : switches)
        for (CMenJinControllerInfo& controller : switchInfo.m_controllers)
            for (const CDeviceLink& link : links.ChildLinks(controller.m_device.identity, L"")) {
                // Tests the stored text, not the parsed list: text that is present but unreadable
                // passes here and leaves the link with no cables. Only links to controlled devices
                // are checked.
                if (link.cables.empty())
                    return Refusal::linkWithoutCables;
                controller.m_deviceLinks.push_back(LinkInfo(link, topology));
                // Rooms differing only in case are one room: the devices are
                // grouped under it ignoring case, so a second spelling would
                // draw them twice.
                const std::wstring& room = controller.m_deviceLinks.back().m_strRoomName;
                if (std::none_of(controller.m_roomNames.begin(), controller.m_roomNames.end(),
                                 [&](const std::wstring& known) { return cad::equalsNoCase(known, room); }))
                    controller.m_roomNames.push_back(room);
            }
    return Refusal::none;
}

// Takes the largest symbol among both controller types in the whole model, not just the
// controllers of the star.
void CMenJinRailwayLayout::ControllerSize(int nDrawingScale, double& dWidth, double& dHeight) const
{
    const CSystemDrawingPreamble::Size controller = CSystemDrawingPreamble::MeasureLargestSymbol(
        m_model.GetDevices(),
        [](const CDevice& device) {
            return device.DeviceTypeID == kMultiDoorControllerType || device.DeviceTypeID == kSingleDoorControllerType;
        },
        nDrawingScale);
    dWidth = controller.dWidth;
    dHeight = controller.dHeight;
}

std::vector<CMenJinNote> CMenJinRailwayLayout::DrawSystem(const CDevice& core,
                                                          const std::vector<CMenJinSwitchInfo>& switches,
                                                          const Setting& setting, CMenJinCombinedDrawings& combined,
                                                          CDrawingPen& pen) const
{
    Run run{setting, combined, pen, {}};
    ControllerSize(setting.nDrawingScale, run.Wc, run.Hc);
    // These must be set before anything is drawn, as the helpers only read them. With Wc = 1000
    // and Hc = 100, Wr is 838.8, Hr about 1971 and Hs about 1354.
    run.Wr = kRectWidthPerController * run.Wc;
    run.Hr = kCoreHeightPerController * run.Hc;
    run.Hs = kSwitchHeightPerCore * run.Hr;
    setting.style.NamedRect(pen, setting.ptInsert, run.Wr, run.Hr, MenJinRectName(core), setting.style.TextHeight(),
                            core);
    // The right edge of what has been drawn so far; DrawSwitch reads it to place its column and
    // moves it on.
    double dX = setting.ptInsert.x + run.Wr;
    double dFirstSwitchX = 0.0;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const cad::Point3d Q = DrawSwitch(run, switches[i], dX);
        // The switch comes first because its link needs the centre Q. The first call also stores
        // dFirstSwitchX, which the later links turn at, so the order of the switches matters.
        DrawSwitchLink(run, i, switches[i], Q, dFirstSwitchX);
    }
    // A member of a local object is not moved on return by itself; without std::move the notes
    // would be copied.
    return std::move(run.notes);
}

void CMenJinRailwayLayout::DrawSwitchLink(Run& run, std::size_t nIndex, const CMenJinSwitchInfo& switchInfo,
                                          const cad::Point3d& Q, double& dFirstSwitchX) const
{
    const cad::Point3d& P = run.setting.ptInsert;
    const CMenJinDrawingStyle& style = run.setting.style;
    const double Wr = run.Wr, Hr = run.Hr, Hs = run.Hs;
    if (nIndex == 0) {
        // A level line between the facing edges. It meets the core because the tops of both
        // rectangles are aligned and the switch is the lower one in height.
        run.pen.Line(cad::Point3d(Q.x - 0.5 * Wr, Q.y, 0.0), cad::Point3d(P.x + 0.5 * Wr, Q.y, 0.0), style.Layer());
        dFirstSwitchX = Q.x;
        return;
    }
    // Later switches are routed below the first switch column, each one
    // rectangle width further out than the one before.
    const double k = static_cast<double>(nIndex - 1);
    // With Hr = 2000, Hs = 1374, Wr = 100 and the core at y 0, the second switch's line leaves at
    // -600 and runs along -1261; the third's uses -700 and -1361.
    const double startY = P.y + 0.5 * Hr - 0.8 * Hr - k * Wr;
    const double lowY = P.y + 0.5 * Hr - 1.5 * Hs - 2.0 * Wr - k * Wr;
    // The turn also moves left by one width per link. With a common turn, the next link's level
    // part would run into the vertical part of the one before.
    const cad::Point3d start(P.x + 0.5 * Wr, startY, 0.0), turn(dFirstSwitchX - k * Wr, startY, 0.0);
    style.Polyline(run.pen, {start, turn, cad::Point3d(turn.x, lowY, 0.0), cad::Point3d(Q.x - 2.5 * Wr, lowY, 0.0),
                             cad::Point3d(Q.x - 2.5 * Wr, Q.y, 0.0), cad::Point3d(Q.x - 0.5 * Wr, Q.y, 0.0)});
    style.CableLabel(run.pen, start + (turn - start) / 2.0, OstrelWcDimension::kMiddle,
                     style.CableItems(switchInfo.m_link.m_dLength, switchInfo.m_link.m_cables), {});
}

// Draws one access switch with its controllers and returns the centre of its rectangle, from which
// the caller routes the link to the core. dX is read for the column's place and then moved right
// by the controllers.
cad::Point3d CMenJinRailwayLayout::DrawSwitch(Run& run, const CMenJinSwitchInfo& switchInfo, double& dX) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    const double Wr = run.Wr, Hr = run.Hr, Hs = run.Hs;
    // Aligns the top of the switch with the top of the core: with Hr = 2000 and Hs = 1374 the
    // centre lies 313 above the core's, and 313 + 687 = 1000 is half of Hr.
    const cad::Point3d Q(dX + 3.0 * Wr, run.setting.ptInsert.y + 0.5 * Hr - 0.5 * Hs, 0.0);
    style.NamedRect(run.pen, Q, Wr, Hs, MenJinRectName(switchInfo.m_device), style.TextHeight(), switchInfo.m_device);
    // The first row starts half a switch height below the switch's lower edge. The controllers
    // share this value, and each device drawn moves it up.
    double dY = Q.y - Hs;
    std::vector<CSysDwgLineTarget> targets;
    for (const CMenJinControllerInfo& controller : switchInfo.m_controllers) {
        CSysDwgLineTarget target;
        const cad::BlockReference* symbol = DrawController(run, controller, Q.x + 10.0 * run.Wc, dY, dX);
        cad::Extents3d extents;
        // The fan link aims at the symbol's measured extents. A controller that cannot be measured
        // still gets a target, with default extents, so its cable items are kept.
        if (symbol && symbol->getGeomExtents(extents) == cad::Status::ok)
            target.m_extents = extents;
        target.m_dimensionItems = style.CableItems(controller.m_link.m_dLength, controller.m_link.m_cables);
        targets.push_back(std::move(target));
    }
    if (!targets.empty()) {
        // A short stub from the switch's right edge to the point where the fan to the controllers
        // starts.
        run.pen.Line(cad::Point3d(Q.x + 0.5 * Wr, Q.y, 0.0), cad::Point3d(Q.x + Wr, Q.y, 0.0), style.Layer());
        CSysDwgPatternUtil::DrawFanLinks(run.pen, cad::Point2d(Q.x + Wr, Q.y), targets, CSysDwgPatternUtil::kRounded,
                                         300.0, style.TextHeight(), CMenJinDrawingStyle::kWidthFactor,
                                         style.TextStyleId(), style.Layer(), true, 256);
    }
    return Q;
}

// Draws a controller so that pt is the middle of its lower edge and returns its size through
// dWidth and dHeight, which the caller needs for placing the devices and lines.
cad::BlockReference* CMenJinRailwayLayout::DrawControllerSymbol(Run& run, const CDevice& controller,
                                                                const cad::Point3d& pt, double& dWidth,
                                                                double& dHeight) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    const cad::ObjectId entityId = controller.identity.GetObjectId();
    const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(entityId);
    cad::BlockReference* symbol = nullptr;
    if (blockId.isNull()) {
        // A controller held by a cabinet or room has no symbol of its own:
        // the named box stands in for it.
        const CSysDwgLineLabel label(style.TextHeight(), CMenJinDrawingStyle::kWidthFactor, style.TextStyleId(),
                                     style.Layer(), 256);
        // The size of the box is known only once it exists, so it is drawn at pt, measured, and
        // then moved up by half its height.
        symbol = CSystemDrawingUtil::DrawDeviceBlock(run.pen, pt, controller.identity, style.Layer(), 256, label);
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(symbol, extents);
        dWidth = extents.maxPoint().x - extents.minPoint().x;
        dHeight = extents.maxPoint().y - extents.minPoint().y;
        CBlockUtil::SetCenterPoint(symbol, cad::Point3d(pt.x, pt.y + 0.5 * dHeight, 0.0));
    } else {
        const double dScale = OstrelRDDevice::GetScale(entityId).sx;
        CSystemDrawingUtil::GetBlockSize(blockId, dScale, dWidth, dHeight);
        // Half the height above pt is where the block's insertion point goes. That is the middle
        // of the picture only if the block is drawn around its base point; DrawController measures
        // the difference.
        symbol = run.pen.Block(blockId, cad::Point3d(pt.x, pt.y + 0.5 * dHeight, 0.0), dScale, style.Layer());
    }
    if (symbol)
        CSystemDrawingUtil::AddDeviceGcslXData(controller, symbol, 1.0);
    return symbol;
}

// Draws a controller and, upwards from dY, its devices room by room. The symbol is returned even
// when a device stops the drawing, so that the switch's fan can still reach it.
const cad::BlockReference* CMenJinRailwayLayout::DrawController(Run& run, const CMenJinControllerInfo& controller,
                                                                double dColumnX, double& dY, double& dX) const
{
    double bw = 0.0, bh = 0.0;
    const cad::BlockReference* symbol =
        DrawControllerSymbol(run, controller.m_device, cad::Point3d(dColumnX, dY, 0.0), bw, bh);
    // Fixed before dY moves, as the lines of all the devices lead back to this one point.
    const cad::Point3d B0(dColumnX, dY + 0.5 * bh, 0.0);
    double dy = 0.0;
    cad::Extents3d extents;
    // How far the symbol's real centre lies above B0: extents from 100 to 300 with B0.y at 180
    // give 20. It stays 0 when the symbol cannot be measured.
    if (symbol && symbol->getGeomExtents(extents) == cad::Status::ok)
        dy = 0.5 * (extents.minPoint().y + extents.maxPoint().y) - B0.y;
    // Going through the rooms first brings the devices of one room together; within a room they
    // keep their link order.
    for (const std::wstring& room : controller.m_roomNames)
        for (const CMenJinLinkInfo& deviceLink : controller.m_deviceLinks) {
            if (!cad::equalsNoCase(deviceLink.m_strRoomName, room))
                continue;
            if (!DrawControlledDevice(run, deviceLink, room, dColumnX, B0, bw, bh, dy, dY))
                return symbol;
            // A frame is 6 Hc high, so a step of 7 Hc leaves a gap of one Hc between rows.
            dY += 7.0 * run.Hc;
        }
    // The maximum keeps a later controller from moving the edge back. For a symbol as wide as Wc
    // the frame ends at 13.3 Wc, inside the 15 reserved.
    dX = std::max(dX, dColumnX + 15.0 * run.Wc);
    return symbol;
}

// Draws one device's combined drawing with its frame, room name, two connection lines and cable
// label. It returns false, with a note added, when the combined drawing could not be copied;
// nothing else of the device is drawn then.
bool CMenJinRailwayLayout::DrawControlledDevice(Run& run, const CMenJinLinkInfo& deviceLink,
                                                const std::wstring& strRoom, double dColumnX, const cad::Point3d& B0,
                                                double bw, double bh, double dy, double dY) const
{
    using Outcome = CMenJinCombinedDrawing::Outcome;
    const CMenJinDrawingStyle& style = run.setting.style;
    const double Wc = run.Wc, Hc = run.Hc;
    const CDeviceIdentity& device = deviceLink.m_links.front().childDeviceIdentity;
    const cad::Point3d D0(dColumnX + 4.0 * Wc, dY + bh, 0.0);
    // Comes first because the lines need the markers measured in the copy, and a failure must
    // leave no empty frame behind.
    const CMenJinCombinedDrawing drawing = run.combined.Insert(device, D0, {kMarkerA, kMarkerB}, run.pen);
    if (drawing.m_outcome != Outcome::inserted) {
        if (drawing.m_outcome == Outcome::noProperty)
            run.notes.push_back({CMenJinNote::Kind::noCombinedDevice, m_model.GetDevice(device).GetNameAndNumber()});
        run.notes.push_back({CMenJinNote::Kind::combinedDeviceMissing, drawing.m_strPath});
        return false;
    }
    const cad::Point2d frameLow(dColumnX + 1.3 * bw, dY - Hc), frameHigh(frameLow.x + 12.0 * Wc, frameLow.y + 6.0 * Hc);
    run.pen.Add(CPolylineUtil::NewRectangle(frameLow, frameHigh, 0.0), style.Layer());
    if (!strRoom.empty())
        style.AlignedText(run.pen, cad::Point3d(frameHigh.x - Wc, 0.5 * (frameLow.y + frameHigh.y), 0.0), strRoom,
                          cad::TextHorzMode::middle, cad::TextVertMode::middle, 256);
    const cad::Point3d A = MenJinMarkerOrOrigin(drawing.m_markers, kMarkerA);
    const cad::Point3d B = MenJinMarkerOrOrigin(drawing.m_markers, kMarkerB);
    const double s2 = drawing.m_dScale;
    constexpr int kRed = 1;
    // Separates the row beside the controller from those above it. D0 lies half a symbol height
    // above B0 in the first row: with bh = Hc = 400 that is 200, below Hc. The second row is 2800
    // higher, at 3000, and takes this branch.
    if (std::fabs(D0.y - B0.y) >= Hc) {
        // Rows above come down onto the symbol's upper edge, the wide line right of the centre and
        // the thin one left of it. dy corrects for a symbol not centred on B0.
        const double top = B0.y + dy + 0.5 * bh;
        style.Polyline(run.pen, {B, cad::Point3d(B0.x + 0.25 * bw, B.y, 0.0), cad::Point3d(B0.x + 0.25 * bw, top, 0.0)},
                       100.0 * s2, kRed);
        style.Polyline(run.pen, {A, cad::Point3d(B0.x - 0.25 * bw, A.y, 0.0), cad::Point3d(B0.x - 0.25 * bw, top, 0.0)},
                       0.0, kRed);
    } else {
        // The row beside the controller enters at the symbol's right edge. The thin line runs 0.3
        // Hc above the wide one so that the two stay apart, and steps left by half a symbol width
        // before it turns down.
        const double low = B0.y - 0.3 * bh;
        style.Polyline(run.pen, {B, cad::Point3d(B.x, low, 0.0), cad::Point3d(B0.x + 0.5 * bw, low, 0.0)}, 100.0 * s2,
                       kRed);
        style.Polyline(run.pen,
                       {A, cad::Point3d(A.x - 0.5 * bw, A.y, 0.0), cad::Point3d(A.x - 0.5 * bw, low + 0.3 * Hc, 0.0),
                        cad::Point3d(B0.x + 0.5 * bw, low + 0.3 * Hc, 0.0)},
                       0.0, kRed);
    }
    // A link of a controlled device carries two cables: the label shows the
    // last below the line and the others above it.
    std::vector<CDimensionItem> items = style.CableItems(deviceLink.m_dLength, deviceLink.m_cables);
    // Counts merged items, one per model, so two cables of the same model also give this note.
    if (items.size() <= 1)
        run.notes.push_back({CMenJinNote::Kind::singleCableSpec, L""});
    if (!items.empty()) {
        // The last item is copied before it is removed. Of three models the third goes below and
        // the first two above; a single one goes below, with nothing above.
        const std::vector<CDimensionItem> lower{items.back()};
        items.pop_back();
        style.CableLabel(run.pen, cad::Point3d(B.x, A.y, 0.0), OstrelWcDimension::kStartEnd, items, lower);
    }
    return true;
}
