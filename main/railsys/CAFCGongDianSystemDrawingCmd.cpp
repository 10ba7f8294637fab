#include "main/railsys/CAFCGongDianSystemDrawingCmd.h"

#include "main/railsys/CTextBoxUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/projectdb/CDeviceLoop.h"

#include "host/platform/CommandLineOutput.h"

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

double CaptionWidth(const std::wstring& caption, double dMinWidth)
{
    return std::max(CSwitchTreeSystemDrawingCmd::kTextHeight * static_cast<double>(caption.size()), dMinWidth);
}

} // namespace

CAFCGongDianSystemDrawingCmd::CAFCGongDianSystemDrawingCmd()
    : CSwitchTreeSystemDrawingCmd(true, LabelForm::kLeftShifted)
{
}

CAFCGongDianSystemDrawingCmd::~CAFCGongDianSystemDrawingCmd() = default;

void CAFCGongDianSystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试."))
        return;
    std::vector<CDevice> devices;
    CollectDevicesOfSubSystem(kSubSystemCode, devices);
    const std::vector<CDevice> boxes = GetRootDevicesOfType(devices, kDistributionBoxType);
    if (!LoadTopology() || !PrepareDrawing(L"AFC配电系统图", kSubSystemCode))
        return;
    if (boxes.empty())
        cad::printToCommandLine(L"\n没有发现配电箱设备!");
    IndexDevices(devices);
    cad::Point3d pt = m_ptInsert;
    for (const CDevice& box : boxes)
        pt.y -= DrawDistributionTree(box, pt, Topology()) + 2000.0;
    for (const CDevice& terminal : GetRootDevicesOfType(devices, kEarthingTerminalType))
        pt.y -= DrawDistributionTree(terminal, pt, Topology()) + 2000.0;
}

double CAFCGongDianSystemDrawingCmd::DrawDistributionTree(const CDevice& device, const cad::Point3d& ptTopLeft,
                                                          const CTopologyMap& topology)
{
    const double w = NumberWidth(device, kPowerMinBoxWidth);
    const double g = std::max(w, kPowerMinGap);
    cad::Point3d row = ptTopLeft + cad::Vector3d(3 * w, 0, 0);
    cad::Point3dArray bus;
    double height = 0.0;
    // Loops first, in the order of the loop list, then the devices fed directly.
    const auto nextRow = [&](double rowHeight) {
        bus.push_back(row);
        height = (ptTopLeft.y - row.y) + rowHeight;
        row.y -= std::max(1.5 * rowHeight, kPowerMinRowStep);
    };
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetDeviceLoops(device.identity, loops);
    for (const CDeviceLoop& loop : loops) {
        const std::vector<CDeviceLink> links = GetChildLinks(device.identity, loop.name);
        nextRow(DrawLoopRow(links, row, g, kPowerRowMinHeight, topology));
    }
    for (const CDeviceLink& link : GetChildLinks(device.identity, L""))
        nextRow(DrawDirectChild(link, row, g, kPowerRowMinHeight, topology));

    DrawDeviceBox(ptTopLeft + cad::Vector3d(w / 2, -kPowerRootHeight / 2, 0), device, kPowerRootHeight, w);
    DrawBusLinks(ptTopLeft + cad::Vector3d(w, -kPowerRootHeight / 2, 0), bus, 0.5 * w, kPowerRootHeight);
    return std::max(height, kPowerRootHeight);
}

double CAFCGongDianSystemDrawingCmd::DrawRowDevice(const cad::Point3d& ptAnchor, const CDevice& device,
                                                   double dMinHeight)
{
    if (!device.IsTerminalDevice) {
        DrawDeviceBox(ptAnchor - cad::Vector3d(0, dMinHeight / 2, 0), device, dMinHeight,
                      NumberWidth(device, dMinHeight));
        return dMinHeight;
    }
    double h = dMinHeight, w = 0.0;
    DrawPowerDeviceSymbol(ptAnchor, device, dMinHeight, h, w);
    return h;
}

double CAFCGongDianSystemDrawingCmd::DrawLoopRow(const std::vector<CDeviceLink>& links,
                                                 const cad::Point3d& ptRowStart, double dStep, double dMinHeight,
                                                 const CTopologyMap& topology)
{
    cad::Point3d x0 = ptRowStart + cad::Vector3d(dStep, 0, 0);
    double tallest = 0.0;
    std::vector<CDimensionItem> rowItems;
    for (const CDeviceLink& link : links) {
        const CDevice* child = FindDevice(link.childDeviceIdentity);
        if (!child)
            continue;
        const cad::Point3d a = x0 - cad::Vector3d(0, kPowerDrop, 0);
        tallest = std::max(tallest, DrawRowDevice(a, *child, dMinHeight));
        DrawLine(x0, a);
        std::vector<CDimensionItem> items;
        GetLinkCableItems(link, items, topology);
        MergeRowCableItem(rowItems, items);
        x0.x += dStep;
    }
    if (!rowItems.empty())
        DrawCableLabel(ptRowStart + cad::Vector3d(dStep, 10.0, 0), rowItems);
    x0.x -= dStep;
    DrawLine(ptRowStart, x0);
    return tallest + kPowerDrop;
}

void CAFCGongDianSystemDrawingCmd::MergeRowCableItem(std::vector<CDimensionItem>& rowItems,
                                                     const std::vector<CDimensionItem>& linkItems)
{
    if (linkItems.empty())
        return;
    if (rowItems.empty())
        rowItems.push_back(linkItems.front());
    else
        rowItems.front().m_dLength += linkItems.front().m_dLength;
}

double CAFCGongDianSystemDrawingCmd::DrawDirectChild(const CDeviceLink& link, const cad::Point3d& ptRowStart,
                                                     double dStep, double dMinHeight, const CTopologyMap& topology)
{
    const cad::Point3d x0 = ptRowStart + cad::Vector3d(dStep, 0, 0);
    const cad::Point3d a = x0 - cad::Vector3d(0, kPowerDrop, 0);
    double h = dMinHeight;
    if (const CDevice* child = FindDevice(link.childDeviceIdentity))
        h = DrawRowDevice(a, *child, dMinHeight);
    else
        CTextBoxUtil::Draw(a - cad::Vector3d(0, dMinHeight / 2, 0), kPowerMissingNumber, dMinHeight,
                           CaptionWidth(kPowerMissingNumber, dMinHeight), m_textStyleId, m_strDrawingName);
    DrawLine(a, x0);
    DrawLine(ptRowStart, x0);
    std::vector<CDimensionItem> items;
    GetLinkCableItems(link, items, topology);
    DrawCableLabel(x0 + cad::Vector3d(0, 10.0, 0), items);
    return h + kPowerDrop;
}

cad::ObjectId CAFCGongDianSystemDrawingCmd::DrawPowerDeviceSymbol(const cad::Point3d& ptAnchor,
                                                                  const CDevice& device, double dMinHeight,
                                                                  double& dHeight, double& dWidth)
{
    // Hung below the anchor in a slot of its own height; only the height
    // reported to the row is raised to the minimum.
    double h = 0.0;
    const cad::ObjectId id = DrawDeviceSymbol(ptAnchor, device, 0.0, SymbolAnchor::kTopCentre, h, dWidth);
    if (!id.isNull())
        dHeight = std::max(h, dMinHeight);
    return id;
}
