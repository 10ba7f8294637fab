/*
 * Builds the dialog on first use inside this module's resource scope; later runs show that same
 * object again, so its state carries over.
 */
#include "plan/shell/CChangeViewCmd.h"

#include "plan/shell/CChangeViewDlg.h"
#include "plan/shell/PlanModelessWindows.h"

#include "host/ui/ResourceScope.h"

void CChangeViewCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    auto& dialog = PlanModelessWindows::Instance().m_pChangeViewDlg;
    if (!dialog) {
        dialog = std::make_unique<CChangeViewDlg>();
        dialog->create();
    }
    dialog->show(true);
}
