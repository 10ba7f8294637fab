// The geometry of the FAS system drawing: boxes, loops, items, feeds and
// supply lines.
#include "main/fasbas/CFasSystemLayout.h"

#include "main/fasbas/CFasDrawingUtil.h"
#include "main/sysdwg/CGcslUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CFasUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

// Colour index of everything DrawFacpLoops draws as cable: risers, runs between items and return
// legs.
constexpr int kFasLoopColor = 4;
// Shared by the feeds to the devices and the lines between the supply boxes, so both read as one
// kind of wiring.
constexpr int kFasFeedColor = 2;
constexpr double kFasBoxLineWidth = 30;
// Used for box titles and item labels alike. InsertItemBlock also measures with it, so measured
// and drawn widths agree.
constexpr double kFasBoxWidthFactor = 0.7;
// Top-row boxes: height, band, text height.
constexpr double kFasTopBoxHeight = 2198, kFasTopBoxBand = 565, kFasTopBoxTextHeight = 1080;
// These three widths are fixed, while each panel between the 24V and H boxes takes its own width
// from m_facpWidths.
constexpr double kFasSupplyBoxWidth = 5639, kFasPhoneHostBoxWidth = 4508, kFasIbpBoxWidth = 14804;
// Switch boxes.
constexpr double kFasSwitchBoxWidth = 4900, kFasSwitchBoxHeight = 1320, kFasSwitchBoxBand = 352;
// The pitch of 6220 less the box width of 4900 leaves 1320 between neighbours. The rise of 4908
// less the height of 1320 leaves 3588 between the header box and the row above it.
constexpr double kFasSwitchBoxTextHeight = 616, kFasSwitchBoxPitch = 6220, kFasSwitchBoxRise = 4908;
// Item labels.
constexpr double kFasLabelHeight = 210;
// Supply lines.
constexpr double kFasSupplyDrop = -3243, kFasPhoneLineRise = 1617;

// Tells whether the entity has usable extents. A null pointer, a failed query and empty extents
// all give false, so callers can pass the result of a lookup directly and must read extents only
// after true.
bool FasExtentsOf(const cad::Entity* pEntity, cad::Extents3d& extents)
{
    return pEntity && pEntity->getGeomExtents(extents) == cad::Status::ok && !extents.isEmpty();
}

// Finds which block definition draws the object. The id is tried as an OstrelRDDevice first, then
// as a plain block reference. If neither opens, the null id returned makes NewFasItemReference
// draw nothing.
cad::ObjectId FasBlockDefinitionOf(const cad::ObjectId& id)
{
    {
        // The inner scope ends this guard before the same id is opened again as a block reference.
        const cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (device)
            return device->GetBlkDefId();
    }
    const cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    return reference ? reference->blockTableRecord() : cad::ObjectId();
}

// The new cable is handed to the pen, and nothing here deletes or closes it afterwards.
void AddFasCable(CDrawingPen& pen, const cad::Point3d& from, const cad::Point3d& to, int nColorIndex)
{
    auto* cable = new OstrelCable(from, to);
    cable->setColorIndex(nColorIndex);
    pen.Add(cable, CFasSystemLayout::kLayer);
}

// A reference to the block with the definition's attributes on the
// drawing's layer, at the origin; null without a definition.
cad::BlockReference* NewFasItemReference(const cad::ObjectId& definition, CDrawingPen& pen)
{
    if (definition.isNull())
        return nullptr;
    auto* reference = new cad::BlockReference(cad::Point3d(), definition);
    reference->setScaleFactors(cad::Scale3d(1.0));
    // The attributes take the reference's layer.
    cad::Database* pDb = cad::workingDatabase();
    // The layer has to be set before AppendAllAttribute runs, and its id is asked for only when
    // the layer exists in the working database.
    if (CLayerUtil::Exist(CFasSystemLayout::kLayer, pDb))
        reference->setLayer(CLayerUtil::GetLayerId(CFasSystemLayout::kLayer, pDb));
    CBlockUtil::AppendAllAttribute(reference);
    pen.Add(reference, CFasSystemLayout::kLayer);
    // The pointer is still used after pen.Add: InsertItemBlock moves the reference and measures
    // it.
    return reference;
}

} // namespace

// Builds a titled block definition for the given size and text and inserts it at scale 1.0. The
// DrawnBox keeps the nominal origin and size beside the reference, so the line drawing methods
// take connection points from Corner without measuring the block.
CFasSystemLayout::DrawnBox CFasSystemLayout::InsertBox(const cad::Point3d& origin, double dWidth, double dHeight,
                                                       double dBand, const std::wstring& strText, double dTextHeight,
                                                       CDrawingPen& pen) const
{
    const cad::ObjectId definition =
        CFasDrawingUtil::CreateTitledBoxBlock(dWidth, dHeight, dBand, strText, dTextHeight, true, kFasBoxWidthFactor,
                                              m_setting.textStyleId, kFasBoxLineWidth, false);
    DrawnBox box;
    box.reference = pen.Block(definition, origin, 1.0, kLayer);
    box.origin = origin;
    box.width = dWidth;
    box.height = dHeight;
    return box;
}

// Lays the boxes edge to edge from ptInsert: 24V, the panels in the order of m_facps, H, then IBP.
// Without panels, H starts at 5639 and IBP at 5639 + 4508 = 10147. The stored boxes are the end
// points for DrawPowerSupplyLines, so this row has to be drawn first.
void CFasSystemLayout::DrawTopRow(const cad::Point3d& ptInsert, CDrawingPen& pen)
{
    cad::Point3d at = ptInsert;
    m_supplyBox =
        InsertBox(at, kFasSupplyBoxWidth, kFasTopBoxHeight, kFasTopBoxBand, L"24V", kFasTopBoxTextHeight, pen);
    MapBlock(m_supply24V.identity, m_supplyBox.reference);
    CGcslUtil::AddDeviceGcsl(m_supply24V, m_supplyBox.reference, pen, m_catalog);
    at.x += kFasSupplyBoxWidth;
    // Cleared so that a repeated call does not keep the boxes of the previous one.
    m_facpBoxes.clear();
    for (std::size_t i = 0; i < m_facps.size(); ++i) {
        // m_facpWidths runs parallel to m_facps and must hold a width for each panel before this
        // call.
        m_facpBoxes.push_back(InsertBox(at, m_facpWidths[i], kFasTopBoxHeight, kFasTopBoxBand,
                                        m_facps[i].GetNumber(), kFasTopBoxTextHeight, pen));
        MapBlock(m_facps[i].identity, m_facpBoxes.back().reference);
        CGcslUtil::AddDeviceGcsl(m_facps[i], m_facpBoxes.back().reference, pen, m_catalog);
        at.x += m_facpWidths[i];
    }
    m_phoneHostBox =
        InsertBox(at, kFasPhoneHostBoxWidth, kFasTopBoxHeight, kFasTopBoxBand, L"H", kFasTopBoxTextHeight, pen);
    CGcslUtil::AddDeviceGcsl(m_phoneHost, m_phoneHostBox.reference, pen, m_catalog);
    at.x += kFasPhoneHostBoxWidth;
    // The last box is not stored because no line in this drawing code connects to it.
    InsertBox(at, kFasIbpBoxWidth, kFasTopBoxHeight, kFasTopBoxBand, L"IBP盘（ISCS提供）", kFasTopBoxTextHeight, pen);
}

// Draws the header box one pitch left of ptInsert and a row of linkage power boxes 4908 above it.
// Both kinds are kept for DrawPowerSupplyLines, which joins the header to each box of the row.
void CFasSystemLayout::DrawSwitchBoxes(const cad::Point3d& ptInsert, CDrawingPen& pen)
{
    m_switchHeaderBox = InsertBox({ptInsert.x - kFasSwitchBoxPitch, ptInsert.y, 0.0}, kFasSwitchBoxWidth,
                                  kFasSwitchBoxHeight, kFasSwitchBoxBand, L"双电源切换箱", kFasSwitchBoxTextHeight, pen);
    const double n = static_cast<double>(m_linkagePowerBoxes.size());
    m_switchBoxes.clear();
    for (std::size_t i = 0; i < m_linkagePowerBoxes.size(); ++i) {
        const CDevice& device = m_linkagePowerBoxes[i];
        // The row is filled from left to right and ends one pitch left of ptInsert. Three boxes
        // start at -18660, -12440 and -6220 from it, so the last stands straight above the header
        // box, whatever their number.
        const cad::Point3d origin(ptInsert.x - n * kFasSwitchBoxPitch + static_cast<double>(i) * kFasSwitchBoxPitch,
                                  ptInsert.y + kFasSwitchBoxRise, 0.0);
        m_switchBoxes.push_back(InsertBox(origin, kFasSwitchBoxWidth, kFasSwitchBoxHeight, kFasSwitchBoxBand,
                                          device.GetNumber(), kFasSwitchBoxTextHeight, pen));
        MapBlock(device.identity, m_switchBoxes.back().reference);
        CGcslUtil::AddDeviceGcsl(device, m_switchBoxes.back().reference, pen, m_catalog);
    }
}

// Draws each loop of a panel as a closed path: a riser from the box's top edge, a run through the
// items, then down, back and down to the box again. Loops are nested, the first being the highest
// and leftmost. The items' blocks are mapped here, which DrawPowerFeeds needs to find its targets,
// so the loops come before the feeds.
void CFasSystemLayout::DrawFacpLoops(const CDevice& facp, const DrawnBox& box, CDrawingPen& pen)
{
    const std::vector<CDeviceLoop>& loops = facp.subDevices;
    const double n = static_cast<double>(loops.size());
    if (loops.empty())
        return;
    const cad::Point3d upperLeft = box.Corner(0, 1);
    const double x0 = upperLeft.x + kFirstRiserOffset, y0 = upperLeft.y;
    // The height is counted up from the box: n bands, the n - 1 gaps between them and kTopHeight.
    // Each loop then goes one band and one gap lower, so the return of the last one lies exactly
    // kTopHeight above the box. With three loops, the last run is at y0 + kTopHeight +
    // kLoopBandHeight.
    const double yTop = y0 + n * kLoopBandHeight + (n - 1) * kLoopGap + kTopHeight;
    // All loops share one right edge, that of the longest. It lies one item pitch beyond that
    // loop's last item, which leaves room for the item's right half and the closing line.
    double xMax = x0;
    for (std::size_t i = 0; i < loops.size(); ++i)
        xMax = std::max(xMax, x0 + static_cast<double>(i) * kRiserPitch + kFirstItemOffset +
                                  static_cast<double>(LoopItems(facp, loops[i].name).size()) * kItemPitch);
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const double x = x0 + static_cast<double>(i) * kRiserPitch;
        const double y = yTop - static_cast<double>(i) * (kLoopBandHeight + kLoopGap);
        AddFasCable(pen, {x, y0, 0.0}, {x, y, 0.0}, kFasLoopColor);
        // The run goes from edge to edge of the items' blocks.
        cad::Point3d runFrom(x, y, 0.0);
        const std::vector<CFasSysDwgItem>& items = LoopItems(facp, loops[i].name);
        for (std::size_t j = 0; j < items.size(); ++j) {
            const cad::Point3d centre(x + kFirstItemOffset + static_cast<double>(j) * kItemPitch, y, 0.0);
            const cad::BlockReference* block = InsertItemBlock(items[j], centre, pen);
            MapBlock(items[j].Identity, block);
            cad::Extents3d extents;
            // An item without a block or extents counts as zero wide, so the run simply passes
            // through its centre without a gap.
            const double halfWidth = FasExtentsOf(block, extents)
                                         ? (extents.maxPoint().x - extents.minPoint().x) / 2.0
                                         : 0.0;
            AddFasCable(pen, runFrom, {centre.x - halfWidth, y, 0.0}, kFasLoopColor);
            // The next piece starts at this item's right edge. After the last item, the same
            // variable starts the piece that runs out to xMax; in a loop without items it is still
            // the top of the riser.
            runFrom = {centre.x + halfWidth, y, 0.0};
        }
        AddFasCable(pen, runFrom, {xMax, y, 0.0}, kFasLoopColor);
        const double yReturn = y - kLoopBandHeight, xReturn = x + kRiserToReturnLeg;
        AddFasCable(pen, {xMax, y, 0.0}, {xMax, yReturn, 0.0}, kFasLoopColor);
        AddFasCable(pen, {xMax, yReturn, 0.0}, {xReturn, yReturn, 0.0}, kFasLoopColor);
        AddFasCable(pen, {xReturn, yReturn, 0.0}, {xReturn, y0, 0.0}, kFasLoopColor);
    }
}

// Draws one item as a copy of the block its Identity points to, centred on the given point, with
// the label below. Either part may be absent: without a definition only the label is drawn, and
// the result is null. DrawPhoneTree uses it too.
const cad::BlockReference* CFasSystemLayout::InsertItemBlock(const CFasSysDwgItem& item, const cad::Point3d& centre,
                                                             CDrawingPen& pen) const
{
    cad::BlockReference* reference = NewFasItemReference(FasBlockDefinitionOf(item.Identity.GetObjectId()), pen);
    cad::Point3d labelAt = centre;
    cad::Extents3d extents;
    if (reference) {
        // The reference is created at the origin, and a block's base point need not be its middle,
        // so it is moved by its centre. The extents for the label must be taken after this move.
        CFasUtil::MoveEntityCenterTo(reference, centre);
        CGcslUtil::AddDeviceGcsl(m_model.GetDevice(item.Identity), reference, pen, m_catalog);
        if (FasExtentsOf(reference, extents))
            labelAt = CFasDrawingUtil::GetExtentsPoint(extents, 5);
    }
    if (item.Label.empty())
        return reference;
    const cad::ObjectId style = CTextStyleUtil::GetAt(L"HZ8", cad::workingDatabase());
    double dWidth = 0.0, dHeight = 0.0;
    // Measured with the same height, width factor and style the text gets below; otherwise the
    // label would be off centre. A label 400 wide starts 200 left of the anchor and 1.4 * 210 =
    // 294 below it.
    CTextUtil::GetTextHeightAndWidth(item.Label.c_str(), kFasLabelHeight, kFasBoxWidthFactor, style, dWidth, dHeight);
    auto* text = new cad::Text(cad::Point3d(labelAt.x - dWidth / 2.0, labelAt.y - 1.4 * kFasLabelHeight, 0.0),
                               item.Label, style, kFasLabelHeight);
    text->setWidthFactor(kFasBoxWidthFactor);
    pen.Add(text, kLayer);
    return reference;
}

// Draws a feed from the top edge of the box to each child device of the given device. Children
// whose block is not found are reported and skipped. For the 24V box the slot count is also kept
// in m_nFeedSlots, which DrawPowerSupplyLines reads, so that call has to come first.
void CFasSystemLayout::DrawPowerFeeds(const CDevice& device, const DrawnBox& box, bool bSupply24V, CDrawingPen& pen,
                                      std::vector<std::wstring>& report)
{
    std::vector<CDevice> children;
    ChildrenOn(m_model.GetDevices(), device.identity, L"", children);
    // The 24V box gets one slot more than it has children, which leaves its rightmost slot free of
    // device feeds.
    const int nSlots = static_cast<int>(children.size()) + (bSupply24V ? 1 : 0);
    if (bSupply24V)
        m_nFeedSlots = nSlots;
    // Dividing by slots plus one keeps the feeds off both box corners. A 24V box with three
    // children has four slots and a step of 5639 / 5 = 1127.8, so the feeds start at 1127.8,
    // 2255.6 and 3383.4.
    const double dStep = box.width / (nSlots + 1);
    const cad::Point3d upperLeft = box.Corner(0, 1);
    for (std::size_t k = 0; k < children.size(); ++k) {
        cad::Extents3d extents;
        if (!FasExtentsOf(BlockOf(children[k].identity), extents)) {
            report.push_back(cad::format(L"\n设备%s(%s)没有画在任何回路上, 不能绘制它的供电线.",
                                         children[k].Name.c_str(), children[k].GetNumber().c_str()));
            // The slot of a skipped child stays empty, since k goes on counting, and the other
            // feeds keep their places.
            continue;
        }
        const cad::Point3d from(upperLeft.x + static_cast<double>(k + 1) * dStep, upperLeft.y, 0.0);
        const cad::Point3d to = CFasDrawingUtil::GetExtentsPoint(extents, 7);
        // Half of what the item's block leaves free in the gap between loops. With a gap of 1000
        // and a block 400 high, this is 300, and a lifted feed gets 600.
        const double dHalfClearance = (kLoopGap - (extents.maxPoint().y - extents.minPoint().y)) / 2.0;
        double dOffset = dHalfClearance;
        const double dBase = std::max(from.y, to.y);
        // A second feed at a height in use is lifted by another half.
        if (m_usedHeights.count(dBase + dOffset))
            dOffset += dHalfClearance;
        // Stored after any lift, and in a member, so feeds drawn later for other devices also see
        // this height as taken.
        m_usedHeights.insert(dBase + dOffset);
        CFasDrawingUtil::DrawUShapedCable(pen, from, to, kFasFeedColor, true, dOffset, kLayer);
    }
}

// Joins the boxes left by DrawTopRow and DrawSwitchBoxes, so both must have run, as must
// DrawPowerFeeds for the 24V box, which sets m_nFeedSlots.
void CFasSystemLayout::DrawPowerSupplyLines(CDrawingPen& pen) const
{
    const cad::Point3d headerTop = m_switchHeaderBox.Corner(0.5, 1), headerBottom = m_switchHeaderBox.Corner(0.5, 0);
    for (const DrawnBox& box : m_switchBoxes)
        AddFasCable(pen, headerTop, box.Corner(0.5, 0), kFasFeedColor);
    // The lines to the 24V box and to the panels leave the same header point with the same
    // negative offset, so they share their course below the boxes and part only where each rises
    // to its own box.
    CFasDrawingUtil::DrawUShapedCable(pen, headerBottom, m_supplyBox.Corner(0.75, 0), kFasFeedColor, false,
                                      kFasSupplyDrop, kLayer);
    for (const DrawnBox& box : m_facpBoxes)
        CFasDrawingUtil::DrawUShapedCable(pen, headerBottom, box.Corner(0.2, 0), kFasFeedColor, false, kFasSupplyDrop,
                                          kLayer);
    const cad::Point3d from(m_supplyBox.Corner(1, 1).x - m_phoneHostBox.width / (m_nFeedSlots + 1),
                            m_supplyBox.Corner(1, 1).y, 0.0);
    CFasDrawingUtil::DrawUShapedCable(pen, from, m_phoneHostBox.Corner(0.25, 1), kFasFeedColor, true,
                                      kFasPhoneLineRise, kLayer);
}
