/*
 * Opens the new-project dialog in view mode 0 with this module's resources in force; the dialog's
 * result is not used.
 */
#include "main/shell/CNewProjectCmd.h"

#include "main/shell/CNewProjectDlg.h"

#include "host/ui/ResourceScope.h"

CNewProjectCmd::CNewProjectCmd() = default;

CNewProjectCmd::~CNewProjectCmd() = default;

void CNewProjectCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CNewProjectDlg dialog;
    dialog.SetViewMode(0);
    dialog.doModal();
}
