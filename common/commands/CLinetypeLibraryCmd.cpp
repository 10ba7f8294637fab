/*
 * Runs the modal dialog; the resource scope is declared first so that it outlasts the dialog.
 */
#include "common/commands/CLinetypeLibraryCmd.h"

#include "common/commands/CLinetypeLibraryDlg.h"
#include "host/ui/ResourceScope.h"

void CLinetypeLibraryCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CLinetypeLibraryDlg dialog;
    dialog.doModal();
}
