/*
 * Lays out the metro drawing as groups stacked downwards, each a controller and a power module
 * with one row per power loop. CollectLoops and IndexAcsLoops prepare the loops; DrawSystem then
 * goes through DrawGroup and DrawRowDevice down to the two line methods. Run lives for the whole
 * drawing, while RowState is new for each row and hands the out points of one device to the next,
 * so the devices of a row must be drawn in link order. Offsets are multiples of Wm and Hm, the
 * size of the largest interface module symbol.
 */
#include "main/railsys/CMenJinSubwayLayout.h"

#include "main/railsys/CMenJinCombinedDrawings.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "common/drawing/CDrawingPen.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// DrawRowDevice asks Insert for the points under these names and the line methods look them up by
// the same text, so the names must match those in the combined drawings.
const wchar_t* const kPowerIn = L"Power入接点";
const wchar_t* const kPowerOut = L"Power出接点";
const wchar_t* const kAcsIn = L"ACS入接点";
const wchar_t* const kAcsOut = L"ACS出接点";
// The half circle where the power bus of an upper row crosses the ACS trunk.
constexpr double kBusCrossingBulge = 1.0; // tan(pi / 4)

std::wstring MenJinLoopDeviceLabel(const CStationModel& model, const CDeviceIdentity& identity)
{
    const CDevice device = model.GetDevice(identity);
    return device.Name + L"(" + device.GetNumber() + L")";
}

// The marker's point, the origin when the drawing lacks it.
cad::Point3d MenJinMarkerPoint(const std::map<std::wstring, cad::Point3d>& markers, const wchar_t* name)
{
    const auto it = markers.find(name);
    return it == markers.end() ? cad::Point3d::kOrigin : it->second;
}

} // namespace

// What a run of DrawSystem draws with and the size of an interface module.
struct CMenJinSubwayLayout::Run {
    // References to DrawSystem's arguments, so a Run must not outlive that call.
    const Setting& setting;
    const std::map<std::wstring, CMenJinLoopInfo>& acsLoops;
    CMenJinCombinedDrawings& combined;
    CDrawingPen& pen;
    std::vector<CMenJinNote> notes;
    // Zero until DrawSystem calls ModuleSize, which must happen before the first group is drawn.
    double Wm = 0.0, Hm = 0.0;
};

// Where the row being drawn stands: the group's bus starts, the row's bus
// points, and the out points of the last device drawn.
struct CMenJinSubwayLayout::RowState {
    // Both starts are the same for all rows of a group; the bus heights below move down with the
    // row.
    cad::Point3d acsStart, powerStart;
    double groupTop = 0.0;
    double deviceX = 0.0, deviceY = 0.0;
    double acsBusY = 0.0, powerBusY = 0.0;
    cad::Point3d acsPoint, powerPoint;
    // True until the row's first line of that kind is drawn. There are two flags because a device
    // without all four markers gets a power line but no ACS line, and the next device must then
    // still start from the ACS bus.
    bool acsAtBus = true, powerAtBus = true;
    // Right of the last device drawn and of its room text.
    double previousRightX = 0.0;
    // Above any real drawing height, so the first device's value replaces it in the minimum.
    double lowestY = 1e20;
};

CMenJinSubwayLayout::CMenJinSubwayLayout(const CStationModel& model) : m_model(model) {}

// Clears loopDevices but only appends to reportLines, so one report can gather several calls. On
// false, loopDevices holds just the devices finished before the failing link.
bool CMenJinSubwayLayout::CollectLoops(const std::vector<CDevice>& devices, const CTopologyMap& topology,
                                       std::vector<CMenJinLoopDevice>& loopDevices,
                                       std::vector<std::wstring>& reportLines) const
{
    loopDevices.clear();
    for (const CDevice& device : devices) {
        CMenJinLoopDevice loopDevice;
        loopDevice.m_device = device;
        std::vector<CDeviceLoop> loops;
        CFasUtil::GetDeviceLoops(device.identity, loops);
        for (const CDeviceLoop& loop : loops) {
            CMenJinLoopInfo info;
            info.m_strName = loop.name;
            info.m_links = m_model.GetHeldLinks().ChildLinks(device.identity, loop.name);
            for (std::size_t k = 0; k < info.m_links.size(); ++k) {
                const CDeviceLink& link = info.m_links[k];
                info.m_dLength += topology.GetLinkCableLength(link.GetKey());
                if (link.cables.empty())
                    return false;
                std::vector<CLinkCable> cables;
                CDeviceLink::ParseCables(link.cables, cables);
                // Later links are compared with the first link, not with the one before: cables A,
                // B, B give two report lines, and A, B, A give one.
                if (k == 0)
                    info.m_cables = cables;
                else if (!CDeviceLink::IsSameCableList(info.m_cables, cables))
                    reportLines.push_back(cad::format(L"\"%s\"到\"%s\"之间的连接的线缆类型与回路\"%"
                                                      L"s\"首段连接的线缆类型不一致.",
                                                      MenJinLoopDeviceLabel(m_model, link.parentDeviceIdentity).c_str(),
                                                      MenJinLoopDeviceLabel(m_model, link.childDeviceIdentity).c_str(),
                                                      loop.name.c_str()));
            }
            loopDevice.m_loops.push_back(std::move(info));
        }
        loopDevices.push_back(std::move(loopDevice));
    }
    return true;
}

std::map<std::wstring, CMenJinLoopInfo>
CMenJinSubwayLayout::IndexAcsLoops(const std::vector<CMenJinLoopDevice>& controllers)
{
    // emplace leaves an existing key alone, which is what makes the first loop win. Each entry
    // holds its own copy of the loop, keyed by the identity text that DrawAcsLine looks up.
    std::map<std::wstring, CMenJinLoopInfo> index;
    for (const CMenJinLoopDevice& controller : controllers)
        for (const CMenJinLoopInfo& loop : controller.m_loops)
            for (const CDeviceLink& link : loop.m_links)
                index.emplace(link.childDeviceIdentity.ToString(), loop);
    return index;
}

void CMenJinSubwayLayout::ModuleSize(double& dWidth, double& dHeight) const
{
    const CSystemDrawingPreamble::Size module = CSystemDrawingPreamble::MeasureLargestSymbol(
        m_model.GetDevices(), [](const CDevice& device) { return device.DeviceTypeID == kInterfaceModuleType; });
    dWidth = module.dWidth;
    dHeight = module.dHeight;
}

std::vector<CMenJinNote> CMenJinSubwayLayout::DrawSystem(const std::vector<CMenJinLoopDevice>& powerModules,
                                                         const std::vector<CMenJinLoopDevice>& controllers,
                                                         const std::map<std::wstring, CMenJinLoopInfo>& acsLoops,
                                                         const Setting& setting, CMenJinCombinedDrawings& combined,
                                                         CDrawingPen& pen) const
{
    Run run{setting, acsLoops, combined, pen, {}};
    ModuleSize(run.Wm, run.Hm);
    double dY = setting.ptInsert.y;
    // Pairs go by index; with lists of unequal length the surplus of the longer one is not drawn.
    const std::size_t groups = std::min(powerModules.size(), controllers.size());
    for (std::size_t i = 0; i < groups; ++i) {
        // DrawGroup has moved dY to the bottom of its last drawn row, and the next group starts 10
        // Hm below that. On false, the notes gathered so far are still returned.
        if (!DrawGroup(run, powerModules[i], controllers[i].m_device, dY))
            break;
        dY -= 10.0 * run.Hm;
    }
    // A member of a local is not moved implicitly on return, so without std::move the notes would
    // be copied.
    return std::move(run.notes);
}

// dY comes in as the top of the group and is lowered as devices are drawn; a loop without links
// leaves it unchanged.
bool CMenJinSubwayLayout::DrawGroup(Run& run, const CMenJinLoopDevice& powerModule, const CDevice& controller,
                                    double& dY) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    const double Wm = run.Wm, Hm = run.Hm;
    const cad::Point3d& P = run.setting.ptInsert;
    const double groupTop = dY;
    const std::wstring acsName = cad::format(L"ACS (%s)", controller.GetNumber().c_str());
    // The rectangle is as wide as its text plus one module width, so it grows with the
    // controller's number.
    const double wA = style.TextWidth(acsName, 2.0 * Hm) + Wm;
    style.NamedRect(run.pen, cad::Point3d(P.x, groupTop, 0.0), wA, 4.0 * Hm, acsName, 2.0 * Hm, controller);
    const std::wstring powerName = cad::format(L"电源模块 (%s)", powerModule.m_device.GetNumber().c_str());
    const double wP = style.TextWidth(powerName, 2.0 * Hm) + Wm, hP = 4.0 * Hm;
    style.NamedRect(run.pen, cad::Point3d(P.x, groupTop - 12.5 * Hm, 0.0), wP, hP, powerName, 2.0 * Hm,
                    powerModule.m_device);

    const double rowStep = 15.0 * Hm;
    for (std::size_t j = 0; j < powerModule.m_loops.size(); ++j) {
        // Rows stand 15 Hm apart. For the third loop, j = 2, the offset is 30 Hm: the ACS bus runs
        // 30 Hm, the devices 34 Hm and the power bus 41.3 Hm below the group's top.
        const double offset = static_cast<double>(j) * rowStep;
        RowState row;
        row.acsStart = cad::Point3d(P.x + 0.5 * wA, groupTop, 0.0);
        row.powerStart = cad::Point3d(P.x + 0.5 * wP, groupTop - 12.5 * Hm + 0.3 * hP, 0.0);
        row.groupTop = groupTop;
        // DrawRowDevice adds 15.5 Wm before it places a device, so the first stands at 30.5 Wm and
        // the second at 46 Wm from the insertion point.
        row.deviceX = P.x + 15.0 * Wm;
        row.deviceY = groupTop - 4.0 * Hm - offset;
        row.acsBusY = groupTop - offset;
        // The ACS trunk goes down to the lower rows at this x, 10 Wm. The power bus point half a
        // module to the right makes the short power segment run from 10.5 to 9.5 Wm, centred on
        // the trunk, so its half circle spans the crossing. Move the two together.
        row.acsPoint = cad::Point3d(P.x + 10.0 * Wm, row.acsBusY, 0.0);
        row.powerBusY = row.powerStart.y - offset;
        row.powerPoint = cad::Point3d(P.x + 10.5 * Wm, row.powerBusY, 0.0);
        const CMenJinLoopInfo& loop = powerModule.m_loops[j];
        // No ACS trunk goes down past the last row, so its power bus needs no half circle.
        const bool bLastLoop = j + 1 == powerModule.m_loops.size();
        for (const CDeviceLink& link : loop.m_links) {
            if (!DrawRowDevice(run, link, loop, bLastLoop, row))
                return false;
            dY = row.lowestY;
        }
    }
    return true;
}

bool CMenJinSubwayLayout::DrawRowDevice(Run& run, const CDeviceLink& link, const CMenJinLoopInfo& powerLoop,
                                        bool bLastLoop, RowState& row) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    const CDeviceIdentity& device = link.childDeviceIdentity;
    row.deviceX += 15.5 * run.Wm;
    const cad::Point3d C(row.deviceX, row.deviceY, 0.0);
    const CMenJinCombinedDrawing drawing =
        run.combined.Insert(device, C, {kPowerIn, kPowerOut, kAcsIn, kAcsOut}, run.pen);
    // Any outcome but inserted ends the whole drawing, as false is passed up to DrawSystem; only
    // noProperty adds a note here.
    if (drawing.m_outcome != CMenJinCombinedDrawing::Outcome::inserted) {
        if (drawing.m_outcome == CMenJinCombinedDrawing::Outcome::noProperty)
            run.notes.push_back({CMenJinNote::Kind::noCombinedDevice, m_model.GetDevice(device).GetNameAndNumber()});
        return false;
    }
    // An empty drawing stands as a point, so the lines and the next group
    // stay near the row.
    cad::Extents3d E = drawing.m_extents;
    if (E.isEmpty())
        E.set(C, C);
    const std::map<std::wstring, cad::Point3d>& markers = drawing.m_markers;
    // Without all four markers acsPoint and acsAtBus stay as they are, so the next device's ACS
    // line starts where this one's would have.
    if (markers.size() == 4)
        DrawAcsLine(run, markers, device, row);

    // The power line keeps half a module width clear of the device's
    // drawing and of its room text, both centred on the drawing's middle,
    // wherever the combined drawing has its origin.
    const std::wstring room = m_model.GetDevice(device).RoomName;
    // The drawing's middle need not be C.x. With a drawing 6 Wm wide and a room text of 8 Wm, the
    // half width is 4 + 0.5 = 4.5 Wm, and the line passes that far left and right of the middle.
    const double middleX = 0.5 * (E.minPoint().x + E.maxPoint().x);
    double dHalfWidth = E.maxPoint().x - E.minPoint().x;
    if (!room.empty()) {
        style.AlignedText(run.pen, cad::Point3d(middleX, C.y - 5.0 * run.Hm, 0.0), room, cad::TextHorzMode::center,
                          cad::TextVertMode::base, 2);
        dHalfWidth = std::max(dHalfWidth, style.TextWidth(room, style.TextHeight()));
    }
    dHalfWidth = 0.5 * dHalfWidth + 0.5 * run.Wm;
    DrawPowerLine(run, markers, middleX - dHalfWidth, middleX + dHalfWidth, powerLoop, bLastLoop, row);
    // Reserves one and a half times the drawing's height below the insertion point: a drawing 4
    // high reaches 6 below C.y, an empty one stays at C.y.
    row.lowestY = std::min(row.lowestY, C.y - 1.5 * (E.maxPoint().y - E.minPoint().y));
    return true;
}

// The row's first line runs from the bus point across to above the in point and then to it, and
// also draws the trunk back to the controller. A later line starts at the last device's out point,
// returns to the bus height and crosses over to the in point.
void CMenJinSubwayLayout::DrawAcsLine(Run& run, const std::map<std::wstring, cad::Point3d>& markers,
                                      const CDeviceIdentity& device, RowState& row) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    const cad::Point3d acsIn = MenJinMarkerPoint(markers, kAcsIn);
    const cad::Point3d a = row.acsPoint;
    if (row.acsAtBus) {
        const cad::Point3d corner(acsIn.x, a.y, 0.0);
        style.Polyline(run.pen, {a, corner, acsIn});
        // A first device that no ACS loop reaches has no loop to describe.
        const auto loop = run.acsLoops.find(device.ToString());
        if (loop != run.acsLoops.end())
            AddLoopLabel(run, a, corner, loop->second);
        cad::Point3dArray trunk{row.acsStart};
        // In the first row the bus is level with the start, and this corner would fall on the bus
        // point itself; only lower rows need it.
        if (std::fabs(row.groupTop - row.acsBusY) >= 1e-7)
            trunk.push_back(cad::Point3d(a.x, row.acsStart.y, 0.0));
        trunk.push_back(a);
        style.Polyline(run.pen, trunk);
        row.acsAtBus = false;
    } else {
        style.Polyline(run.pen,
                       {a, cad::Point3d(a.x, row.acsBusY, 0.0), cad::Point3d(acsIn.x, row.acsBusY, 0.0), acsIn});
    }
    // Set last, since the lines above start from the old point.
    row.acsPoint = MenJinMarkerPoint(markers, kAcsOut);
}

void CMenJinSubwayLayout::DrawPowerLine(Run& run, const std::map<std::wstring, cad::Point3d>& markers, double dLeftX,
                                        double dRightX, const CMenJinLoopInfo& powerLoop, bool bLastLoop,
                                        RowState& row) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    const cad::Point3d powerIn = MenJinMarkerPoint(markers, kPowerIn);
    const cad::Point3d p = row.powerPoint;
    if (row.powerAtBus) {
        const cad::Point3d corner(dLeftX, p.y, 0.0);
        // The line meets the device from its left: along the bus to dLeftX, then vertically to the
        // height of the power in, then across to it.
        style.Polyline(run.pen, {p, corner, cad::Point3d(dLeftX, powerIn.y, 0.0), powerIn});
        AddLoopLabel(run, p, corner, powerLoop);
        const cad::Point3d F(p.x - run.Wm, p.y, 0.0);
        // F lies one module left of the bus point, beyond the ACS trunk; the bulge turns this
        // piece into the half circle in all rows but the last.
        style.Polyline(run.pen, {p, F}, 0.0, 256, bLastLoop ? 0.0 : kBusCrossingBulge);
        cad::Point3dArray trunk{row.powerStart};
        // Lower rows branch off at 7.5 Wm from the insertion point, left of the ACS trunk at 10
        // Wm, so the two vertical runs stay apart. The first row is level and goes straight to F.
        if (std::fabs(row.powerBusY - row.powerStart.y) >= 1e-7) {
            trunk.push_back(cad::Point3d(F.x - 2.0 * run.Wm, row.powerStart.y, 0.0));
            trunk.push_back(cad::Point3d(F.x - 2.0 * run.Wm, F.y, 0.0));
        }
        trunk.push_back(F);
        style.Polyline(run.pen, trunk);
        row.powerAtBus = false;
    } else {
        // Leaves the last device's power out, turns at that device's right clearance, follows the
        // row's bus height and turns again at this device's left clearance, so it passes around
        // both drawings and their room texts.
        style.Polyline(run.pen,
                       {p, cad::Point3d(row.previousRightX, p.y, 0.0),
                        cad::Point3d(row.previousRightX, row.powerBusY, 0.0), cad::Point3d(dLeftX, row.powerBusY, 0.0),
                        cad::Point3d(dLeftX, powerIn.y, 0.0), powerIn});
    }
    // Overwritten only now, because the line above still needed the right side of the device
    // before.
    row.previousRightX = dRightX;
    row.powerPoint = MenJinMarkerPoint(markers, kPowerOut);
}

// The length shown is that of the whole loop, summed over its links, not of the segment the label
// stands on.
void CMenJinSubwayLayout::AddLoopLabel(Run& run, const cad::Point3d& ptA, const cad::Point3d& ptB,
                                       const CMenJinLoopInfo& loop) const
{
    const CMenJinDrawingStyle& style = run.setting.style;
    style.CableLabel(run.pen, ptA + (ptB - ptA) / 2.0, OstrelWcDimension::kMiddle,
                     style.CableItems(loop.m_dLength, loop.m_cables), {});
}
