/*
 * Shows the dialog for the cable types of the sub-systems with this module's resources in force
 * and does nothing with its result.
 */
#include "plan/library/CCableRelationCmd.h"

#include "plan/library/CSubSystemCableRelationDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "host/ui/ResourceScope.h"

void CCableRelationCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CSubSystemCableRelationDlg dialog;
    dialog.doModal();
}

void RunSubSystemCableRelation() { RunPlanCommand<CCableRelationCmd>(); }
