/*
 * Asks for the drawing scale, then for one run or fitting, and hands the opened entity to the
 * matching modal dialog, which writes into it directly; the command closes it afterwards.
 */
#include "plan/tray/CEditBridgeCmd.h"

#include "plan/tray/CEditBridgeDlg.h"
#include "plan/tray/CEditLinkComponentDlg.h"
#include "plan/tray/CTrayDrawingScale.h"

#include "common/drawing/CSelectUtil.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"

#include "host/ui/ResourceScope.h"

void CEditBridgeCmd::Execute()
{
    int nScale = 1;
    if (!CTrayDrawingScale::Require(nScale))
        return;
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择线槽:", pEnt, {OstrelBridge::desc(), OstrelLink::desc()}, true))
        return;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        if (OstrelBridge* pBridge = OstrelBridge::cast(pEnt)) {
            CEditBridgeDlg dialog;
            dialog.SetBridge(pBridge, nScale);
            dialog.doModal();
        } else {
            // The selection filter admits two classes, so an entity that is not a run goes on as a
            // fitting.
            CEditLinkComponentDlg dialog;
            dialog.SetLink(OstrelLink::cast(pEnt));
            dialog.doModal();
        }
    }
    pEnt->close();
}
