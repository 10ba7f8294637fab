/*
 * Lets the user pick one lead symbol, opens the dialog on a copy of its values and writes the copy
 * back only on OK.
 */
#include "plan/wiring/CEditLeadSymbolCmd.h"

#include "plan/wiring/CInsertLeadSymbolDlg.h"

#include "entities/device/OstrelLeadSymbol.h"

#include "common/drawing/CSelectUtil.h"

#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

void CEditLeadSymbolCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择引线符号:", pEnt, OstrelLeadSymbol::desc(), true) || !pEnt)
        return;
    auto* pSymbol = OstrelLeadSymbol::cast(pEnt);
    CLeadSymbolParam param;
    pSymbol->GetLeadSymbolParam(param);
    CInsertLeadSymbolDlg dialog;
    dialog.SetEditMode(true);
    dialog.SetLeadSymbolParam(param);
    cad::ResourceScope resources(cad::thisModuleResources());
    if (dialog.doModal() == cad::Dialog::kOk) {
        dialog.GetLeadSymbolParam(param);
        pSymbol->SetLeadSymbolParam(param);
        cad::print(L"\n已成功修改!");
    }
    // Reached after OK and after a cancelled dialog alike, so the picked entity does not stay
    // open.
    pEnt->close();
}
