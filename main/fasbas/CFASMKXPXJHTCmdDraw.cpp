// The geometry of a module box's wiring diagram: header, rails, frame,
// module blocks, device rectangles and the wires between their ports.
#include "main/fasbas/CFASMKXPXJHTCmd.h"

#include "main/fasbas/CFasDrawingUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelCable.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/TextCase.h"

namespace {

// Offsets inside a box diagram from its insertion point P; A is the rails'
// start.
constexpr double kWiringRailX = 4472, kWiringRailY = 530, kWiringRailPitch = 1060;
// The frame has a gap before, between and after the modules and a fixed width for each kind, so
// positions follow from the counts alone. kWiringBottomRailExtra equals the distance between an MK
// module's two drops, 2977 - 1021 = 1956; change the three values together or the bottom rail
// stops short of the last drop or runs past it.
constexpr double kWiringFrameLeft = 1448, kWiringGap = 255, kWiringMkWidth = 4214, kWiringOtherWidth = 2005;
constexpr double kWiringRailEnd = 1021, kWiringBottomRailExtra = 1956, kWiringFrameHeight = 4814;
constexpr double kWiringModuleDrop = 3650, kWiringDeviceDrop = 2450, kWiringRowGap = 217;
// An MK module: its first device's left edge and the row of its ports.
constexpr double kWiringMkDeviceLeft = 1322, kWiringMkPortDrop = 69, kWiringMkPortPitch = 473;
constexpr double kWiringMkPitch = 400, kWiringMkSecondRail = 2977, kWiringLaneStep = 230;
// The left offset is half the pitch, 1562 / 2 = 781, so a device with a single point sits centred
// under its module.
constexpr double kWiringOtherDeviceLeft = 781, kWiringOtherPitch = 1562;
// Device rectangles and their texts.
constexpr double kWiringDeviceHeight = 869, kWiringTextHeight = 296, kWiringWidthFactor = 0.7;
constexpr double kWiringLabelDrop = 981, kWiringLengthDrop = 2190;
constexpr int kWiringTopRailColor = 1, kWiringBusColor = 4, kWiringBottomRailColor = 5, kWiringFrameColor = 6;

void AddWiringCable(const cad::Point3d& from, const cad::Point3d& to, int nColorIndex)
{
    auto* cable = new OstrelCable(from, to);
    cable->setColorIndex(nColorIndex);
    CDwgDatabaseUtil::PostToModelSpace(cable);
}

bool WiringExtentsOf(const cad::ObjectId& id, cad::Extents3d& extents)
{
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && entity->getGeomExtents(extents) == cad::Status::ok && !extents.isEmpty();
}

void SetWiringColor(const cad::ObjectId& id, int nColorIndex)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (entity)
        entity->setColorIndex(nColorIndex);
}

} // namespace

// Looks for the definition in the working drawing first and loads the .dwg from the FAS block
// directory only when it is missing, so a definition already in the drawing is used even if the
// file differs.
cad::ObjectId CFASMKXPXJHTCmd::InsertFasBlock(const cad::Point3d& point, const std::wstring& strBlockName,
                                              const std::wstring& strNameValue)
{
    cad::Database* pDb = cad::workingDatabase();
    cad::ObjectId definition = CBlockUtil::GetBlkDefId(strBlockName, pDb);
    if (definition.isNull())
        definition = CBlockUtil::InsertDwgBlockDef(
            CAppDirectoryUtility::GetBlockDirectory() + L"FAS/" + strBlockName + L".dwg", strBlockName, false, pDb);
    if (definition.isNull())
        return {};
    const cad::ObjectId reference = CBlockUtil::InsertBlockRefWithAttribute(definition, point, 1.0, 0.0, L"0");
    if (!strNameValue.empty())
        CBlockUtil::SetBlockRefAttribute(reference, L"NAME", strNameValue);
    return reference;
}

// The point is the middle of the rectangle's left edge: x is its left side, y its mid-height. The
// width is one pitch for each DI and DO, so the ports DrawMkModule wires at half-pitch positions
// fall on the top edge; 2 DI and 1 DO at pitch 400 give 1200.
cad::ObjectId CFASMKXPXJHTCmd::DrawDeviceBox(const cad::Point3d& point, const CFasWiringDevice& device,
                                             double dPitch) const
{
    double dWidth = dPitch * (device.DI + device.DO);
    if (cad::equalsNoCase(device.Name, L"电话插孔"))
        dWidth = dPitch;
    double w = 0.0, h = 0.0;
    CTextUtil::GetTextHeightAndWidth(device.Name.c_str(), kWiringTextHeight, kWiringWidthFactor, m_textStyleId, w, h);
    // Without DI or DO the width would be zero; the name's own width plus one text height keeps
    // the rectangle around its text.
    if (dWidth < 1e-5)
        dWidth = w + h;
    const auto addText = [&](const std::wstring& text, double y) {
        double tw = 0.0, th = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), kWiringTextHeight, kWiringWidthFactor, m_textStyleId, tw, th);
        // The text starts half its measured width left of the rectangle's middle, which centres
        // it. Measuring and drawing must use the same height, width factor and style, or the text
        // drifts off centre.
        auto* entity = new cad::Text(cad::Point3d(point.x + dWidth / 2.0 - tw / 2.0, y, 0.0), text, m_textStyleId,
                                     kWiringTextHeight);
        entity->setWidthFactor(kWiringWidthFactor);
        CDwgDatabaseUtil::PostToModelSpace(entity);
    };
    addText(device.Name, point.y - h / 2.0);
    const cad::ObjectId rectangle = CPolylineUtil::AddRectangle(cad::Point2d(point.x + dWidth / 2.0, point.y), dWidth,
                                                                kWiringDeviceHeight, 0.0);
    SetWiringColor(rectangle, kWiringFrameColor);
    if (!device.Label.empty())
        addText(device.Label, point.y - h / 2.0 - kWiringLabelDrop);
    if (!device.LengthText.empty())
        addText(device.LengthText, point.y - h / 2.0 - kWiringLengthDrop);
    return rectangle;
}

// Modules are placed by index, so the MK modules must come before the others in box.Modules: i
// counts the MK widths to the left of an MK module, and i - nMk the other widths to the left of
// the rest.
void CFASMKXPXJHTCmd::DrawBox(const cad::Point3d& point, const CFasWiringBox& box) const
{
    const double nMk = CountMkModules(box), nOther = CountOtherModules(box), n = nMk + nOther;
    const cad::Point3d rail(point.x + kWiringRailX, point.y - kWiringRailY, 0.0);
    InsertFasBlock(point, L"FAS模块箱配线图左侧表头", L"");
    // The rail ends at the first drop of the last MK module: the frame offset, nMk gaps, the
    // widths of the nMk - 1 modules before it, then 1021 into it. One MK module gives 1448 + 255 +
    // 0 + 1021 = 2724.
    const double dTopRail = kWiringFrameLeft + kWiringGap * nMk + kWiringMkWidth * (nMk - 1) + kWiringRailEnd;
    AddWiringCable(rail, {rail.x + dTopRail, rail.y, 0.0}, kWiringTopRailColor);
    const double dBusY = rail.y - kWiringRailPitch;
    // The bus serves the other modules alone and stops at the middle of the last one, hence nOther
    // - 0.5.
    if (nOther > 0)
        AddWiringCable({rail.x, dBusY, 0.0},
                       {rail.x + kWiringFrameLeft + kWiringGap * n + kWiringMkWidth * nMk +
                            kWiringOtherWidth * (nOther - 0.5),
                        dBusY, 0.0},
                       kWiringBusColor);
    AddWiringCable({rail.x, rail.y - 2 * kWiringRailPitch, 0.0},
                   {rail.x + dTopRail + kWiringBottomRailExtra, rail.y - 2 * kWiringRailPitch, 0.0},
                   kWiringBottomRailColor);
    // There is one more gap than modules: one MK and one other module give 3 * 255 + 4214 + 2005 =
    // 6984.
    const double dFrameWidth = kWiringGap * (n + 1) + kWiringMkWidth * nMk + kWiringOtherWidth * nOther;
    const double dFrameLeft = rail.x + kWiringFrameLeft;
    SetWiringColor(CPolylineUtil::AddRectangle(cad::Point2d(dFrameLeft, point.y - kWiringFrameHeight),
                                               cad::Point2d(dFrameLeft + dFrameWidth, point.y), 0.0),
                   kWiringFrameColor);
    for (std::size_t i = 0; i < box.Modules.size(); ++i) {
        const double di = static_cast<double>(i);
        const CFasWiringModule& module = box.Modules[i];
        if (cad::equalsNoCase(module.Kind, L"MK"))
            DrawMkModule({dFrameLeft + (di + 1) * kWiringGap + (di + 0.5) * kWiringMkWidth,
                          point.y - kWiringModuleDrop, 0.0},
                         rail, module);
        else
            DrawOtherModule({dFrameLeft + (di + 1) * kWiringGap + nMk * kWiringMkWidth +
                                 (di - nMk + 0.5) * kWiringOtherWidth,
                             point.y - kWiringModuleDrop, 0.0},
                            dBusY, module);
    }
}

// Draws the block with its drops to two rails, then the devices side by side, and wires each
// device point to a module port. DI ports start at the first slot and DO ports at the fifth, so
// the two stay apart only up to four DI points for a module.
void CFASMKXPXJHTCmd::DrawMkModule(const cad::Point3d& at, const cad::Point3d& rail,
                                   const CFasWiringModule& module) const
{
    const cad::ObjectId block = InsertFasBlock(at, L"MK", module.LoopName);
    cad::Extents3d extents;
    if (WiringExtentsOf(block, extents)) {
        const cad::Point3d corner = CFasDrawingUtil::GetExtentsPoint(extents, 4);
        AddWiringCable({corner.x + kWiringRailEnd, corner.y, 0.0}, {corner.x + kWiringRailEnd, rail.y, 0.0},
                       kWiringTopRailColor);
        AddWiringCable({corner.x + kWiringMkSecondRail, corner.y, 0.0},
                       {corner.x + kWiringMkSecondRail, rail.y - 2 * kWiringRailPitch, 0.0}, kWiringBottomRailColor);
    }
    const cad::Point3d ports(at.x - kWiringMkDeviceLeft, at.y - kWiringMkPortDrop, 0.0);
    cad::Point3d device(at.x - kWiringMkDeviceLeft, at.y - kWiringDeviceDrop, 0.0);
    // Shared by all wires of this module, so that AssignLane can take account of the spans already
    // given out; a fresh list for each device would lose them.
    Lanes lanes;
    int nDi = 0, nDo = 0;
    const auto wire = [&](double portX, const cad::Point3d& devicePort) {
        const cad::Point3d port(portX, ports.y, 0.0);
        // A higher lane number gives a smaller offset: lane 1 gives 230 * 2 = 460, lane 2 gives
        // 230.
        const int lane = AssignLane(port.x, devicePort.x, lanes);
        CFasDrawingUtil::DrawUShapedCable(port, devicePort, kWiringTopRailColor, false,
                                          kWiringLaneStep * (3 - lane));
    };
    for (const CFasWiringDevice& row : module.Devices) {
        DrawDeviceBox(device, row, kWiringMkPitch);
        const cad::Point3d corner(device.x, device.y + kWiringDeviceHeight / 2.0, 0.0);
        // nDi and nDo run on across the devices while k restarts, so the next device continues at
        // the next port. After one DI, the following DI port is at 1.5 * 473 = 709.5 from ports.x.
        for (int k = 0; k < row.DI; ++k, ++nDi)
            wire(ports.x + (nDi + 0.5) * kWiringMkPortPitch, {corner.x + (k + 0.5) * kWiringMkPitch, corner.y, 0.0});
        for (int k = 0; k < row.DO; ++k, ++nDo)
            wire(ports.x + (nDo + 4.5) * kWiringMkPortPitch,
                 {corner.x + (row.DI + k + 0.5) * kWiringMkPitch, corner.y, 0.0});
        device.x += (row.DI + row.DO) * kWiringMkPitch + kWiringRowGap;
    }
}

// All devices join at one point of the block, so there are no lanes and no port for each DI or DO;
// another point of the block is wired to the bus at dBusY. Without measurable extents the
// insertion point serves for both.
void CFASMKXPXJHTCmd::DrawOtherModule(const cad::Point3d& at, double dBusY, const CFasWiringModule& module) const
{
    const std::wstring block = cad::equalsNoCase(module.Kind, L"HK") ? L"电话插孔模块-配线图" : module.Kind;
    cad::Extents3d extents;
    const bool bBlock = WiringExtentsOf(InsertFasBlock(at, block, module.LoopName), extents);
    const cad::Point3d top = bBlock ? CFasDrawingUtil::GetExtentsPoint(extents, 7) : at;
    const cad::Point3d bottom = bBlock ? CFasDrawingUtil::GetExtentsPoint(extents, 5) : at;
    AddWiringCable(top, {top.x, dBusY, 0.0}, kWiringBusColor);
    cad::Point3d device(at.x - kWiringOtherDeviceLeft, at.y - kWiringDeviceDrop, 0.0);
    for (const CFasWiringDevice& row : module.Devices) {
        cad::Extents3d rectangle;
        // The wire starts from the measured rectangle, since DrawDeviceBox may choose a width
        // other than pitch times points.
        if (WiringExtentsOf(DrawDeviceBox(device, row, kWiringOtherPitch), rectangle))
            AddWiringCable(CFasDrawingUtil::GetExtentsPoint(rectangle, 7), bottom, kWiringBusColor);
        device.x += (row.DI + row.DO) * kWiringOtherPitch + kWiringRowGap;
    }
}
