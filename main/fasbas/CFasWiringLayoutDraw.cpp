// The geometry of a module box's wiring diagram: header, rails, frame,
// module blocks, device rectangles and the wires between their ports.
#include "main/fasbas/CFasWiringLayout.h"

#include "main/fasbas/CFasDrawingUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelCable.h"

#include "host/database/Database.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Vector2d.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/TextCase.h"

namespace {

// Offsets inside a box diagram from its insertion point P; A is the rails'
// start.
constexpr double kWiringRailX = 4472, kWiringRailY = 530, kWiringRailPitch = 1060;
constexpr double kWiringFrameLeft = 1448, kWiringGap = 255, kWiringMkWidth = 4214, kWiringOtherWidth = 2005;
// The bottom rail runs 1956 past the top rail's end, and 1021 + 1956 = 2977 is
// kWiringMkSecondRail, the offset of an MK module's second drop wire. Change these three values
// together, or the rail ends and the drop wires of the last MK module no longer line up.
constexpr double kWiringRailEnd = 1021, kWiringBottomRailExtra = 1956, kWiringFrameHeight = 4814;
// Down from P, module points lie at 3650 and device rows are centred at 3650 + 2450 = 6100, which
// is below the frame's bottom at 4814.
constexpr double kWiringModuleDrop = 3650, kWiringDeviceDrop = 2450, kWiringRowGap = 217;
// An MK module: its first device's left edge and the row of its ports.
constexpr double kWiringMkDeviceLeft = 1322, kWiringMkPortDrop = 69, kWiringMkPortPitch = 473;
// The lane step spaces the three lanes that AssignLane hands out to the wires of one module.
constexpr double kWiringMkPitch = 400, kWiringMkSecondRail = 2977, kWiringLaneStep = 230;
// The left offset is half the pitch (781 = 1562 / 2), so a first device one port wide sits centred
// under its module's point.
constexpr double kWiringOtherDeviceLeft = 781, kWiringOtherPitch = 1562;
// Device rectangles and their texts.
constexpr double kWiringDeviceHeight = 869, kWiringTextHeight = 296;
// Both drops are measured from the height of the name text, not from the rectangle's lower edge.
constexpr double kWiringLabelDrop = 981, kWiringLengthDrop = 2190;
constexpr int kWiringTopRailColor = 1, kWiringBusColor = 4, kWiringBottomRailColor = 5, kWiringFrameColor = 6;
const wchar_t* const kWiringBlockLayer = L"0";

void AddWiringCable(CDrawingPen& pen, const cad::Point3d& from, const cad::Point3d& to, int nColorIndex)
{
    auto* cable = new OstrelCable(from, to);
    cable->setColorIndex(nColorIndex);
    pen.Add(cable);
}

// Takes null so that the result of InsertFasBlock can be passed straight in. On false the extents
// must not be used, and callers skip the wires that depend on them or fall back to another point.
bool WiringExtentsOf(const cad::Entity* pEntity, cad::Extents3d& extents)
{
    return pEntity && pEntity->getGeomExtents(extents) == cad::Status::ok && !extents.isEmpty();
}

// The closed rectangle of the corners, in the frame colour; the pen's.
const cad::Polyline* AddWiringRectangle(CDrawingPen& pen, const cad::Point2d& corner1, const cad::Point2d& corner2)
{
    cad::Polyline* rectangle = CPolylineUtil::NewRectangle(corner1, corner2, 0.0);
    rectangle->setColorIndex(kWiringFrameColor);
    pen.Add(rectangle);
    return rectangle;
}

} // namespace

const cad::BlockReference* CFasWiringLayout::InsertFasBlock(CDrawingPen& pen, const cad::Point3d& point,
                                                           const std::wstring& strBlockName,
                                                           const std::wstring& strNameValue)
{
    cad::Database* pDb = cad::workingDatabase();
    cad::ObjectId definition = CBlockUtil::GetBlkDefId(strBlockName, pDb);
    if (definition.isNull())
        definition = CBlockUtil::InsertDwgBlockDef(
            CAppDirectoryUtility::GetBlockDirectory() + L"FAS/" + strBlockName + L".dwg", strBlockName, false, pDb);
    // A missing block does not stop the diagram: DrawBox ignores the null, and the module methods
    // go on to draw their devices.
    if (definition.isNull())
        return nullptr;
    auto* reference = new cad::BlockReference(point, definition);
    reference->setScaleFactors(cad::Scale3d(1.0));
    // The attributes take the reference's layer.
    if (CLayerUtil::Exist(kWiringBlockLayer, pDb))
        reference->setLayer(CLayerUtil::GetLayerId(kWiringBlockLayer, pDb));
    CBlockUtil::AppendAllAttribute(reference);
    // NAME can be set only once the attributes have been appended; with an empty value it keeps
    // what the append gave it.
    if (!strNameValue.empty())
        CBlockUtil::SetBlockRefAttribute(reference, L"NAME", strNameValue);
    pen.Add(reference, kWiringBlockLayer);
    return reference;
}

void CFasWiringLayout::DrawBoxes(const std::vector<CFasWiringBox>& boxes, const cad::Point3d& ptInsert,
                                 CDrawingPen& pen) const
{
    // The first box lies at the insertion point and the third, for example, 2 * 10402 = 20804
    // below it.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        DrawBox({ptInsert.x, ptInsert.y - static_cast<double>(i) * kBoxSpacing, 0.0}, boxes[i], pen);
}

const cad::Polyline* CFasWiringLayout::DrawDeviceBox(const cad::Point3d& point, const CFasWiringDevice& device,
                                                     double dPitch, CDrawingPen& pen) const
{
    // One pitch per port: 2 DI and 1 DO at a pitch of 400 make 1200. A telephone jack is one pitch
    // wide whatever its counts.
    double dWidth = dPitch * (device.DI + device.DO);
    if (cad::equalsNoCase(device.Name, L"电话插孔"))
        dWidth = dPitch;
    double w = 0.0, h = 0.0;
    CTextUtil::GetTextHeightAndWidth(device.Name.c_str(), kWiringTextHeight, kWidthFactor, m_textStyleId, w, h);
    // A device without ports would get a rectangle of no width, so it takes the width of its name
    // plus one text height as margin.
    if (dWidth < 1e-5)
        dWidth = w + h;
    // Centres a text across the rectangle by its own measured width, so dWidth has to be final
    // before the first call.
    const auto addText = [&](const std::wstring& text, double y) {
        double tw = 0.0, th = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), kWiringTextHeight, kWidthFactor, m_textStyleId, tw, th);
        auto* entity = new cad::Text(cad::Point3d(point.x + dWidth / 2.0 - tw / 2.0, y, 0.0), text, m_textStyleId,
                                     kWiringTextHeight);
        entity->setWidthFactor(kWidthFactor);
        pen.Add(entity);
    };
    addText(device.Name, point.y - h / 2.0);
    // The point is the middle of the rectangle's left edge, so the rectangle reaches 434.5 above
    // and below it. DrawMkModule relies on this when it places the device ports on the upper edge.
    const cad::Vector2d half(dWidth / 2.0, kWiringDeviceHeight / 2.0);
    const cad::Point2d centre(point.x + dWidth / 2.0, point.y);
    const cad::Polyline* rectangle = AddWiringRectangle(pen, centre - half, centre + half);
    if (!device.Label.empty())
        addText(device.Label, point.y - h / 2.0 - kWiringLabelDrop);
    if (!device.LengthText.empty())
        addText(device.LengthText, point.y - h / 2.0 - kWiringLengthDrop);
    return rectangle;
}

void CFasWiringLayout::DrawBox(const cad::Point3d& point, const CFasWiringBox& box, CDrawingPen& pen) const
{
    const double nMk = CountMkModules(box), nOther = CountOtherModules(box), n = nMk + nOther;
    const cad::Point3d rail(point.x + kWiringRailX, point.y - kWiringRailY, 0.0);
    InsertFasBlock(pen, point, L"FAS模块箱配线图左侧表头", L"");
    // Ends the rail inside the last MK slot. With two MK modules that is 1448 + 2 * 255 + 4214 +
    // 1021 = 7193 from the rail's start.
    const double dTopRail = kWiringFrameLeft + kWiringGap * nMk + kWiringMkWidth * (nMk - 1) + kWiringRailEnd;
    AddWiringCable(pen, rail, {rail.x + dTopRail, rail.y, 0.0}, kWiringTopRailColor);
    const double dBusY = rail.y - kWiringRailPitch;
    // The bus ends at the centre of the last non-MK slot, the x at which the loop below places
    // that module; without such modules it is not drawn.
    if (nOther > 0)
        AddWiringCable(pen, {rail.x, dBusY, 0.0},
                       {rail.x + kWiringFrameLeft + kWiringGap * n + kWiringMkWidth * nMk +
                            kWiringOtherWidth * (nOther - 0.5),
                        dBusY, 0.0},
                       kWiringBusColor);
    AddWiringCable(pen, {rail.x, rail.y - 2 * kWiringRailPitch, 0.0},
                   {rail.x + dTopRail + kWiringBottomRailExtra, rail.y - 2 * kWiringRailPitch, 0.0},
                   kWiringBottomRailColor);
    // One gap before each module and one after the last. Two MK modules and one other give 4 * 255
    // + 2 * 4214 + 2005 = 11453.
    const double dFrameWidth = kWiringGap * (n + 1) + kWiringMkWidth * nMk + kWiringOtherWidth * nOther;
    const double dFrameLeft = rail.x + kWiringFrameLeft;
    AddWiringRectangle(pen, cad::Point2d(dFrameLeft, point.y - kWiringFrameHeight),
                       cad::Point2d(dFrameLeft + dFrameWidth, point.y));
    // The x positions take it that the MK modules come first, as CompareModules sorts them: the
    // wide slots are counted by the index itself, the narrow ones by the index less nMk. In
    // another order the blocks would overlap or leave holes.
    for (std::size_t i = 0; i < box.Modules.size(); ++i) {
        const double di = static_cast<double>(i);
        const CFasWiringModule& module = box.Modules[i];
        if (cad::equalsNoCase(module.Kind, L"MK"))
            DrawMkModule({dFrameLeft + (di + 1) * kWiringGap + (di + 0.5) * kWiringMkWidth,
                          point.y - kWiringModuleDrop, 0.0},
                         rail, module, pen);
        else
            DrawOtherModule({dFrameLeft + (di + 1) * kWiringGap + nMk * kWiringMkWidth +
                                 (di - nMk + 0.5) * kWiringOtherWidth,
                             point.y - kWiringModuleDrop, 0.0},
                            dBusY, module, pen);
    }
}

// Places the MK block with its two drop wires to the top and bottom rails, then the devices from
// left to right, each port wired up to the next free module port. The lanes and both port counters
// belong to the whole module, so they carry on from one device to the next.
void CFasWiringLayout::DrawMkModule(const cad::Point3d& at, const cad::Point3d& rail, const CFasWiringModule& module,
                                    CDrawingPen& pen) const
{
    cad::Extents3d extents;
    // The drop wires hang on the block's extents, so they are left out when the block could not be
    // inserted; the devices and their wires are drawn regardless.
    if (WiringExtentsOf(InsertFasBlock(pen, at, L"MK", module.LoopName), extents)) {
        const cad::Point3d corner = CFasDrawingUtil::GetExtentsPoint(extents, 4);
        AddWiringCable(pen, {corner.x + kWiringRailEnd, corner.y, 0.0}, {corner.x + kWiringRailEnd, rail.y, 0.0},
                       kWiringTopRailColor);
        AddWiringCable(pen, {corner.x + kWiringMkSecondRail, corner.y, 0.0},
                       {corner.x + kWiringMkSecondRail, rail.y - 2 * kWiringRailPitch, 0.0}, kWiringBottomRailColor);
    }
    const cad::Point3d ports(at.x - kWiringMkDeviceLeft, at.y - kWiringMkPortDrop, 0.0);
    cad::Point3d device(at.x - kWiringMkDeviceLeft, at.y - kWiringDeviceDrop, 0.0);
    Lanes lanes;
    int nDi = 0, nDo = 0;
    const auto wire = [&](double portX, const cad::Point3d& devicePort) {
        const cad::Point3d port(portX, ports.y, 0.0);
        // Lanes 1, 2 and 3 give offsets of 460, 230 and 0. A wire that finds all three taken gets
        // lane 0 and so 690, an offset that none of the lanes uses.
        const int lane = AssignLane(port.x, devicePort.x, lanes);
        CFasDrawingUtil::DrawUShapedCable(pen, port, devicePort, kWiringTopRailColor, false,
                                          kWiringLaneStep * (3 - lane));
    };
    for (const CFasWiringDevice& row : module.Devices) {
        DrawDeviceBox(device, row, kWiringMkPitch, pen);
        const cad::Point3d corner(device.x, device.y + kWiringDeviceHeight / 2.0, 0.0);
        // Module ports follow the running count, device ports restart at each device. The module's
        // third DI is at 2.5 * 473 = 1182.5 from the port row's start, even if it is the first DI
        // of its device.
        for (int k = 0; k < row.DI; ++k, ++nDi)
            wire(ports.x + (nDi + 0.5) * kWiringMkPortPitch, {corner.x + (k + 0.5) * kWiringMkPitch, corner.y, 0.0});
        // The module's DO ports begin after four DI positions, the first at 4.5 * 473 = 2128.5,
        // while on the device the DO ports follow its own DI ports directly.
        for (int k = 0; k < row.DO; ++k, ++nDo)
            wire(ports.x + (nDo + 4.5) * kWiringMkPortPitch,
                 {corner.x + (row.DI + k + 0.5) * kWiringMkPitch, corner.y, 0.0});
        // Moves to the next left edge: past 2 DI and 1 DO that is 3 * 400 + 217 = 1417.
        device.x += (row.DI + row.DO) * kWiringMkPitch + kWiringRowGap;
    }
}

// Wires a non-MK module by single lines: one from the block up to the bus, and one from each
// device rectangle to the block, whatever the device's number of ports.
void CFasWiringLayout::DrawOtherModule(const cad::Point3d& at, double dBusY, const CFasWiringModule& module,
                                       CDrawingPen& pen) const
{
    // A telephone group has a block of its own; for other kinds the kind itself is the block's
    // name.
    const std::wstring block = cad::equalsNoCase(module.Kind, L"HK") ? L"电话插孔模块-配线图" : module.Kind;
    cad::Extents3d extents;
    const bool bBlock = WiringExtentsOf(InsertFasBlock(pen, at, block, module.LoopName), extents);
    // Without a usable block both wire ends fall back to the module's point, so the bus and the
    // devices stay connected.
    const cad::Point3d top = bBlock ? CFasDrawingUtil::GetExtentsPoint(extents, 7) : at;
    const cad::Point3d bottom = bBlock ? CFasDrawingUtil::GetExtentsPoint(extents, 5) : at;
    AddWiringCable(pen, top, {top.x, dBusY, 0.0}, kWiringBusColor);
    cad::Point3d device(at.x - kWiringOtherDeviceLeft, at.y - kWiringDeviceDrop, 0.0);
    for (const CFasWiringDevice& row : module.Devices) {
        cad::Extents3d rectangle;
        // The pen already holds the rectangle, and the returned pointer serves only to measure it.
        if (WiringExtentsOf(DrawDeviceBox(device, row, kWiringOtherPitch, pen), rectangle))
            AddWiringCable(pen, CFasDrawingUtil::GetExtentsPoint(rectangle, 7), bottom, kWiringBusColor);
        device.x += (row.DI + row.DO) * kWiringOtherPitch + kWiringRowGap;
    }
}
