/*
 * Swaps a picked A2 or A3 frame for one of a typed size. The name of its block definition decides
 * the paper type, which supplies the default size and the title block; the typed size then turns
 * the description into a custom one. The old frame's extents place the new frame, and its project
 * and volume names are copied over. The old frame is erased last, so each early return leaves it
 * in the drawing.
 */
#include "plan/shell/CModifyDrawingFrameSizeCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CDrawingFrameInfo.h"
#include "plan/shell/CDrawingFrameUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/Entity.h"
#include "host/database/entities/BlockReference.h"
#include "host/platform/CommandLineOutput.h"

namespace {

// A size in drawing units (100 a paper millimetre, as every frame is made
// for 1:100), the old sheet's offered; false, after the message, for a
// negative one. Zero is taken.
bool ModifyFramePromptSize(const wchar_t* prompt, double defaultValue, const wchar_t* negativeMessage,
                           double& value)
{
    if (!CGetInputUtil::GetReal(prompt, defaultValue, value))
        return false;
    if (value < 0.0) {
        CRefusalUtil::Print(negativeMessage, L"the frame was not changed: a size below 0 was given");
        return false;
    }
    return true;
}

int ModifyFramePaperOfBlock(const std::wstring& blockName)
{
    // Only the start of the name counts, and case matters: A2-Page1 is taken as A2, while a2 falls
    // through to kCustomPaper, which the caller treats as not supported.
    if (blockName.starts_with(L"A2"))
        return 2;
    if (blockName.starts_with(L"A3"))
        return 3;
    return CDrawingFrameInfo::kCustomPaper;
}

} // namespace

void CModifyDrawingFrameSizeCmd::Execute()
{
    cad::Entity* entity = nullptr;
    if (!CSelectUtil::PromptSelectEntity(
            L"\n选择一个图框快参照(图框规格将通过块定义名称获得,暂时支持A2,A3):", entity,
            cad::BlockReference::desc(), false))
        return;
    // The id and the block name are taken while the entity is open; after the close everything
    // goes through the id.
    const cad::ObjectId frameId = entity->objectId();
    const std::wstring blockName = CBlockUtil::GetBlkDefName(static_cast<cad::BlockReference*>(entity));
    entity->close();

    const int type = ModifyFramePaperOfBlock(blockName);
    if (type == CDrawingFrameInfo::kCustomPaper) {
        CRefusalUtil::Print(L"\n块定义名称不是以\"A2\"\"A3\"开头",
                            L"the frame was not changed: its block " + blockName + L" is no A2 or A3 frame");
        return;
    }
    CDrawingFrameInfo info(type, 100.0);
    double width = 0.0;
    double height = 0.0;
    // The defaults come from the paper type's description, not from measuring the picked frame.
    // Cancelling or refusing the width skips the height prompt.
    if (!ModifyFramePromptSize(L"\n输入新图框的宽度(mm):", info.GetScaledWidth(), L"\n宽度不能小于0", width) ||
        !ModifyFramePromptSize(L"\n输入新图框的高度(mm):", info.GetScaledHeight(), L"\n高度不能小于0", height))
        return;
    info.SetScaledWidth(width);
    info.SetScaledHeight(height);
    // Not a no-op to be removed: the file is read while the type is still A2 or A3 and stored
    // explicitly before SetType makes the type custom. Swapping the two steps could lose the old
    // sheet's title block.
    info.SetTitleBlockFile(info.GetTitleBlockFile());
    info.SetType(CDrawingFrameInfo::kCustomPaper);

    cad::Extents3d box;
    // Measured while the old frame still exists; GetPlacementPoint derives the new insertion point
    // from this box.
    CExtentUtil::GetExtent(frameId, box);
    const cad::ObjectId blockId = info.GetOrCreateBlock();
    if (blockId.isNull()) {
        // The block utility has reported why.
        cad::printToCommandLine(L"\n插入图块失败");
        return;
    }
    std::wstring project;
    std::wstring volume;
    // Only these two values are carried over to the new frame.
    CBlockUtil::GetAttributeValue(frameId, L"PROJECTNAME", project);
    CBlockUtil::GetAttributeValue(frameId, L"FASCIDENAME", volume);
    CDrawingFrameUtil::SetAttributes(CDrawingFrameUtil::InsertFrame(blockId, info.GetPlacementPoint(box)),
                                     {{L"PROJECTNAME", project}, {L"FASCIDENAME", volume}});
    // Comes after the attributes have been read and the new frame inserted, as both steps depend
    // on the old one.
    CEntityUtil::Erase(frameId);
}

void RunModifyDrawingFrameSize()
{
    RunPlanCommand<CModifyDrawingFrameSizeCmd>();
}
