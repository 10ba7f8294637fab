/*
 * Shows the connection dialog modally, with this module's resources in scope while it runs.
 */
#include "common/commands/CTestDbConnectionCmd.h"

#include "common/commands/CTestConnectionDlg.h"
#include "host/ui/ResourceScope.h"

void CTestDbConnectionCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CTestConnectionDlg dialog;
    dialog.doModal();
}
