/*
 * Runs the other-item catalog as a modal dialog; the resource scope is opened first because the
 * dialog's template and icons are looked up by number.
 */
#include "plan/library/CMamageOtherRDItemCmd.h"

#include "plan/library/CManageOtherRDItemDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CMamageOtherRDItemCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CManageOtherRDItemDlg dialog;
    dialog.doModal();
}

void RunManageOtherRdItem() { RunPlanCommand<CMamageOtherRDItemCmd>(); }
