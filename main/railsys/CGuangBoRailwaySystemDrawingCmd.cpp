#include "main/railsys/CGuangBoRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CGuangBoCommonUtil.h"
#include "main/sysdwg/CGuangBoLoop.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "appcommon/projectdb/CCableDbUtil.h"

CGuangBoRailwaySystemDrawingCmd::CGuangBoRailwaySystemDrawingCmd() = default;

CGuangBoRailwaySystemDrawingCmd::~CGuangBoRailwaySystemDrawingCmd() = default;

void CGuangBoRailwaySystemDrawingCmd::Execute()
{
    int drawingScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(drawingScale, L"\n绘图比例未设置,请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    CGuangBoCommonUtil generator(drawingScale);
    cad::Point3d ptInsert;
    if (!generator.PrepareDrawing(ptInsert))
        return;
    std::vector<CGuangBoLoop> directLoops, loops;
    CDevice controller;
    if (!generator.LoadLoops(directLoops, loops, controller))
        return;
    CCableDbUtil::RefreshCableCache();
    generator.DrawSystemDrawing(ptInsert, controller, directLoops, loops);
}
