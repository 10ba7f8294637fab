#include "main/railsys/CGuangBoRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CGuangBoCommonUtil.h"
#include "main/sysdwg/CGuangBoLoop.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

CGuangBoRailwaySystemDrawingCmd::CGuangBoRailwaySystemDrawingCmd() = default;

CGuangBoRailwaySystemDrawingCmd::~CGuangBoRailwaySystemDrawingCmd() = default;

void CGuangBoRailwaySystemDrawingCmd::Execute()
{
    int drawingScale = 0, labelScale = 0;
    if (!CDwgScaleUtil::GetScale(drawingScale, labelScale, cad::workingDatabase()) || drawingScale <= 0) {
        cad::printToCommandLine(L"\n绘图比例未设置,请设置绘图比例后重试.");
        CDocumentUtil::SendCommandToCAD(L"SetDwgScale");
        return;
    }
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
