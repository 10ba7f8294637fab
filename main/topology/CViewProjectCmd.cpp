/*
 * Shows the loaded project in the project dialog switched to view mode, or prints a refusal when
 * none is loaded.
 */
#include "main/topology/CViewProjectCmd.h"

#include "main/topology/CNewProjectDlg.h"

#include "common/base/CProject.h"
#include "common/base/CRefusalUtil.h"

#include "host/ui/ResourceScope.h"

CViewProjectCmd::CViewProjectCmd() = default;

CViewProjectCmd::~CViewProjectCmd() = default;

void CViewProjectCmd::Execute()
{
    if (!CProject::HasLoadProject()) {
        CRefusalUtil::Print(L"\n尚未加载任何工程!", L"no project was shown: none is loaded");
        return;
    }
    // Declared before the dialog, so it is in force while the dialog is built and outlives it.
    cad::ResourceScope resources(cad::thisModuleResources());
    CNewProjectDlg dialog;
    dialog.SetViewMode(1);
    dialog.doModal();
}
