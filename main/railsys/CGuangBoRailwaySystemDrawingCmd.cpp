/*
 * Draws the broadcast system of a railway station in one pass: scale, station model, insertion
 * point, controller, topology and loops are obtained in that order, and a failure at any step ends
 * the command before a pen exists. The generator keeps the model and the scale for the later
 * steps.
 */
#include "main/railsys/CGuangBoRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CGuangBoCommonUtil.h"
#include "main/sysdwg/CGuangBoLoop.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDatabasePen.h"

CGuangBoRailwaySystemDrawingCmd::CGuangBoRailwaySystemDrawingCmd() = default;

CGuangBoRailwaySystemDrawingCmd::~CGuangBoRailwaySystemDrawingCmd() = default;

void CGuangBoRailwaySystemDrawingCmd::Execute()
{
    int drawingScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(drawingScale, L"\n绘图比例未设置,请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    CGuangBoCommonUtil generator(model, drawingScale);
    cad::Point3d ptInsert;
    if (!generator.PrepareDrawing(ptInsert))
        return;
    std::vector<CGuangBoLoop> directLoops, loops;
    CDevice controller;
    if (!generator.FindController(controller) || !CSystemDrawingPreamble::LoadTopology() ||
        !generator.LoadLoops(controller, CTopologyMap::GetInstance(), directLoops, loops))
        return;
    // The cable cache is refreshed after the last early return, so an ended command does not pay
    // for it.
    CCableDbUtil::RefreshCableCache();
    CDatabasePen pen;
    generator.DrawSystemDrawing(ptInsert, controller, directLoops, loops, pen);
    pen.Post();
}
