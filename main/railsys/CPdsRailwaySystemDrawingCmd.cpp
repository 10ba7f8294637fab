#include "main/railsys/CPdsRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CPdsGWZYDHUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CGetPointUtil.h"

namespace {

constexpr double kRailwayPdsSpacing = 700.0;
// The railway layout has no room boxes; the generator still takes a value.
constexpr int kRailwayPdsRoomsPerRow = 4;

} // namespace

CPdsRailwaySystemDrawingCmd::CPdsRailwaySystemDrawingCmd() = default;

CPdsRailwaySystemDrawingCmd::~CPdsRailwaySystemDrawingCmd() = default;

void CPdsRailwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nScale, L"\n绘图比例未设置,请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    cad::ObjectId centralBlockId, regionalBlockId;
    if (!PrepareDrawing(centralBlockId, regionalBlockId))
        return;
    const std::vector<int> frameTypes{1001}, terminalTypes{1002};
    std::vector<CDevice> devices, frameDevices;
    CollectDevices(frameTypes, terminalTypes, 1.5, devices, frameDevices);
    CPdsGWZYDHUtil generator(m_deviceMap, m_textStyleId, m_nScale, m_strLayer, kRailwayPdsRoomsPerRow,
                             m_dUnitWidth, m_dUnitHeight, frameTypes, terminalTypes, kRailwayPdsSpacing);
    std::vector<CPdsFrameInfo> frames;
    if (!generator.LoadFrames(frameDevices, devices, frames))
        return;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    generator.DrawRailwayFrames(ptInsert, centralBlockId, regionalBlockId, frames);
}

bool CPdsRailwaySystemDrawingCmd::PrepareDrawing(cad::ObjectId& centralBlockId, cad::ObjectId& regionalBlockId)
{
    PrepareStyleAndLayer(L"PDS系统图");
    centralBlockId =
        LoadBlock(L"PDS/综合配线架.dwg", L"综合配线架_程序插入", L"\n无法找到综合配线架图块文件\"%s\".");
    if (centralBlockId.isNull())
        return false;
    regionalBlockId = LoadBlock(L"PDS/区域综合配线架.dwg", L"区域综合配线架_程序插入",
                                L"\n无法找到区域配线架图块文件\"%s\".");
    return !regionalBlockId.isNull();
}
