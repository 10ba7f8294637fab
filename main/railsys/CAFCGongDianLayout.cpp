/*
 * Each tree is drawn rows first: the root's loops, then the devices fed directly, and last the
 * root box with its bus lines, which need the start of every row. A row method draws at the place
 * it is given and answers the height it used, drop included. DrawDistributionTree turns these
 * heights into the place of the next row and the height of the tree. StackTrees gets that height
 * back from the callback.
 */
#include "main/railsys/CAFCGongDianLayout.h"

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/projectdb/CDeviceLoop.h"

#include <algorithm>

namespace {

constexpr double kPowerMinBoxWidth = 2000.0;
constexpr double kPowerMinGap = 3000.0;
constexpr double kPowerRootHeight = 1000.0;
constexpr double kPowerRowMinHeight = 1000.0;
constexpr double kPowerMinRowStep = 3000.0;
// Devices hang this far below the row line.
constexpr double kPowerDrop = 400.0;
constexpr const wchar_t* kPowerMissingNumber = L"编号获取失败";

// Counts one text height per character, so the six characters of the missing-number caption need
// six text heights; the minimum width applies when that is less.
double CaptionWidth(const std::wstring& caption, double dMinWidth)
{
    return std::max(CSwitchTreeLayout::kTextHeight * static_cast<double>(caption.size()), dMinWidth);
}

} // namespace

CAFCGongDianLayout::CAFCGongDianLayout(CSwitchTreeLayout& frame) : m_frame(frame) {}

void CAFCGongDianLayout::DrawTrees(const std::vector<CDevice>& boxes, const std::vector<CDevice>& terminals)
{
    // One point serves both StackTrees calls, so the terminals carry on where the boxes ended.
    cad::Point3d pt = m_frame.GetSetting().ptInsert;
    const auto drawTree = [this](const CDevice& root, const cad::Point3d& ptTopLeft) {
        return DrawDistributionTree(root, ptTopLeft);
    };
    CSwitchTreeLayout::StackTrees(boxes, pt, drawTree);
    CSwitchTreeLayout::StackTrees(terminals, pt, drawTree);
}

double CAFCGongDianLayout::DrawDistributionTree(const CDevice& device, const cad::Point3d& ptTopLeft)
{
    const double w = CSwitchTreeLayout::NumberWidth(device, kPowerMinBoxWidth);
    // With a box 2000 wide the step is 3000 and the rows start 6000 to the right; a wider number
    // widens both.
    const double g = std::max(w, kPowerMinGap);
    cad::Point3d row = ptTopLeft + cad::Vector3d(3 * w, 0, 0);
    cad::Point3dArray bus;
    double height = 0.0;
    // Loops first, in the order of the loop list, then the devices fed directly.
    const auto nextRow = [&](double rowHeight) {
        // The row has already been drawn at this place when the lambda runs, so its start is
        // stored before the move down. Rows of 1400 step by max(2100, 3000) = 3000, and two of
        // them give a height of 3000 + 1400 = 4400.
        bus.push_back(row);
        height = (ptTopLeft.y - row.y) + rowHeight;
        row.y -= std::max(1.5 * rowHeight, kPowerMinRowStep);
    };
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetDeviceLoops(device.identity, loops);
    for (const CDeviceLoop& loop : loops)
        nextRow(DrawLoopRow(m_frame.GetChildLinks(device.identity, loop.name), row, g, kPowerRowMinHeight));
    for (const CDeviceLink& link : m_frame.GetChildLinks(device.identity, L""))
        nextRow(DrawDirectChild(link, row, g, kPowerRowMinHeight));

    m_frame.DrawDeviceBox(ptTopLeft + cad::Vector3d(w / 2, -kPowerRootHeight / 2, 0), device, kPowerRootHeight, w);
    m_frame.DrawBusLinks(ptTopLeft + cad::Vector3d(w, -kPowerRootHeight / 2, 0), bus, 0.5 * w, kPowerRootHeight);
    // A root without rows still takes up the height of its own box.
    return std::max(height, kPowerRootHeight);
}

double CAFCGongDianLayout::DrawRowDevice(const cad::Point3d& ptAnchor, const CDevice& device, double dMinHeight)
{
    if (!device.IsTerminalDevice) {
        m_frame.DrawDeviceBox(ptAnchor - cad::Vector3d(0, dMinHeight / 2, 0), device, dMinHeight,
                              CSwitchTreeLayout::NumberWidth(device, dMinHeight));
        return dMinHeight;
    }
    // Hung below the anchor in a slot of its own height; only the height
    // reported to the row is raised to the minimum.
    double h = 0.0, w = 0.0;
    // When no symbol is drawn, the row still reserves the minimum height.
    if (!m_frame.DrawDeviceSymbol(ptAnchor, device, 0.0, CSwitchTreeLayout::SymbolAnchor::kTopCentre, h, w))
        return dMinHeight;
    return std::max(h, dMinHeight);
}

double CAFCGongDianLayout::DrawLoopRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart,
                                       double dStep, double dMinHeight)
{
    cad::Point3d x0 = ptRowStart + cad::Vector3d(dStep, 0, 0);
    double tallest = 0.0;
    std::vector<CDimensionItem> rowItems;
    for (const CDeviceLink& link : links) {
        const CDevice* child = m_frame.FindChild(link);
        // A child that is not found takes no step, so the devices after it close up without a gap.
        if (!child)
            continue;
        const cad::Point3d a = x0 - cad::Vector3d(0, kPowerDrop, 0);
        tallest = std::max(tallest, DrawRowDevice(a, *child, dMinHeight));
        m_frame.DrawLine(x0, a);
        MergeRowCableItem(rowItems, m_frame.GetLinkCableItems(link));
        x0.x += dStep;
    }
    if (!rowItems.empty())
        m_frame.DrawCableLabel(ptRowStart + cad::Vector3d(dStep, 10.0, 0), rowItems);
    // Takes back the step after the last device, so the line ends above it: from 6000 with step
    // 3000, three devices stand at 9000, 12000 and 15000, and x0 returns from 18000 to 15000.
    x0.x -= dStep;
    m_frame.DrawLine(ptRowStart, x0);
    return tallest + kPowerDrop;
}

void CAFCGongDianLayout::MergeRowCableItem(std::vector<CDimensionItem>& rowItems,
                                           const std::vector<CDimensionItem>& linkItems)
{
    // A link without cables neither starts the item nor changes it; lengths of 20, none and 15
    // give one item of 35.
    if (linkItems.empty())
        return;
    if (rowItems.empty())
        rowItems.push_back(linkItems.front());
    else
        rowItems.front().m_dLength += linkItems.front().m_dLength;
}

double CAFCGongDianLayout::DrawDirectChild(const CDeviceLink& link, const cad::Point3d& ptRowStart, double dStep,
                                           double dMinHeight)
{
    const cad::Point3d x0 = ptRowStart + cad::Vector3d(dStep, 0, 0);
    const cad::Point3d a = x0 - cad::Vector3d(0, kPowerDrop, 0);
    // The minimum also holds for the missing-device box, so such a row reports 1000 + 400 = 1400.
    double h = dMinHeight;
    if (const CDevice* child = m_frame.FindChild(link))
        h = DrawRowDevice(a, *child, dMinHeight);
    else
        m_frame.DrawTextBox(a - cad::Vector3d(0, dMinHeight / 2, 0), kPowerMissingNumber, dMinHeight,
                            CaptionWidth(kPowerMissingNumber, dMinHeight));
    m_frame.DrawLine(a, x0);
    m_frame.DrawLine(ptRowStart, x0);
    m_frame.DrawLinkCableLabel(x0 + cad::Vector3d(0, 10.0, 0), link);
    return h + kPowerDrop;
}
