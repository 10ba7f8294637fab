/*
 * Edits many pipes through one dialog: the first pipe selected fills it, and on OK the same set of
 * values goes to each selected pipe that opens for write. The dialog works in metres and the pipe
 * in millimetres, so the conversions in the two helpers have to stay each other's inverse.
 */
#include "plan/wiring/CEditPipeInstanceCmd.h"

#include "plan/wiring/CAddEditPipeInstanceDlg.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCablePath.h"

#include "host/database/ObjectGuard.h"
#include "host/ui/ResourceScope.h"

#include <string>

CEditPipeInstanceCmd::CEditPipeInstanceCmd() = default;

CEditPipeInstanceCmd::~CEditPipeInstanceCmd() = default;

void CEditPipeInstanceCmd::Execute()
{
    cad::ObjectIdArray pipeIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择导线:", pipeIds, OstrelCablePath::desc()))
        return;
    cad::ResourceScope resources(cad::thisModuleResources());
    CAddEditPipeInstanceDlg dialog;
    {
        // The inner block ends the read access before the dialog runs and before the loop opens
        // this same pipe for write.
        const cad::ObjectGuard<OstrelCablePath> first(pipeIds.front(), cad::OpenMode::forRead);
        if (first)
            ShowPipe(first.object(), dialog);
    }
    if (dialog.doModal() != cad::Dialog::kOk)
        return;
    // A pipe that does not open is skipped, and the others still get the values.
    for (const cad::ObjectId& id : pipeIds) {
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
        if (pipe)
            StorePipe(dialog, pipe.object());
    }
}

void CEditPipeInstanceCmd::ShowPipe(const OstrelCablePath* pPipe, CAddEditPipeInstanceDlg& dialog)
{
    dialog.SetPipeInstance(CDwgScaleUtil::MMToM(pPipe->GetElevation()), pPipe->GetPipeCount(), pPipe->GetLineWidth(),
                           pPipe->GetFormula(), pPipe->GetMaterialName(), pPipe->GetRemark(), pPipe->GetSpec(),
                           pPipe->GetUnit());
}

void CEditPipeInstanceCmd::StorePipe(const CAddEditPipeInstanceDlg& dialog, OstrelCablePath* pPipe)
{
    const CPipeInstanceValues values = dialog.GetPipeInstance();
    // An elevation entered as 3.5 is stored as 3500.
    pPipe->SetElevation(CDwgScaleUtil::MToMM(values.Elevation));
    pPipe->SetPipeCount(values.PipeCount);
    pPipe->SetLineWidth(values.LineWidth);
    pPipe->SetFormula(values.Formula.c_str());
    pPipe->SetMaterialName(values.MaterialName.c_str());
    pPipe->SetRemark(values.Remark.c_str());
    pPipe->SetSpec(values.Spec.c_str());
    pPipe->SetUnit(values.Unit.c_str());
}
