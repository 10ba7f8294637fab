#include "main/railsys/CPDSSubwaySystemDrawingCmd.h"

CPDSSubwaySystemDrawingCmd::CPDSSubwaySystemDrawingCmd()
    : CPdsMetroSystemDrawingCmd({L"PDS系统图", {1001}, {1002}, 1.5, L"PDS/地铁PDS机柜.dwg"})
{
}

CPDSSubwaySystemDrawingCmd::~CPDSSubwaySystemDrawingCmd() = default;

bool CPDSSubwaySystemDrawingCmd::PrepareDrawing(cad::ObjectId& subFrameBlockId)
{
    subFrameBlockId = LoadBlock(L"PDS/区域综合配线架.dwg", L"区域综合配线架_程序插入",
                                L"\n无法找到区域配线架图块文件\"%s\".");
    return !subFrameBlockId.isNull();
}
