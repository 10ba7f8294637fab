/*
 * Runs the batch dialog modally with this module's resources active, which the scope object
 * ensures until Execute returns.
 */
#include "plan/library/CBatchAddDeviceCmd.h"

#include "plan/library/CBatchAddDeviceDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CBatchAddDeviceCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CBatchAddDeviceDlg dialog;
    dialog.doModal();
}

void RunBatchAddDevice() { RunPlanCommand<CBatchAddDeviceCmd>(); }
