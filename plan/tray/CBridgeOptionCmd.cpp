/*
 * Runs the tray options dialog modally under this module's resources; saving and applying happen
 * in the dialog.
 */
#include "plan/tray/CBridgeOptionCmd.h"

#include "host/ui/ResourceScope.h"
#include "plan/tray/CBridgeOptionDlg.h"

CBridgeOptionCmd::~CBridgeOptionCmd() = default;

void CBridgeOptionCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CBridgeOptionDlg dialog;
    dialog.doModal();
}
