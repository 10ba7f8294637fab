/*
 * Runs the tray catalog dialog modally while this module's resources are in force.
 */
#include "plan/tray/CBridgeManageCmd.h"

#include "plan/tray/CBridgeManageDlg.h"

#include "host/ui/ResourceScope.h"

void CBridgeManageCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CBridgeManageDlg dialog;
    dialog.doModal();
}
