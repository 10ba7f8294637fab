/*
 * Draws device trees as nested boxes through the CSwitchTreeLayout frame, which supplies the
 * links, the devices and the drawing calls. DrawSwitchBox and DrawChildColumn call each other down
 * the tree, and each returned height sizes the box one level up. DrawNonTerminalChild picks
 * between a plain box and an optical switch with its terminal box in front. Links that would close
 * a cycle are not followed but collected in m_cycles, which the caller can read after drawing.
 */
#include "main/railsys/CRailwaySwitchColumnLayout.h"

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "entities/device/OstrelDeviceRect.h"

#include <algorithm>

namespace {

constexpr double kColumnMinGap = 3000.0;
constexpr double kColumnMinBoxWidth = 200.0;
constexpr double kColumnMinBoxHeight = 500.0;
constexpr double kFibreLeadLength = 800.0;
constexpr double kOpticalSwitchMinHeight = 1000.0;
// The axis-grid range stands this far above a terminal's slot.
constexpr double kColumnRangeRise = 100.0;

} // namespace

CRailwaySwitchColumnLayout::CRailwaySwitchColumnLayout(CSwitchTreeLayout& frame, const Shape& shape)
    : m_frame(frame), m_shape(shape)
{
}

void CRailwaySwitchColumnLayout::DrawTrees(const std::vector<CDevice>& roots)
{
    cad::Point3d pt = m_frame.GetSetting().ptInsert;
    CSwitchTreeLayout::StackTrees(roots, pt, [this](const CDevice& root, const cad::Point3d& ptTopLeft) {
        // Top devices go straight to DrawSwitchBox, so a root of the optical switch type is drawn
        // without a terminal box.
        return DrawSwitchBox(root, ptTopLeft);
    });
}

double CRailwaySwitchColumnLayout::BoxWidth(const CDevice& device)
{
    return CSwitchTreeLayout::NumberWidth(device, kColumnMinBoxWidth);
}

double CRailwaySwitchColumnLayout::GapOf(double dBoxWidth) const
{
    return std::max(m_shape.dGapFactor * dBoxWidth, kColumnMinGap);
}

double CRailwaySwitchColumnLayout::DrawSwitchBox(const CDevice& device, const cad::Point3d& ptTopLeft)
{
    const double w = BoxWidth(device);
    const double column = DrawChildColumn(device, ptTopLeft + cad::Vector3d(w, 0, 0), GapOf(w));
    const double h = std::max(column, kColumnMinBoxHeight);
    // The frame is given the middle of the box, hence half the width to the right and half the
    // height down from the top-left corner.
    m_frame.DrawDeviceBox(ptTopLeft + cad::Vector3d(w / 2, -h / 2, 0), device, h, w);
    return h;
}

double CRailwaySwitchColumnLayout::DrawChildColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap)
{
    m_path.insert(device.identity);
    double total = 0.0;
    cad::Point3d a = ptStart + cad::Vector3d(dGap, 0, 0);
    for (const CDeviceLink& link : m_frame.GetChildLinks(device.identity, L"")) {
        const CDevice* child = m_frame.FindChild(link);
        if (!child)
            continue;
        if (m_path.count(child->identity)) {
            // The list is not emptied between calls, so a layout used for several drawings keeps
            // adding to it.
            m_cycles.push_back({device.GetNumber(), child->GetNumber()});
            continue;
        }
        double h = 0.0;
        if (child->IsTerminalDevice) {
            double w = 0.0;
            m_frame.DrawDeviceSymbol(a, *child, kMinSymbolHeight, CSwitchTreeLayout::SymbolAnchor::kCorner, h, w);
            if (m_shape.bAxisRangeAboveTerminals)
                m_frame.DrawAxisRangeText(a + cad::Vector3d(w / 2, kColumnRangeRise, 0), *child);
        } else {
            h = DrawNonTerminalChild(*child, a);
        }
        // The lead meets the child at half its height and runs back by the whole gap, ending on
        // the right edge of the parent's box.
        const cad::Point3d m = a - cad::Vector3d(0, h / 2, 0);
        const cad::Point3d l0 = m - cad::Vector3d(dGap, 0, 0);
        m_frame.DrawLine(l0, m);
        m_frame.DrawLinkCableLabel(cad::Point3d((l0.x + m.x) / 2, m.y + 10.0, 0), link);
        total = (ptStart.y - a.y) + h;
        // With a step factor of 1.2, a child 2000 high still moves the next one down by 3000,
        // while one 5000 high moves it by 6000.
        a.y -= std::max(m_shape.dStepFactor * h, kColumnMinGap);
    }
    m_path.erase(device.identity);
    return total;
}

double CRailwaySwitchColumnLayout::DrawNonTerminalChild(const CDevice& child, const cad::Point3d& ptTopLeft)
{
    // The test against 0 comes first so that a shape without optical switches does not match a
    // device whose type is 0.
    if (m_shape.nOpticalSwitchType != 0 && child.DeviceTypeID == m_shape.nOpticalSwitchType)
        return DrawOpticalSwitch(child, ptTopLeft);
    return DrawSwitchBox(child, ptTopLeft);
}

double CRailwaySwitchColumnLayout::DrawOpticalSwitch(const CDevice& device, const cad::Point3d& ptTopLeft)
{
    const double w = BoxWidth(device);
    // The switch's box starts 1500 + 800 = 2300 right of the given point. If it is 400 wide, its
    // column starts from 2700, and with the minimum gap the children stand at 5700.
    const double boxLeft = kFibreTerminalBoxWidth + kFibreLeadLength;
    const double column = DrawChildColumn(device, ptTopLeft + cad::Vector3d(boxLeft + w, 0, 0), GapOf(w));
    const double h = std::max(column, kOpticalSwitchMinHeight);
    m_frame.DrawDeviceBox(ptTopLeft + cad::Vector3d(boxLeft + w / 2, -h / 2, 0), device, h, w);

    // The terminal box is half as high as the switch's box and shares its middle line, so the lead
    // arriving from the parent and the 800 lead to the switch both run level at h / 2.
    OstrelDeviceRect* pBox = m_frame.DrawTextBox(ptTopLeft + cad::Vector3d(kFibreTerminalBoxWidth / 2, -h / 2, 0),
                                                 kFibreTerminalBoxName, h / 2, kFibreTerminalBoxWidth);
    // A catalogue has no row for the box: it is counted by the piece.
    CGcslItem item;
    item.m_strName = kFibreTerminalBoxName;
    item.m_dQuantity = 1.0;
    item.m_strUnit = L"个";
    item.m_strSubSystemName = m_frame.GetSetting().strSubSystemName;
    item.m_strMaterialType = L"设备";
    // The quantity data hangs on the drawn box itself, so the box has to exist before the item is
    // attached.
    CGcslXDataUtil::SetGcslItem(pBox, item);

    m_frame.DrawLine(ptTopLeft + cad::Vector3d(kFibreTerminalBoxWidth, -h / 2, 0),
                     ptTopLeft + cad::Vector3d(boxLeft, -h / 2, 0));
    return h;
}
