// CUserInterfaceUtil: the side panel. It lives beside the panel it makes:
// the rest of the class serves the dialogs of the shell, below this folder.
#include "plan/shell/CUserInterfaceUtil.h"

#include "plan/shell/PlanModelessWindows.h"
#include "plan/wiring/CLeftDockControlBar.h"

#include "appcommon/CAppConfigUtil.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <memory>

void CUserInterfaceUtil::ShowLeftDockControlBar()
{
    if (!CAppConfigUtil::GetShowLeftControlBar()) {
        cad::printToCommandLine(L"\n****应用程序配置选项:不显示左侧系统树控件.****");
        return;
    }
    cad::ResourceScope resources(cad::thisModuleResources());
    auto& bar = PlanModelessWindows::Instance().m_pLeftDockBar;
    if (!bar) {
        bar = std::make_unique<CLeftDockControlBar>();
        bar->create(L"DockBar");
        bar->setTitle(L"系统关系");
        bar->allowDocking(true, true);
        bar->dock(cad::DockPanel::Side::left, {0, 0, 400, 600});
    }
    bar->show(true);
}
