/*
 * Joins the extents of the selected entities into one box, fits a drawing frame of the chosen
 * paper type to its width and inserts that frame with its two title attributes. The block must
 * exist before it can be inserted, so a null id ends the command with a message.
 */
#include "plan/shell/CSetEntsDrawingFrameCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CDrawingFrameInfo.h"
#include "plan/shell/CDrawingFrameUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CSelectUtil.h"


void CSetEntsDrawingFrameCmd::Execute()
{
    cad::ObjectIdArray ids;
    int type = 2;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要套图框的实体:", ids) || ids.empty() ||
        !CDrawingFrameUtil::PromptPaperType(type))
        return;
    cad::Extents3d box;
    for (const cad::ObjectId& id : ids) {
        cad::Extents3d extents;
        if (CExtentUtil::GetExtent(id, extents))
            box.addExt(extents);
    }
    // Entities that draw nothing give no box to frame.
    if (box.isEmpty())
        return;
    CDrawingFrameInfo info(type, 100.0);
    // The clearance and title strip take up frame width too, so they are added to the content: a
    // box from x 1000 to 41000 asks for 40000 plus both.
    info.FitContentWidth(box.maxPoint().x - box.minPoint().x + info.GetLeftClearance() + info.GetTitleReserve());
    const cad::ObjectId blockId = info.GetOrCreateBlock();
    if (blockId.isNull()) {
        CRefusalUtil::Print(L"\n插入图块失败", L"no drawing frame was set around the entities: its block was not made");
        return;
    }
    CDrawingFrameUtil::SetAttributes(CDrawingFrameUtil::InsertFrame(blockId, info.GetPlacementPoint(box)),
                                     {{L"PROJECTNAME", L"项目名称"}, {L"FASCIDENAME", L"图册名称"}});
}

void RunSetEntsDrawingFrame()
{
    RunPlanCommand<CSetEntsDrawingFrameCmd>();
}
