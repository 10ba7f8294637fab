/*
 * Asks for a paper type and a point, gets the frame block for that type and inserts it there with
 * four placeholder attributes. The prompts come first and the block after them, so a cancelled
 * command has not yet asked for a block definition.
 */
#include "plan/shell/CInsertDrawingFrameCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CDrawingFrameInfo.h"
#include "plan/shell/CDrawingFrameUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetPointUtil.h"


void CInsertDrawingFrameCmd::Execute()
{
    int type = 2;
    cad::Point3d point;
    // The || stops at the first refusal: without a paper type the point is not asked for.
    if (!CDrawingFrameUtil::PromptPaperType(type) || !CGetPointUtil::GetPoint(L"\n选择插入点:", point))
        return;
    const cad::ObjectId blockId = CDrawingFrameInfo(type, 100.0).GetOrCreateBlock();
    if (blockId.isNull()) {
        CRefusalUtil::Print(L"\n未找到图纸块定义!", L"no drawing frame was inserted: its block was not found");
        return;
    }
    CDrawingFrameUtil::SetAttributes(CDrawingFrameUtil::InsertFrame(blockId, point),
                                     {{L"PROJECTNAME", L"项目名称"},
                                      {L"FASCIDENAME", L"分册名称"},
                                      {L"DRAWINGNAME", L"图纸名称"},
                                      {L"DRAWINGNUM", L"图纸编号"}});
}

void RunInsertDrawingFrame()
{
    RunPlanCommand<CInsertDrawingFrameCmd>();
}
