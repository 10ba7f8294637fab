#include "main/railsys/CZongHeXianShiSystemDrawingCmd.h"

#include "main/railsys/CTextBoxUtil.h"

#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kFibreTerminalBoxName = L"光缆终端盒";
// The width of that name: 300 per character.
constexpr double kFibreTerminalBoxWidth = 1500.0;
constexpr double kFibreLeadLength = 800.0;
constexpr double kOpticalSwitchMinHeight = 1000.0;

} // namespace

CZongHeXianShiSystemDrawingCmd::CZongHeXianShiSystemDrawingCmd()
    : CRailwaySwitchColumnCmd({L"综合显示系统图", 6, 2500, 3000, 2501, L"\n没有旅服接入交换机!",
                               L"绘图比例未设置.\n请设置绘图比例后重试.", LabelForm::kCentred},
                              {1.5, 2.0})
{
}

CZongHeXianShiSystemDrawingCmd::~CZongHeXianShiSystemDrawingCmd() = default;

double CZongHeXianShiSystemDrawingCmd::DrawNonTerminalChild(const CDevice& child, const cad::Point3d& ptTopLeft,
                                                            const CTopologyMap& topology)
{
    if (child.DeviceTypeID == kOpticalSwitchType)
        return DrawOpticalSwitch(child, ptTopLeft, topology);
    return CRailwaySwitchColumnCmd::DrawNonTerminalChild(child, ptTopLeft, topology);
}

double CZongHeXianShiSystemDrawingCmd::DrawOpticalSwitch(const CDevice& device, const cad::Point3d& ptTopLeft,
                                                         const CTopologyMap& topology)
{
    const double w = BoxWidth(device);
    const double boxLeft = kFibreTerminalBoxWidth + kFibreLeadLength;
    const double column =
        DrawChildColumn(device, ptTopLeft + cad::Vector3d(boxLeft + w, 0, 0), GapOf(w), kMinSymbolHeight, topology);
    const double h = std::max(column, kOpticalSwitchMinHeight);
    DrawDeviceBox(ptTopLeft + cad::Vector3d(boxLeft + w / 2, -h / 2, 0), device, h, w);

    const cad::ObjectId boxId = DrawTextBox(ptTopLeft + cad::Vector3d(kFibreTerminalBoxWidth / 2, -h / 2, 0),
                                            kFibreTerminalBoxName, h / 2, kFibreTerminalBoxWidth);
    // A catalogue has no row for the box: it is counted by the piece.
    CGcslItem item;
    item.m_strName = kFibreTerminalBoxName;
    item.m_dQuantity = 1.0;
    item.m_strUnit = L"个";
    item.m_strSubSystemName = m_strSubSystemName;
    item.m_strMaterialType = L"设备";
    CGcslXDataUtil::SetGcslItem(boxId, item);

    DrawLine(ptTopLeft + cad::Vector3d(kFibreTerminalBoxWidth, -h / 2, 0),
            ptTopLeft + cad::Vector3d(boxLeft, -h / 2, 0));
    return h;
}

cad::ObjectId CZongHeXianShiSystemDrawingCmd::DrawTextBox(const cad::Point3d& ptCentre, const std::wstring& strText,
                                                          double dHeight, double dWidth)
{
    return CTextBoxUtil::Draw(ptCentre, strText, dHeight, dWidth, m_textStyleId, m_strDrawingName);
}
