/*
 * Draws a device tree as nested boxes by mutual recursion: DrawSwitchBox asks DrawChildColumn for
 * the children, and that returns to DrawSwitchBox through DrawNonTerminalChild unless a derived
 * class overrides it. Positions are passed down and heights are returned up, which lets a parent
 * size itself after its children. m_path holds the devices from the top to the current one and
 * stops the recursion at a cycle.
 */
#include "main/railsys/CRailwaySwitchColumnCmd.h"

#include "appcommon/CDimensionItem.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

constexpr double kColumnMinGap = 3000.0;
constexpr double kColumnMinBoxWidth = 200.0;
constexpr double kColumnMinBoxHeight = 500.0;

} // namespace

CRailwaySwitchColumnCmd::CRailwaySwitchColumnCmd(const Settings& settings, const ColumnSizes& sizes)
    : CRailwaySystemDrawingCmd(settings), m_sizes(sizes)
{
}

CRailwaySwitchColumnCmd::~CRailwaySwitchColumnCmd() = default;

double CRailwaySwitchColumnCmd::BoxWidth(const CDevice& device)
{
    return NumberWidth(device, kColumnMinBoxWidth);
}

double CRailwaySwitchColumnCmd::GapOf(double dBoxWidth) const
{
    // With a gap factor of 2, a box 1000 wide gets the minimum gap of 3000, and one 2000 wide gets
    // 4000.
    return std::max(m_sizes.dGapFactor * dBoxWidth, kColumnMinGap);
}

double CRailwaySwitchColumnCmd::DrawRootTree(const CDevice& root, const cad::Point3d& ptTopLeft,
                                             const CTopologyMap& topology)
{
    return DrawSwitchBox(root, ptTopLeft, topology);
}

double CRailwaySwitchColumnCmd::DrawSwitchBox(const CDevice& device, const cad::Point3d& ptTopLeft,
                                              const CTopologyMap& topology)
{
    const double w = BoxWidth(device);
    // The column is drawn before the box because its height decides the box's height; a device
    // without drawn children falls back to 500.
    const double column = DrawChildColumn(device, ptTopLeft + cad::Vector3d(w, 0, 0), GapOf(w),
                                          kMinSymbolHeight, topology);
    const double h = std::max(column, kColumnMinBoxHeight);
    DrawDeviceBox(ptTopLeft + cad::Vector3d(w / 2, -h / 2, 0), device, h, w);
    return h;
}

double CRailwaySwitchColumnCmd::DrawChildColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap,
                                                double dMinHeight, const CTopologyMap& topology)
{
    m_path.insert(device.identity);
    double total = 0.0;
    cad::Point3d a = ptStart + cad::Vector3d(dGap, 0, 0);
    for (const CDeviceLink& link : GetChildLinks(device.identity, L"")) {
        const CDevice* child = FindDevice(link.childDeviceIdentity);
        if (!child)
            continue;
        // Only a device on the current path is refused, so one reached through two separate
        // branches is drawn in both. Skipping here leaves the position unchanged, so no empty slot
        // appears.
        if (m_path.count(child->identity)) {
            cad::printToCommandLine(cad::format(L"\n连接关系存在循环:\"%s\"到\"%s\",已忽略.",
                                                device.GetNumber().c_str(), child->GetNumber().c_str()));
            continue;
        }
        double h = 0.0;
        if (child->IsTerminalDevice) {
            double w = 0.0;
            DrawDeviceSymbol(a, *child, dMinHeight, SymbolAnchor::kCorner, h, w);
            OnTerminalDrawn(*child, a, w);
        } else {
            h = DrawNonTerminalChild(*child, a, topology);
        }
        const cad::Point3d m = a - cad::Vector3d(0, h / 2, 0);
        const cad::Point3d l0 = m - cad::Vector3d(dGap, 0, 0);
        DrawLine(l0, m);
        std::vector<CDimensionItem> items;
        GetLinkCableItems(link, items, topology);
        DrawCableLabel(cad::Point3d((l0.x + m.x) / 2, m.y + 10.0, 0), items);
        // Measured to the bottom of the latest child, so the step after the last one is not
        // counted. With a step factor of 1.5, children 500 and 4000 high start at 0 and 3000 down,
        // giving a total of 7000.
        total = (ptStart.y - a.y) + h;
        a.y -= std::max(m_sizes.dStepFactor * h, kColumnMinGap);
    }
    // Taken off the path again so that a sibling branch may still draw this device.
    m_path.erase(device.identity);
    return total;
}

double CRailwaySwitchColumnCmd::DrawNonTerminalChild(const CDevice& child, const cad::Point3d& ptTopLeft,
                                                     const CTopologyMap& topology)
{
    return DrawSwitchBox(child, ptTopLeft, topology);
}

void CRailwaySwitchColumnCmd::OnTerminalDrawn(const CDevice&, const cad::Point3d&, double) {}
