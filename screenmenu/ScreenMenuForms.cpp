#include "screenmenu/ScreenMenuForms.h"

#include "screenmenu/CMyDockControlBar.h"
#include "screenmenu/ScreenMenuGlobals.h"

#include "common/base/CIniFile.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"

ScreenMenuForms& ScreenMenuForms::Instance()
{
    static ScreenMenuForms forms;
    return forms;
}

std::wstring ScreenMenuForms::SettingPath() { return ScreenMenuApplicationFolder() + L"\\VrelScreenMenu.ini"; }

std::wstring ScreenMenuForms::MenuFilePath() { return ScreenMenuApplicationFolder() + L"\\VrelMenu.mnu"; }

void ScreenMenuForms::DisplayScreenMenu()
{
    if (!cad::pathExists(MenuFilePath())) {
        cad::print(L"\n未找到菜单文件VrelMenu.menu, 不能显示程序菜单.");
        return;
    }
    const CIniFile setting(SettingPath());
    int showType = 0;
    setting.GetValueOfKey(kSettingSection, kSettingKey, showType);
    // Any other value names the pull-down menu bar, which this build does
    // not have yet: nothing is shown then.
    if (showType == 0)
        ShowSideMenuPanel();
}

bool ScreenMenuForms::CloseShownForm()
{
    if (!m_pSidePanel)
        return false;
    m_pSidePanel.reset();
    return true;
}

void ScreenMenuForms::ShowSideMenuPanel()
{
    if (!m_pSidePanel) {
        auto panel = std::make_unique<CMyDockControlBar>();
        if (!panel->Create(CMyDockControlBar::kTitle))
            return;
        panel->allowDocking(true, true);
        panel->dock(cad::DockPanel::Side::left);
        m_pSidePanel = std::move(panel);
    }
    m_pSidePanel->show(true);
}
