/*
 * Runs the dialog, turns its values into one TextLook, asks for labels and leaders and gives the
 * look to each of them. Cancelling the dialog or the selection ends the command before an entity
 * is opened for write. Apply does no prompting or converting: it expects the height already scaled
 * and the rotation in radians.
 */
#include "plan/shell/CEditDimTextStyleCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CEditDimTextStyleDlg.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "entities/device/OstrelWcDimension.h"
#include "leader/OstrelLeader.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/ResourceScope.h"

namespace {

void EditDimStyleApplyToLabel(OstrelWcDimension& label, const CEditDimTextStyleCmd::TextLook& look)
{
    label.SetTextStyle(look.styleId);
    label.SetTextHeight(look.dHeight);
    label.SetWidthFactor(look.dWidthFactor);
    // Comes after the style, height and width factor so that the length is worked out from the new
    // look.
    label.UpdateLength();
    if (look.bRotate)
        label.SetRotation(look.dRotation);
}

void EditDimStyleApplyToLeader(OstrelLeader& leader, const CEditDimTextStyleCmd::TextLook& look)
{
    leader.SetTextStyle(look.styleId);
    leader.SetTextHeight(look.dHeight);
    leader.SetTextWidthFactor(look.dWidthFactor);
    if (look.bRotate)
        leader.SetRotation(look.dRotation);
    leader.AdjustLength();
}

} // namespace

void CEditDimTextStyleCmd::Execute()
{
    CEditDimTextStyleDlg dialog;
    {
        // The module's resources are in force only while the dialog runs; the inner block ends the
        // scope before the selection prompt.
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
    }
    const CDimTextStyle style = dialog.GetTextStyle();
    int labelScale = 100;
    // Without a label scale the height is worked out for 100, so a paper height of 3.5 becomes 350
    // drawing units.
    if (!CDwgScaleUtil::GetCurDwgLabelScale(labelScale))
        labelScale = 100;
    TextLook look;
    look.dHeight = style.Text.TextHeight * labelScale;
    look.dWidthFactor = style.Text.WidthFactor;
    look.bRotate = style.Rotate;
    look.dRotation = CConvertUtil::AngleToRadian(style.Rotation);
    look.styleId = CTextStyleUtil::GetAt(style.Text.StyleName, cad::workingDatabase());

    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要修改的标注对象:", ids,
                                       {OstrelWcDimension::desc(), OstrelLeader::desc()}))
        return;
    Apply(ids, look);
}

void CEditDimTextStyleCmd::Apply(const cad::ObjectIdArray& ids, const TextLook& look)
{
    for (const cad::ObjectId& id : ids) {
        // Opening by class also sorts the entities: a leader fails the first guard and is tried by
        // the second, and whatever fails both is passed over.
        if (cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forWrite); label)
            EditDimStyleApplyToLabel(*label.object(), look);
        else if (cad::ObjectGuard<OstrelLeader> leader(id, cad::OpenMode::forWrite); leader)
            EditDimStyleApplyToLeader(*leader.object(), look);
    }
}

void RunEditDimTextStyle()
{
    RunPlanCommand<CEditDimTextStyleCmd>();
}
