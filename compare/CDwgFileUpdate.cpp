/*
 * Shows the update dialog with this module's resources in force; their scope is declared first and
 * so outlives the dialog.
 */
#include "compare/CDwgFileUpdate.h"

#include "compare/CDwgUpdateDlg.h"

#include "host/ui/ResourceScope.h"

CDwgFileUpdate::CDwgFileUpdate() = default;

CDwgFileUpdate::~CDwgFileUpdate() = default;

void CDwgFileUpdate::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    CDwgUpdateDlg dlg;
    dlg.doModal();
}
