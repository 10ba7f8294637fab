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
        const cad::ObjectGuard<OstrelCablePath> first(pipeIds.front(), cad::OpenMode::forRead);
        if (first)
            ShowPipe(first.object(), dialog);
    }
    if (dialog.doModal() != cad::Dialog::kOk)
        return;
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
    double dElevation = 0.0;
    int nPipeCount = 1;
    double dLineWidth = 0.0;
    std::wstring strFormula;
    std::wstring strMaterialName;
    std::wstring strRemark;
    std::wstring strSpec;
    std::wstring strUnit;
    dialog.GetPipeInstance(dElevation, nPipeCount, dLineWidth, strFormula, strMaterialName, strRemark, strSpec,
                           strUnit);
    pPipe->SetElevation(CDwgScaleUtil::MToMM(dElevation));
    pPipe->SetPipeCount(nPipeCount);
    pPipe->SetLineWidth(dLineWidth);
    pPipe->SetFormula(strFormula.c_str());
    pPipe->SetMaterialName(strMaterialName.c_str());
    pPipe->SetRemark(strRemark.c_str());
    pPipe->SetSpec(strSpec.c_str());
    pPipe->SetUnit(strUnit.c_str());
}
