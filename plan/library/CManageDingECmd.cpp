/*
 * Runs the pricing-norm catalog as a modal dialog, inside a resource scope that outlives the
 * dialog object.
 */
#include "plan/library/CManageDingECmd.h"

#include "plan/library/CDingEManageDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CManageDingECmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CDingEManageDlg dialog;
    dialog.doModal();
}

void RunManageDingE() { RunPlanCommand<CManageDingECmd>(); }
