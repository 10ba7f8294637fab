/*
 * Opens the device library manager as a modal dialog; the resource scope is declared first and
 * therefore outlives it.
 */
#include "plan/library/CDeviceManageCmd.h"

#include "plan/library/CDeviceManageDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CDeviceManageCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CDeviceManageDlg dialog;
    dialog.doModal();
}

void RunManageDevice() { RunPlanCommand<CDeviceManageCmd>(); }
