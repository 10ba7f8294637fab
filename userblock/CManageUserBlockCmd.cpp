/*
 * Shows the library's management dialog modally, with this module's resources in force while it is
 * open.
 */
#include "userblock/CManageUserBlockCmd.h"

#include "userblock/CUserBlockManageDlg.h"

#include "host/ui/ResourceScope.h"

CManageUserBlockCmd::~CManageUserBlockCmd() = default;

void CManageUserBlockCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CUserBlockManageDlg dialog;
    dialog.doModal();
}
