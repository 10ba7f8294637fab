/*
 * Makes this module's resources current before the dialog is constructed, then runs it modally.
 */
#include "common/commands/CClearDictionaryCmd.h"

#include "common/commands/CClaerDictionaryDlg.h"
#include "host/ui/ResourceScope.h"

void CClearDictionaryCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CClaerDictionaryDlg dialog;
    dialog.doModal();
}
