/*
 * Draws the structured cabling of a railway station in a single run that keeps its state in local
 * variables. Both frame blocks are loaded first, the station model then gives the unit sizes and
 * the frames, and the topology links are loaded before the insertion point is asked. The layout is
 * gathered in a pen and posted last, so a cancel at the prompt leaves the style, the layer and the
 * block definitions in the drawing but no layout.
 */
#include "main/railsys/CPdsRailwaySystemDrawingCmd.h"

#include "main/railsys/CPdsDrawingSetup.h"
#include "main/sysdwg/CPdsGWZYDHUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetPointUtil.h"

namespace {

const wchar_t* const kRailwayPdsLayer = L"PDS系统图";
constexpr double kRailwayPdsSpacing = 700.0;
// The railway layout has no room boxes; the generator still takes a value.
constexpr int kRailwayPdsRoomsPerRow = 4;

} // namespace

CPdsRailwaySystemDrawingCmd::CPdsRailwaySystemDrawingCmd() = default;

CPdsRailwaySystemDrawingCmd::~CPdsRailwaySystemDrawingCmd() = default;

void CPdsRailwaySystemDrawingCmd::Execute()
{
    int nScale = 1;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nScale, L"\n绘图比例未设置,请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    cad::ObjectId textStyleId, centralBlockId, regionalBlockId;
    if (!PrepareDrawing(textStyleId, centralBlockId, regionalBlockId))
        return;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    // The same two lists go to the measuring, the generator and the frame selection, so that all
    // three agree on which devices are frames and which are outlets.
    const std::vector<int> frameTypes{1001}, terminalTypes{1002};
    // With the height factor 1.5 at scale 100, an outlet symbol 300 wide and 400 high gives units
    // 9 wide and 6 high.
    const CPdsDrawingSetup::Units units = CPdsDrawingSetup::MeasureUnits(model, terminalTypes, nScale, 1.5);
    CCableDbUtil::RefreshCableCache();
    CPdsGWZYDHUtil generator(model, textStyleId, nScale, kRailwayPdsLayer, kRailwayPdsRoomsPerRow, units.dWidth,
                             units.dHeight, frameTypes, terminalTypes, kRailwayPdsSpacing);
    std::vector<CPdsFrameInfo> frames;
    // LoadFrames is reached only when the topology has loaded, since the map it receives would
    // otherwise not be filled.
    if (!CSystemDrawingPreamble::LoadTopology() ||
        !generator.LoadFrames(CPdsDrawingSetup::GetFrames(model, frameTypes), CTopologyMap::GetInstance(), frames))
        return;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    CDatabasePen pen;
    generator.DrawRailwayFrames(ptInsert, centralBlockId, regionalBlockId, frames, pen);
    pen.Post();
}

bool CPdsRailwaySystemDrawingCmd::PrepareDrawing(cad::ObjectId& textStyleId, cad::ObjectId& centralBlockId,
                                                 cad::ObjectId& regionalBlockId)
{
    textStyleId = CPdsDrawingSetup::PrepareStyleAndLayer(kRailwayPdsLayer);
    centralBlockId = CPdsDrawingSetup::LoadBlock(L"PDS/综合配线架.dwg", L"综合配线架_程序插入",
                                                 L"\n无法找到综合配线架图块文件\"%s\".");
    // Stops at the first missing block, so the user gets one message, and the regional block is
    // not tried. The text style and the layer made above remain in the drawing even then.
    if (centralBlockId.isNull())
        return false;
    regionalBlockId = CPdsDrawingSetup::LoadBlock(L"PDS/区域综合配线架.dwg", L"区域综合配线架_程序插入",
                                                  L"\n无法找到区域配线架图块文件\"%s\".");
    return !regionalBlockId.isNull();
}
