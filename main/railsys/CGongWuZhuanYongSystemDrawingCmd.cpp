/*
 * Passes the shared metro drawing routine the fixed parameters of the service telephone drawing,
 * together with a callback that loads the blocks it needs. The callback reports failure when
 * either block cannot be loaded and otherwise hands back the id of the junction box block.
 */
#include "main/railsys/CGongWuZhuanYongSystemDrawingCmd.h"

#include "main/railsys/CPdsDrawingSetup.h"
#include "main/railsys/CPdsMetroDrawing.h"

CGongWuZhuanYongSystemDrawingCmd::CGongWuZhuanYongSystemDrawingCmd() = default;

CGongWuZhuanYongSystemDrawingCmd::~CGongWuZhuanYongSystemDrawingCmd() = default;

void CGongWuZhuanYongSystemDrawingCmd::Execute()
{
    CPdsMetroDrawing::Run(
        {L"公务专用电话系统图", {3501, 3502}, {3503, 3504}, 1.0, L"GWZYDH/地铁公务及专用电话机柜.dwg"},
        &PrepareDrawing);
}

bool CGongWuZhuanYongSystemDrawingCmd::PrepareDrawing(cad::ObjectId& subFrameBlockId)
{
    // The frame block is required although the drawing draws every frame
    // below the central one as a junction box.
    if (CPdsDrawingSetup::LoadBlock(L"GWZYDH/综合配线架.dwg", L"综合配线架_程序插入",
                                    L"\n无法找到综合配线架图块文件\"%s\".")
            .isNull())
        return false;
    // Reached only once the frame block has loaded, so a missing frame file leaves the caller's id
    // as it was.
    subFrameBlockId = CPdsDrawingSetup::LoadBlock(L"GWZYDH/电缆分线盒.dwg", L"电缆分线盒_程序插入",
                                                  L"\n无法找到电缆分线盒图块文件\"%s\".");
    return !subFrameBlockId.isNull();
}
