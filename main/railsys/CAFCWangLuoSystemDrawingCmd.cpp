#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"

#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "common/geometry/CGePointUtil.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>

namespace {

constexpr double kAfcTreeGap = 2000.0;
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

cad::Point3d AfcOffset(const cad::Point3d& pt, double dx, double dy)
{
    return pt + cad::Vector3d(dx, dy, 0.0);
}

} // namespace

CAFCWangLuoSystemDrawingCmd::CAFCWangLuoSystemDrawingCmd()
    : CSwitchTreeSystemDrawingCmd(true, LabelForm::kLeftShifted)
{
}

CAFCWangLuoSystemDrawingCmd::~CAFCWangLuoSystemDrawingCmd() = default;

void CAFCWangLuoSystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.") ||
        !LoadTopology())
        return;
    std::vector<CDevice> devices;
    CollectDevices(devices);
    IndexDevices(devices);
    const std::vector<CDevice> switches = GetRootDevicesOfType(devices, kAfcSwitchType);
    if (switches.empty())
        cad::printToCommandLine(L"\n没有发现顶级交换机设备!");
    if (!PrepareDrawing(L"AFC网络系统图", kAfcSubSystem))
        return;
    cad::Point3d pt = m_ptInsert;
    for (const CDevice& root : switches)
        pt.y -= DrawSwitchTree(root, pt) + kAfcTreeGap;
    const std::vector<CDevice> modules = GetRootDevicesOfType(devices, kAfcButtonModuleType);
    if (modules.empty())
        cad::printToCommandLine(L"\n没有发现紧急按钮控制模块设备!");
    for (const CDevice& module : modules)
        pt.y -= DrawModuleTree(module, pt) + kAfcTreeGap;
}

void CAFCWangLuoSystemDrawingCmd::CollectDevices(std::vector<CDevice>& devices)
{
    CollectDevicesOfSubSystem(kAfcSubSystem, devices);
}

double CAFCWangLuoSystemDrawingCmd::DrawSwitchTree(const CDevice& root, const cad::Point3d& ptTopLeft)
{
    const double w = NumberWidth(root, 500.0);
    const double g = std::max(w, 3000.0);
    DrawDeviceBox(AfcOffset(ptTopLeft, w / 2.0, -kAfcRootBoxHeight / 2.0), root, kAfcRootBoxHeight, w);
    cad::Point3d rowStart = AfcOffset(ptTopLeft, 4.0 * w, 0.0);
    cad::Point3dArray busPoints;
    double total = kAfcRootBoxHeight / 2.0;
    for (const CDeviceLoop& loop : root.subDevices) {
        double rowHeight = kAfcGroupBoxHeight;
        cad::Point3d q = rowStart;
        const std::vector<CDeviceLink> links = GetChildLinks(root.identity, loop.name);
        for (std::size_t k = 0; k < links.size(); ++k) {
            const CDevice* child = FindDevice(links[k].childDeviceIdentity);
            if (!child || child->DeviceTypeID != kAfcSwitchType)
                continue;
            const cad::Point3d e = AfcOffset(q, g, 0.0);
            const cad::Point3d c = AfcOffset(e, 0.0, -kAfcGroupBoxHeight);
            double groupHeight = 0.0, groupWidth = 0.0;
            DrawSwitchGroup(*child, c, groupHeight, groupWidth);
            DrawLine(q, AfcOffset(e, kAfcDropIn, 0.0));
            DrawLine(AfcOffset(e, kAfcDropIn, 0.0), AfcOffset(c, kAfcDropIn, 0.0));
            if (k + 1 == links.size()) {
                const cad::Point3d ringClose = AfcOffset(e, kAfcDropOut, kAfcRingCloseRise);
                DrawLine(ringClose, AfcOffset(c, kAfcDropOut, 0.0));
                busPoints.push_back(ringClose);
            } else {
                DrawLine(AfcOffset(e, kAfcDropOut, 0.0), AfcOffset(q, groupWidth + g, 0.0));
                DrawLine(AfcOffset(e, kAfcDropOut, 0.0), AfcOffset(c, kAfcDropOut, 0.0));
            }
            DrawLinkCableLabel(AfcOffset(q, 0.0, kAfcRowLabelRise), links[k]);
            rowHeight = std::max(rowHeight, groupHeight);
            q.x += groupWidth + g;
        }
        total += rowHeight + 1000.0;
        busPoints.push_back(rowStart);
        rowStart.y -= rowHeight + 1000.0;
    }
    DrawBusLinks(AfcOffset(ptTopLeft, w, -kAfcRootBoxHeight / 2.0), busPoints, 0.2 * w, kAfcRootBoxHeight);
    return std::max(total, kAfcRootBoxHeight);
}

void CAFCWangLuoSystemDrawingCmd::DrawSwitchGroup(const CDevice& device, const cad::Point3d& ptTopLeft,
                                                  double& dHeight, double& dWidth)
{
    const double w = NumberWidth(device, 2000.0);
    double columnHeight = 0.0, columnWidth = 0.0;
    cad::Point3dArray leadStarts;
    DrawTerminalColumn(device, AfcOffset(ptTopLeft, 3.0 * w, 0.0), 2.0 * w, kAfcMinSymbolHeight, columnHeight,
                       columnWidth, leadStarts);
    DrawDeviceBox(AfcOffset(ptTopLeft, w / 2.0, -kAfcGroupBoxHeight / 2.0), device, kAfcGroupBoxHeight, w);
    DrawBusLinks(AfcOffset(ptTopLeft, w, -kAfcGroupBoxHeight / 2.0), leadStarts, 0.5 * w, kAfcGroupBoxHeight);
    dHeight = std::max(columnHeight, kAfcGroupBoxHeight);
    dWidth = columnWidth + 3.0 * w;
}

void CAFCWangLuoSystemDrawingCmd::DrawTerminalColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap,
                                                     double dMinHeight, double& dHeight, double& dWidth,
                                                     cad::Point3dArray& points)
{
    cad::Point3d top = AfcOffset(ptStart, dGap, 0.0);
    double widest = 0.0;
    dHeight = 0.0;
    points.clear();
    for (const CDeviceLink& link : GetChildLinks(device.identity, L"")) {
        const CDevice* child = FindDevice(link.childDeviceIdentity);
        if (!child || !child->IsTerminalDevice)
            continue;
        double h = 0.0, sw = 0.0;
        DrawDeviceSymbol(top, *child, dMinHeight, SymbolAnchor::kCorner, h, sw);
        widest = std::max(widest, sw);
        const cad::Point3d middle = AfcOffset(top, 0.0, -h / 2.0);
        const cad::Point3d leadStart = AfcOffset(middle, -dGap, 0.0);
        DrawLine(leadStart, middle);
        points.push_back(leadStart);
        const cad::Point3d labelAt =
            CGePointUtil::GetMiddlePoint(middle, CGePointUtil::GetMiddlePoint(leadStart, middle));
        DrawLinkCableLabel(AfcOffset(labelAt, 0.0, kAfcLeadLabelRise), link);
        dHeight = (ptStart.y - top.y) + h;
        top.y -= 1.5 * h;
    }
    dWidth = widest + dGap;
}

double CAFCWangLuoSystemDrawingCmd::DrawModuleTree(const CDevice& module, const cad::Point3d& ptTopLeft)
{
    const double w = NumberWidth(module, 200.0);
    const double g = std::max(2.0 * w, 3000.0);
    double rowsHeight = 0.0;
    cad::Point3dArray rowStarts;
    DrawLoopRows(module, AfcOffset(ptTopLeft, 3.0 * w, 0.0), g, kAfcMinSymbolHeight, rowsHeight, rowStarts);
    DrawDeviceBox(AfcOffset(ptTopLeft, w / 2.0, -kAfcRootBoxHeight / 2.0), module, kAfcRootBoxHeight, w);
    DrawBusLinks(AfcOffset(ptTopLeft, w, -kAfcRootBoxHeight / 2.0), rowStarts, 0.5 * w, kAfcRootBoxHeight);
    return std::max(rowsHeight, kAfcRootBoxHeight);
}

void CAFCWangLuoSystemDrawingCmd::DrawLoopRows(const CDevice& module, const cad::Point3d& ptStart, double dGap,
                                               double dMinHeight, double& dHeight, cad::Point3dArray& points)
{
    cad::Point3d rowStart = ptStart;
    dHeight = 0.0;
    points.clear();
    for (const CDeviceLoop& loop : module.subDevices) {
        const double r = DrawTerminalRow(GetChildLinks(module.identity, loop.name), rowStart, dGap, dMinHeight);
        dHeight = (ptStart.y - rowStart.y) + r;
        points.push_back(rowStart);
        rowStart.y -= std::max(1.5 * r, 3000.0);
    }
}

double CAFCWangLuoSystemDrawingCmd::DrawTerminalRow(const std::vector<CDeviceLink>& links,
                                                    const cad::Point3d& ptRowStart, double dStep, double dMinHeight)
{
    cad::Point3d x0 = AfcOffset(ptRowStart, dStep, 0.0);
    double tallest = 0.0, lastWidth = 0.0;
    for (const CDeviceLink& link : links) {
        const CDevice* child = FindDevice(link.childDeviceIdentity);
        if (!child || !child->IsTerminalDevice)
            continue;
        const cad::Point3d anchor = AfcOffset(x0, 0.0, -kAfcRowDrop);
        double h = 0.0, sw = 0.0;
        DrawDeviceSymbol(anchor, *child, dMinHeight, SymbolAnchor::kTopCentre, h, sw);
        tallest = std::max(tallest, h);
        DrawLine(x0, anchor);
        DrawLinkCableLabel(AfcOffset(x0, 0.0, kAfcLeadLabelRise), link);
        x0.x += 4.0 * sw;
        lastWidth = sw;
    }
    x0.x -= 4.0 * lastWidth;
    DrawLine(ptRowStart, x0);
    return tallest + kAfcRowDrop;
}
