/*
 * Lays out a whole drawing set in one row, from left to right. The dialog gives the texts and
 * names, a picked corner gives the start, and one insertion point moves along by a fixed step per
 * sheet. The covers come from their own blocks through GetCoverBlock; the numbered sheets share
 * one A2 frame block. A block that cannot be had ends the command with a message.
 */
#include "plan/shell/CInsertDrawingFramesCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CDrawingFrameInfo.h"
#include "plan/shell/CDrawingFrameUtil.h"
#include "plan/shell/CInsertDrawingFrameDlg.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CGetPointUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/ui/ResourceScope.h"

#include <vector>

namespace {

constexpr double kFrameSetGap = 30.0;

// The two-digit sequence of a sheet: 01 ... 09, then 10, 11 ...
std::wstring FrameSetSequence(int number)
{
    return (number < 10 ? L"0" : L"") + std::to_wstring(number);
}

// True means stop: the message has then been printed and the caller only has to return.
bool FrameSetMissingBlock(const cad::ObjectId& blockId)
{
    if (!blockId.isNull())
        return false;
    CRefusalUtil::Print(L"\n未找到图纸块定义!", L"the drawing frames were not inserted: a block of them was not found");
    return true;
}

} // namespace

cad::ObjectId CInsertDrawingFramesCmd::GetCoverBlock(const std::wstring& strName, const CDrawingFrameInfo& info)
{
    const cad::ObjectId existing = CBlockUtil::GetBlkDefId(strName, cad::workingDatabase());
    // A definition already in the drawing is used as it is. Borders are added only to one just
    // loaded, so a second run does not draw them into the block again.
    if (!existing.isNull())
        return existing;
    const cad::ObjectId created = CBlockUtil::InsertDwgBlockDef(CDrawingFrameUtil::GetDrawingFrameDir() + strName +
                                                                    L".dwg",
                                                                strName, true, cad::workingDatabase());
    if (!created.isNull())
        CDrawingFrameUtil::AddFrameBorders(created, info);
    return created;
}

void CInsertDrawingFramesCmd::Execute()
{
    CInsertDrawingFrameDlg dialog;
    {
        // The braces end the resource scope before the point prompt, while the dialog lives on so
        // that its data can be read.
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
    }
    const CDrawingFrameSet set = dialog.GetFrameSetData();

    const CDrawingFrameInfo info(2, 100.0);
    const double step = info.GetScaledWidth() + kFrameSetGap;
    cad::Point3d corner;
    if (!CGetPointUtil::GetPoint(L"\n选择插入点:", corner))
        return;
    // The picked corner is the lower left of the first sheet, but a frame is inserted by the
    // lower-right corner of its inner border. If the width were 594 and both margins 10, a corner
    // at (0, 0) would give the insertion point (584, 10).
    cad::Point3d origin(corner.x + info.GetScaledWidth() - info.GetScaledRightMargin(),
                        corner.y + info.GetScaledBottomMargin(), 0.0);
    for (const wchar_t* cover : {L"A2-Page1", L"A2-Page2"}) {
        const cad::ObjectId blockId = GetCoverBlock(cover, info);
        if (FrameSetMissingBlock(blockId))
            return;
        CDrawingFrameUtil::SetAttributes(CDrawingFrameUtil::InsertFrame(blockId, origin),
                                         {{L"PROJECTNAME", set.ProjectName}, {L"FASCIDENAME", set.VolumeName}});
        origin.x += step;
    }
    const cad::ObjectId frameId = info.GetOrCreateBlock();
    if (FrameSetMissingBlock(frameId))
        return;
    int sequence = 1;
    // The first two names stand for the covers, so numbering begins with the third. The ten
    // default names and the prefix FAS give eight frames, FAS01 to FAS08; two names or fewer give
    // none.
    for (std::size_t i = 2; i < set.Names.size(); ++i) {
        const cad::ObjectId sheet = CDrawingFrameUtil::InsertFrame(frameId, origin);
        // Moved on before the open is checked, so a sheet that cannot be opened keeps its place in
        // the row. It uses up no number, since sequence grows only where a number is written.
        origin.x += step;
        cad::ObjectGuard<cad::BlockReference> reference(sheet, cad::OpenMode::forWrite);
        if (!reference)
            continue;
        CBlockUtil::SetBlockRefAttribute(reference.object(), L"PROJECTNAME", set.ProjectName);
        CBlockUtil::SetBlockRefAttribute(reference.object(), L"FASCIDENAME", set.VolumeName);
        CBlockUtil::SetBlockRefAttribute(reference.object(), L"DRAWINGNAME", set.Names[i]);
        CBlockUtil::SetBlockRefAttribute(reference.object(), L"DRAWINGNUM", set.NumberPrefix + FrameSetSequence(sequence++));
    }
}

void RunInsertDrawingFrames()
{
    RunPlanCommand<CInsertDrawingFramesCmd>();
}
