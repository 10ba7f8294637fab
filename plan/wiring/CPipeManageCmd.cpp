/*
 * Shows the conduit type dialog modally, with this module's resources active throughout.
 */
#include "plan/wiring/CPipeManageCmd.h"

#include "plan/library/CPipeManageDlg.h"

#include "host/ui/ResourceScope.h"

void CPipeManageCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CPipeManageDlg dialog;
    dialog.doModal();
}
