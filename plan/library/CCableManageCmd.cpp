/*
 * Shows the cable type dialog with this module's resources in force; its result is ignored because
 * the dialog stores its own changes.
 */
#include "plan/library/CCableManageCmd.h"

#include "plan/library/CCableManageDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CCableManageCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CCableManageDlg dialog;
    dialog.doModal();
}

void RunManageCable() { RunPlanCommand<CCableManageCmd>(); }
