/*
 * Turns the links of the one master clock box into branches and draws them as a cabinet with rows
 * of clocks beside it. ReadBranches gathers cables and route lengths, ColumnUnit measures the
 * clock blocks, and DrawSystem needs both results, since the clocks and rows are spaced in
 * multiples of that unit. While a row is laid out its clocks collect as line targets, and the
 * finished row gets its links in one call. Everything goes into the pen passed in; nothing is
 * posted here.
 */
#include "main/railsys/CShiZhongRailwayLayout.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockDrawingStyle.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"

#include <algorithm>

CShiZhongRailwayLayout::CShiZhongRailwayLayout(CStationModel model) : m_model(std::move(model)) {}

std::optional<CDevice> CShiZhongRailwayLayout::FindMasterClockBox() const
{
    const std::vector<CDevice> masters = m_model.GetDevicesOfType(CClockSysDrawingUtil::kMasterClockBoxType);
    return masters.size() == 1 ? std::optional<CDevice>(masters.front()) : std::nullopt;
}

CShiZhongRailwayLayout::Refusal CShiZhongRailwayLayout::ReadBranches(const CDevice& masterClockBox,
                                                                     const CTopologyMap& topology,
                                                                     std::vector<CClockBranch>& branches) const
{
    branches.clear();
    for (const CDeviceLink& link : m_model.GetHeldLinks().ChildLinks(masterClockBox.identity, L"")) {
        // On this refusal the branches read before the bad link stay in the vector, so the caller
        // may use it only after Refusal::none.
        if (link.cables.empty())
            return Refusal::linkWithoutCables;
        CClockBranch branch;
        // DrawSystem finds the clock through the front link, so a branch must not be without one.
        branch.m_links.push_back(link);
        CDeviceLink::ParseCables(link.cables, branch.m_cables);
        branch.m_dCableLength = topology.GetLinkCableLength(link.GetKey());
        branches.push_back(std::move(branch));
    }
    return Refusal::none;
}

double CShiZhongRailwayLayout::ColumnUnit(int nDrawingScale) const
{
    double a = 0.0;
    for (const CDevice& clock : m_model.GetDevicesOfType(CClockSysDrawingUtil::kSlaveClockType)) {
        const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(clock.identity.GetObjectId());
        // A clock without a block definition adds nothing to the unit.
        if (blockId.isNull())
            continue;
        cad::Extents3d extents;
        CBlockUtil::GetBlkDefExtent(blockId, extents);
        // The widest block decides: widths of 300 and 500 at scale 100 give 500 / 100 * 1.2 = 6.
        // The scale must not be zero.
        a = std::max(a, (extents.maxPoint().x - extents.minPoint().x) / nDrawingScale * 1.2);
    }
    return a;
}

void CShiZhongRailwayLayout::DrawSystem(const CDevice& masterClockBox, const std::vector<CClockBranch>& branches,
                                        double a, const Setting& setting, CDrawingPen& pen) const
{
    const CClockDrawingStyle style(setting.textStyleId, setting.strLayer);
    cad::BlockReference* cabinet =
        pen.Block(setting.cabinetBlockId, setting.ptInsert, 1.0 / setting.nDrawingScale, style.Layer());
    // Without a cabinet both stay 0, and the rows are laid out from the insertion point itself.
    double W = 0.0, H = 0.0;
    if (cabinet) {
        CGcslItem item;
        CSystemDrawingUtil::FillDeviceGcslItem(masterClockBox, item, style.SubSystemName());
        CGcslXDataUtil::SetGcslItem(cabinet, item);
        cad::Extents3d extents;
        // Measured on the placed reference, so W and H already include the scale.
        CBlockUtil::GetBlkRefExtent(cabinet, extents);
        W = extents.maxPoint().x - extents.minPoint().x;
        H = extents.maxPoint().y - extents.minPoint().y;
    }
    const double x0 = setting.ptInsert.x + W;
    // The links start on the cabinet's right side at 95 percent of its height, taking the
    // insertion point as its lower left corner: inserted at (0, 0) with W 20 and H 100, they start
    // at (20, 95).
    const double y0 = setting.ptInsert.y + 0.95 * H;
    double rowOffset = 0.0, columnOffset = 0.0;
    int inRow = 0;
    std::vector<CSysDwgLineTarget> targets;
    for (std::size_t j = 0; j < branches.size(); ++j) {
        const CDevice device = m_model.GetDevice(branches[j].m_links.front().childDeviceIdentity);
        // The row breaks before a clock is placed, not after a row fills, so a full last row
        // leaves no empty one behind: 6 clocks at 3 per row break once, at j = 3.
        if (inRow == setting.nPerRow) {
            columnOffset = 0.0;
            inRow = 0;
            rowOffset += 8.0 * a;
            // The previous row already has its fan; keeping its targets would link those clocks
            // again from the new row.
            targets.clear();
        }
        const double rowY = y0 - rowOffset;
        // The first clock stands 4 units right of the row's start and 4 below it, the next ones 5
        // units further each: with a = 6 the second is at x0 + 54.
        const cad::Point3d position(x0 + 4.0 * a + columnOffset, rowY - 4.0 * a, 0.0);
        double bw = 0.0, bh = 0.0;
        CSysDwgLineTarget target;
        if (cad::BlockReference* symbol = style.DeviceBlock(pen, device.identity, position, bw, bh)) {
            CGcslItem item;
            CSystemDrawingUtil::FillDeviceGcslItem(device, item, style.SubSystemName());
            CGcslXDataUtil::SetGcslItem(symbol, item);
            cad::Extents3d extents;
            if (symbol->getGeomExtents(extents) == cad::Status::ok)
                target.m_extents = extents;
        }
        style.GetBranchDimensionItems(branches[j], target.m_dimensionItems);
        // Added even when no symbol was drawn, so the list holds one target per clock of the row,
        // from left to right.
        targets.push_back(target);
        style.AlignedText(pen, cad::Point3d(position.x + 0.2 * bw, position.y - 0.5 * bh - style.TextHeight(), 0.0),
                          device.GetNumber(), cad::TextHorzMode::left, cad::TextVertMode::base);
        style.AxisRangeText(pen, device.identity, cad::Point3d(position.x + 0.2 * bw, position.y + 0.5 * bh, 0.0),
                            cad::TextHorzMode::left);
        DrawPowerSupply(style, position, bh, a, setting.power, pen);
        columnOffset += 5.0 * a;
        ++inRow;
        // The fan needs all targets of its row, so it waits for the row's last clock or the last
        // branch; when both fall together it is still drawn once.
        if (inRow == setting.nPerRow || j + 1 == branches.size())
            CSysDwgPatternUtil::DrawFanLinks(pen, cad::Point2d(x0, rowY), targets, CSysDwgPatternUtil::kRounded, a,
                                             style.TextHeight(), style.WidthFactor(), style.TextStyleId(),
                                             style.Layer(), false, 256);
    }
    // y0 - 0.95 * H is the cabinet's foot, and rows starting above it need no trunk. With H = 100
    // and a = 6 the rows lie 48 apart: the second starts 48 down, beside the cabinet, the third 96
    // down, which takes a trunk 1 long.
    if (rowOffset > 0.95 * H)
        pen.Line(cad::Point3d(x0, y0 - 0.95 * H, 0.0), cad::Point3d(x0, y0 - rowOffset, 0.0), style.Layer());
}

OstrelDeviceRect* CShiZhongRailwayLayout::AddPowerRect(const CClockDrawingStyle& style, const cad::Point3d& ptBase,
                                                      const std::wstring& strName, double dHeight, double dWidth,
                                                      CDrawingPen& pen)
{
    // The constructor takes the width before the height, the opposite of this function's own
    // parameters.
    auto* rect = new OstrelDeviceRect(ptBase, dWidth, dHeight);
    rect->SetName(strName.c_str());
    rect->SetTextStyleId(style.TextStyleId());
    rect->SetTextHeight(style.TextHeight());
    rect->SetWidthFactor(style.WidthFactor());
    pen.Add(rect, style.Layer());
    return rect;
}

void CShiZhongRailwayLayout::DrawPowerSupply(const CClockDrawingStyle& style, const cad::Point3d& position,
                                             double dBlockHeight, double a, const CClockPowerSupply& power,
                                             CDrawingPen& pen) const
{
    double textWidth = 0.0, textHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(power.m_strName.c_str(), style.TextHeight(), style.WidthFactor(),
                                     style.TextStyleId(), textWidth, textHeight);
    // The text gets a fifth of extra room, but neither side falls below 1.2 units: a text 10 wide
    // and 2 high with a = 6 gives a rectangle of 12 by 7.2.
    const double width = std::max(1.2 * textWidth, 1.2 * a);
    const double height = std::max(1.2 * textHeight, 1.2 * a);
    const cad::Point3d base(position.x, position.y - 1.5 * a, 0.0);
    OstrelDeviceRect* rect = AddPowerRect(style, base, power.m_strName, height, width, pen);
    // The rectangle stands for no device of the model, so its quantity item is filled in here,
    // where the clocks use FillDeviceGcslItem.
    CGcslItem item;
    item.m_strName = L"供电模块";
    item.m_strUnit = L"个";
    item.m_dQuantity = 1.0;
    item.m_strSubSystemName = style.SubSystemName();
    item.m_strMaterialType = L"设备";
    CGcslXDataUtil::SetGcslItem(rect, item);
    // Runs from the lower edge of the clock to the upper edge of the rectangle: with a = 6, a
    // clock 4 high and a rectangle 7.2 high, from 2 to 5.4 below the clock's centre.
    pen.Line(cad::Point3d(position.x, position.y - 0.5 * dBlockHeight, 0.0),
             cad::Point3d(position.x, base.y + 0.5 * height, 0.0), style.Layer());
    CDimensionItem cable;
    cable.m_strText = power.m_strName;
    cable.m_strMaterialName = power.m_strName;
    cable.m_strSpec = power.m_strCableSpec;
    cable.m_strUnit = L"m";
    // One power setting serves the whole drawing, so the cable of each clock has the same length
    // and specification.
    cable.m_dLength = power.m_dCableLength;
    cable.m_nCount = 1;
    cable.m_strKind = L"线缆";
    cable.m_strSubSystemName = style.SubSystemName();
    // The label starts at the rectangle's left edge, half its height below its lower edge.
    style.AddCableDimension(pen, cad::Point3d(position.x - 0.5 * width, base.y - height, 0.0), {cable});
}
