/*
 * Runs the project dialog modally in its editable mode; the resource scope is declared first, so
 * it outlives the dialog.
 */
#include "main/topology/CNewProjectCmd.h"

#include "main/topology/CNewProjectDlg.h"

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
