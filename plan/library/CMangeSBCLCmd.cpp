/*
 * Runs the equipment-material catalog as a modal dialog, with this module's resources active until
 * it has closed.
 */
#include "plan/library/CMangeSBCLCmd.h"

#include "plan/library/CManageSBCLDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CMangeSBCLCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CManageSBCLDlg dialog;
    dialog.doModal();
}

void RunManageSBCL() { RunPlanCommand<CMangeSBCLCmd>(); }
