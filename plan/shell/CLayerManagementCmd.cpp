/*
 * Runs the layer dialog and ignores its result, since the dialog saves its rows itself on OK.
 */
#include "plan/shell/CLayerManagementCmd.h"

#include "plan/shell/CLayerManagementDlg.h"

#include "host/ui/ResourceScope.h"

void CLayerManagementCmd::Execute()
{
    // Declared before the dialog and so destroyed after it: the module's resources stay in force
    // for the dialog's whole life.
    cad::ResourceScope resources(cad::thisModuleResources());
    CLayerManagementDlg dialog;
    dialog.doModal();
}
