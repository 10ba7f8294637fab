/*
 * Two kinds of trees are drawn through the shared frame, both stacked down from a point that the
 * caller passes in and gets back moved. A switch tree chains its sub-switches along a row, where
 * each group reports its width so that the next one can start beyond it. A module tree hangs
 * terminals from one line per loop. In both, the rows or columns are drawn first and collect their
 * left ends, and the bus lines then join these to the box.
 */
#include "main/railsys/CAFCWangLuoLayout.h"

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/projectdb/CDeviceLoop.h"

#include "common/geometry/CGePointUtil.h"

#include <algorithm>

namespace {

constexpr double kAfcRootBoxHeight = 1000.0;
constexpr double kAfcGroupBoxHeight = 500.0;
constexpr double kAfcMinSymbolHeight = 500.0;
// The two drops of a sub-switch, from its box's left edge: the line from the
// left comes down the first, the second leads on to the next switch.
constexpr double kAfcDropIn = 100.0;
constexpr double kAfcDropOut = 400.0;
// Rises of a ring's closing point and of the row labels above the row line.
constexpr double kAfcRingCloseRise = 450.0;
constexpr double kAfcRowLabelRise = 50.0;
constexpr double kAfcLeadLabelRise = 10.0;
// Terminals of a row hang this far below the row line.
constexpr double kAfcRowDrop = 400.0;

// Y grows upwards, so the callers pass a negative dy to go down.
cad::Point3d AfcOffset(const cad::Point3d& pt, double dx, double dy)
{
    return pt + cad::Vector3d(dx, dy, 0.0);
}

} // namespace

CAFCWangLuoLayout::CAFCWangLuoLayout(CSwitchTreeLayout& frame) : m_frame(frame) {}

void CAFCWangLuoLayout::DrawSwitchTrees(const std::vector<CDevice>& switches, cad::Point3d& pt)
{
    CSwitchTreeLayout::StackTrees(switches, pt, [this](const CDevice& root, const cad::Point3d& ptTopLeft) {
        return DrawSwitchTree(root, ptTopLeft);
    });
}

void CAFCWangLuoLayout::DrawModuleTrees(const std::vector<CDevice>& modules, cad::Point3d& pt)
{
    CSwitchTreeLayout::StackTrees(modules, pt, [this](const CDevice& module, const cad::Point3d& ptTopLeft) {
        return DrawModuleTree(module, ptTopLeft);
    });
}

double CAFCWangLuoLayout::DrawSwitchTree(const CDevice& root, const cad::Point3d& ptTopLeft)
{
    // With a root 500 wide, the rows start 2000 to the right of its left edge, and each sub-switch
    // stands at least 3000 beyond the end of the one before.
    const double w = CSwitchTreeLayout::NumberWidth(root, 500.0);
    const double g = std::max(w, 3000.0);
    m_frame.DrawDeviceBox(AfcOffset(ptTopLeft, w / 2.0, -kAfcRootBoxHeight / 2.0), root, kAfcRootBoxHeight, w);
    cad::Point3d rowStart = AfcOffset(ptTopLeft, 4.0 * w, 0.0);
    cad::Point3dArray busPoints;
    // Starts at half the box height, and each row adds its height plus 1000: one row of 500 makes
    // the tree 2000 high.
    double total = kAfcRootBoxHeight / 2.0;
    for (const CDeviceLoop& loop : root.subDevices) {
        // A loop in which no sub-switch is drawn still keeps this height and its place on the bus.
        double rowHeight = kAfcGroupBoxHeight;
        cad::Point3d q = rowStart;
        const std::vector<CDeviceLink> links = m_frame.GetChildLinks(root.identity, loop.name);
        for (std::size_t k = 0; k < links.size(); ++k) {
            const CDevice* child = m_frame.FindChild(links[k]);
            if (!child || child->DeviceTypeID != kAfcSwitchType)
                continue;
            // Here q is where the incoming line begins, e the point on the row line above the
            // group's left edge, and c the group's top left corner, 500 below e.
            const cad::Point3d e = AfcOffset(q, g, 0.0);
            const cad::Point3d c = AfcOffset(e, 0.0, -kAfcGroupBoxHeight);
            double groupHeight = 0.0, groupWidth = 0.0;
            DrawSwitchGroup(*child, c, groupHeight, groupWidth);
            m_frame.DrawLine(q, AfcOffset(e, kAfcDropIn, 0.0));
            m_frame.DrawLine(AfcOffset(e, kAfcDropIn, 0.0), AfcOffset(c, kAfcDropIn, 0.0));
            if (k + 1 == links.size()) {
                // The last link's outgoing drop rises above the row line instead of leading on.
                // Its top joins the bus beside the row's own start, which brings the ring back to
                // the root.
                const cad::Point3d ringClose = AfcOffset(e, kAfcDropOut, kAfcRingCloseRise);
                m_frame.DrawLine(ringClose, AfcOffset(c, kAfcDropOut, 0.0));
                busPoints.push_back(ringClose);
            } else {
                // Ends exactly where q moves to below, so the next switch's incoming line
                // continues it. With q at 2000, a gap of 3000 and a group 10500 wide, the drops
                // stand at 5100 and 5400 and the line runs on to 15500.
                m_frame.DrawLine(AfcOffset(e, kAfcDropOut, 0.0), AfcOffset(q, groupWidth + g, 0.0));
                m_frame.DrawLine(AfcOffset(e, kAfcDropOut, 0.0), AfcOffset(c, kAfcDropOut, 0.0));
            }
            m_frame.DrawLinkCableLabel(AfcOffset(q, 0.0, kAfcRowLabelRise), links[k]);
            rowHeight = std::max(rowHeight, groupHeight);
            q.x += groupWidth + g;
        }
        total += rowHeight + 1000.0;
        busPoints.push_back(rowStart);
        // The 1000 holds the 500 drop to the boxes and 500 of clearance. A group 500 high ends
        // 1000 below its row line, the next line lies at 1500, and its ring closing point, 450
        // higher at 1050, still passes below the group.
        rowStart.y -= rowHeight + 1000.0;
    }
    m_frame.DrawBusLinks(AfcOffset(ptTopLeft, w, -kAfcRootBoxHeight / 2.0), busPoints, 0.2 * w, kAfcRootBoxHeight);
    return std::max(total, kAfcRootBoxHeight);
}

void CAFCWangLuoLayout::DrawSwitchGroup(const CDevice& device, const cad::Point3d& ptTopLeft,
                                                  double& dHeight, double& dWidth)
{
    const double w = CSwitchTreeLayout::NumberWidth(device, 2000.0);
    double columnHeight = 0.0, columnWidth = 0.0;
    cad::Point3dArray leadStarts;
    // The column comes first because the bus needs its lead starts. The leads begin at 3w and the
    // symbols at 5w from the box's left edge, so with w = 2000 and a widest symbol of 600 the
    // group is 10600 wide.
    DrawTerminalColumn(device, AfcOffset(ptTopLeft, 3.0 * w, 0.0), 2.0 * w, kAfcMinSymbolHeight, columnHeight,
                       columnWidth, leadStarts);
    m_frame.DrawDeviceBox(AfcOffset(ptTopLeft, w / 2.0, -kAfcGroupBoxHeight / 2.0), device, kAfcGroupBoxHeight, w);
    m_frame.DrawBusLinks(AfcOffset(ptTopLeft, w, -kAfcGroupBoxHeight / 2.0), leadStarts, 0.5 * w, kAfcGroupBoxHeight);
    dHeight = std::max(columnHeight, kAfcGroupBoxHeight);
    dWidth = columnWidth + 3.0 * w;
}

void CAFCWangLuoLayout::DrawTerminalColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap,
                                                     double dMinHeight, double& dHeight, double& dWidth,
                                                     cad::Point3dArray& points)
{
    cad::Point3d top = AfcOffset(ptStart, dGap, 0.0);
    double widest = 0.0;
    dHeight = 0.0;
    points.clear();
    for (const CDeviceLink& link : m_frame.GetChildLinks(device.identity, L"")) {
        const CDevice* child = m_frame.FindChild(link);
        if (!child || !child->IsTerminalDevice)
            continue;
        double h = 0.0, sw = 0.0;
        m_frame.DrawDeviceSymbol(top, *child, dMinHeight, CSwitchTreeLayout::SymbolAnchor::kCorner, h, sw);
        widest = std::max(widest, sw);
        const cad::Point3d middle = AfcOffset(top, 0.0, -h / 2.0);
        const cad::Point3d leadStart = AfcOffset(middle, -dGap, 0.0);
        m_frame.DrawLine(leadStart, middle);
        points.push_back(leadStart);
        // Halving twice towards the symbol puts the label at three quarters of the lead: from 6000
        // to 10000 it goes through 8000 to 9000.
        const cad::Point3d labelAt =
            CGePointUtil::GetMiddlePoint(middle, CGePointUtil::GetMiddlePoint(leadStart, middle));
        m_frame.DrawLinkCableLabel(AfcOffset(labelAt, 0.0, kAfcLeadLabelRise), link);
        // Measured to the bottom of the latest symbol, without the gap after it: two symbols of
        // 500 stand 750 apart and give 1250.
        dHeight = (ptStart.y - top.y) + h;
        top.y -= 1.5 * h;
    }
    // Without terminals the width is the gap alone and the height stays 0, which DrawSwitchGroup
    // raises to its box height.
    dWidth = widest + dGap;
}

double CAFCWangLuoLayout::DrawModuleTree(const CDevice& module, const cad::Point3d& ptTopLeft)
{
    const double w = CSwitchTreeLayout::NumberWidth(module, 200.0);
    const double g = std::max(2.0 * w, 3000.0);
    double rowsHeight = 0.0;
    cad::Point3dArray rowStarts;
    DrawLoopRows(module, AfcOffset(ptTopLeft, 3.0 * w, 0.0), g, kAfcMinSymbolHeight, rowsHeight, rowStarts);
    m_frame.DrawDeviceBox(AfcOffset(ptTopLeft, w / 2.0, -kAfcRootBoxHeight / 2.0), module, kAfcRootBoxHeight, w);
    m_frame.DrawBusLinks(AfcOffset(ptTopLeft, w, -kAfcRootBoxHeight / 2.0), rowStarts, 0.5 * w, kAfcRootBoxHeight);
    return std::max(rowsHeight, kAfcRootBoxHeight);
}

void CAFCWangLuoLayout::DrawLoopRows(const CDevice& module, const cad::Point3d& ptStart, double dGap,
                                               double dMinHeight, double& dHeight, cad::Point3dArray& points)
{
    cad::Point3d rowStart = ptStart;
    dHeight = 0.0;
    points.clear();
    for (const CDeviceLoop& loop : module.subDevices) {
        const double r = DrawTerminalRow(m_frame.GetChildLinks(module.identity, loop.name), rowStart, dGap, dMinHeight);
        // The row height r includes the drop. Two rows of 900 lie 3000 apart, so the height is
        // 3900; the step is taken after the start has been stored.
        dHeight = (ptStart.y - rowStart.y) + r;
        points.push_back(rowStart);
        rowStart.y -= std::max(1.5 * r, 3000.0);
    }
}

double CAFCWangLuoLayout::DrawTerminalRow(const std::vector<CDeviceLink>& links,
                                                    const cad::Point3d& ptRowStart, double dStep, double dMinHeight)
{
    cad::Point3d x0 = AfcOffset(ptRowStart, dStep, 0.0);
    double tallest = 0.0, lastWidth = 0.0;
    for (const CDeviceLink& link : links) {
        const CDevice* child = m_frame.FindChild(link);
        if (!child || !child->IsTerminalDevice)
            continue;
        const cad::Point3d anchor = AfcOffset(x0, 0.0, -kAfcRowDrop);
        double h = 0.0, sw = 0.0;
        m_frame.DrawDeviceSymbol(anchor, *child, dMinHeight, CSwitchTreeLayout::SymbolAnchor::kTopCentre, h, sw);
        tallest = std::max(tallest, h);
        m_frame.DrawLine(x0, anchor);
        m_frame.DrawLinkCableLabel(AfcOffset(x0, 0.0, kAfcLeadLabelRise), link);
        // The step follows the width of the symbol just drawn, so dStep only places the first
        // terminal.
        x0.x += 4.0 * sw;
        lastWidth = sw;
    }
    // Takes back the last step so that the line ends above the last terminal: widths of 500 and
    // 600 after a first place at 3000 give 5000, then 7400, and back to 5000. Without terminals
    // nothing is taken back and the line is one dStep long.
    x0.x -= 4.0 * lastWidth;
    m_frame.DrawLine(ptRowStart, x0);
    return tallest + kAfcRowDrop;
}
