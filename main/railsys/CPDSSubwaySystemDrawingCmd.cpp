/*
 * Runs the shared metro drawing routine with the structured-cabling values and passes
 * PrepareDrawing as the callback that loads the regional frame block.
 */
#include "main/railsys/CPDSSubwaySystemDrawingCmd.h"

#include "main/railsys/CPdsDrawingSetup.h"
#include "main/railsys/CPdsMetroDrawing.h"

CPDSSubwaySystemDrawingCmd::CPDSSubwaySystemDrawingCmd() = default;

CPDSSubwaySystemDrawingCmd::~CPDSSubwaySystemDrawingCmd() = default;

void CPDSSubwaySystemDrawingCmd::Execute()
{
    // Devices of type 1001 are the frames and those of type 1002 the outlets; 1.5 is the unit
    // height factor.
    CPdsMetroDrawing::Run({L"PDS系统图", {1001}, {1002}, 1.5, L"PDS/地铁PDS机柜.dwg"}, &PrepareDrawing);
}

bool CPDSSubwaySystemDrawingCmd::PrepareDrawing(cad::ObjectId& subFrameBlockId)
{
    subFrameBlockId = CPdsDrawingSetup::LoadBlock(L"PDS/区域综合配线架.dwg", L"区域综合配线架_程序插入",
                                                  L"\n无法找到区域配线架图块文件\"%s\".");
    return !subFrameBlockId.isNull();
}
