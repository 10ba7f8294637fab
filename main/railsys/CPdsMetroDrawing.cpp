/*
 * Carries a metro drawing from the scale check to the posted layout, with the Setting values and
 * the loadBlocks callback supplying what differs between commands. A step that fails or is
 * cancelled ends the run. The layout is gathered in a pen and posted as the last step, so an early
 * end leaves no layout behind, though the text style, the layer and loaded blocks may already be
 * in the drawing.
 */
#include "main/railsys/CPdsMetroDrawing.h"

#include "main/railsys/CPdsDrawingSetup.h"
#include "main/sysdwg/CPDSRoomCountDlg.h"
#include "main/sysdwg/CPdsGWZYDHUtil.h"
#include "main/sysdwg/CPdsPxjRoomOrderDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetPointUtil.h"
#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr double kMetroPdsSpacing = 1000.0;

} // namespace

void CPdsMetroDrawing::Run(const Setting& setting, LoadBlocks loadBlocks)
{
    int nScale = 1;
    // Checked before the first dialog, so a drawing without a usable scale ends the run before the
    // user has entered anything.
    if (!CSystemDrawingPreamble::ReadDrawingScale(nScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    // The module's dialogs stay reachable for the rest of the run.
    cad::ResourceScope resources(cad::thisModuleResources());
    CPDSRoomCountDlg countDialog;
    if (countDialog.doModal() != cad::Dialog::kOk)
        return;
    const int nRoomsPerRow = countDialog.GetRoomCount();
    const cad::ObjectId textStyleId = CPdsDrawingSetup::PrepareStyleAndLayer(setting.layer);
    cad::ObjectId subFrameBlockId;
    if (!loadBlocks(subFrameBlockId))
        return;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const CPdsDrawingSetup::Units units =
        CPdsDrawingSetup::MeasureUnits(model, setting.terminalTypes, nScale, setting.heightFactor);
    CCableDbUtil::RefreshCableCache();
    CPdsGWZYDHUtil generator(model, textStyleId, nScale, setting.layer, nRoomsPerRow, units.dWidth, units.dHeight,
                             setting.frameTypes, setting.terminalTypes, kMetroPdsSpacing);
    std::vector<CPdsFrameInfo> frames;
    // The order of the two conditions matters: when the topology cannot be loaded, the second is
    // not evaluated, and LoadFrames does not work on a map that was not filled.
    if (!CSystemDrawingPreamble::LoadTopology() ||
        !generator.LoadFrames(CPdsDrawingSetup::GetFrames(model, setting.frameTypes), CTopologyMap::GetInstance(),
                              frames))
        return;
    // Has to come before the drawing step, which takes the room names from frames in the order
    // they have then.
    OrderRooms(frames);
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    const std::wstring background = CAppDirectoryUtility::GetBlockDirectory() + setting.background;
    // Tested before the pen is filled, so a missing cabinet drawing stops the run with a message
    // instead of a partial layout.
    if (!CFileUtil::Exist(background)) {
        CRefusalUtil::ShowBox(cad::format(L"后台文件\"%s\"丢失,请确认", background.c_str()),
                              L"no system drawing was made: " + background + L" does not exist");
        return;
    }
    CDatabasePen pen;
    generator.DrawSubwayFrames(ptInsert, background, subFrameBlockId, frames, pen);
    pen.Post();
}

void CPdsMetroDrawing::OrderRooms(std::vector<CPdsFrameInfo>& frames)
{
    for (CPdsFrameInfo& frame : frames) {
        // With fewer than two rooms there is nothing to order. Frames with 1, 2 and 5 rooms
        // therefore bring up two dialogs, one after the other.
        if (frame.m_roomNames.size() < 2)
            continue;
        CPdsPxjRoomOrderDlg orderDialog;
        orderDialog.SetData(frame.GetNumber(), frame.m_roomNames);
        if (orderDialog.doModal() == cad::Dialog::kOk)
            orderDialog.GetRoomOrder(frame.m_roomNames);
    }
}
