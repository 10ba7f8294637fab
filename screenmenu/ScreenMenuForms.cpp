/*
 * Shows and closes the screen menu, which is either a menu bar or a docked side panel, owned by
 * one shared object. DisplayScreenMenu first requires the menu file, then lets the setting choose
 * the show method. Each show method creates its form only when there is none, so the repeated
 * calls made as drawings open do not build it again. After CloseShownForm has deleted a form, the
 * next display creates a new one.
 */
#include "screenmenu/ScreenMenuForms.h"

#include "screenmenu/CMenuBar.h"
#include "screenmenu/CMyDockControlBar.h"
#include "screenmenu/ScreenMenuGlobals.h"

#include "common/base/CIniFile.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"
#include "host/ui/ResourceScope.h"

ScreenMenuForms& ScreenMenuForms::Instance()
{
    static ScreenMenuForms forms;
    return forms;
}

std::wstring ScreenMenuForms::SettingPath() { return ScreenMenuApplicationFolder() + L"/VrelScreenMenu.ini"; }

std::wstring ScreenMenuForms::MenuFilePath() { return ScreenMenuApplicationFolder() + L"/VrelMenu.mnu"; }

void ScreenMenuForms::DisplayScreenMenu()
{
    if (!cad::pathExists(MenuFilePath())) {
        const std::wstring said = L"未找到菜单文件VrelMenu.menu, 不能显示程序菜单.";
        cad::printToCommandLine(L"\n" + said);
        cad::Refusals::report(L"VrelScreenMenu: " + said);
        return;
    }
    const CIniFile setting(SettingPath());
    // 0, the starting value, picks the side panel; any other number picks the bar.
    int showType = 0;
    setting.GetValueOfKey(kSettingSection, kSettingKey, showType);
    if (showType != 0)
        ShowMenuBar();
    else
        ShowSideMenuPanel();
}

bool ScreenMenuForms::CloseShownForm()
{
    if (m_pSidePanel)
        m_pSidePanel.reset();
    else if (m_pMenuBar)
        m_pMenuBar.reset();
    else
        return false;
    return true;
}

void ScreenMenuForms::ShowMenuBar()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    if (!m_pMenuBar) {
        // A menu file that cannot be read still leaves the empty bar.
        m_pMenuBar = std::make_unique<CMenuBar>();
        if (m_pMenuBar->Create())
            m_pMenuBar->CreateButtons();
    }
    m_pMenuBar->ShowDocked();
}

void ScreenMenuForms::ShowSideMenuPanel()
{
    if (!m_pSidePanel) {
        // Held locally until Create succeeds, so AnyFormExists does not count a failed panel and
        // the next call tries again.
        auto panel = std::make_unique<CMyDockControlBar>();
        if (!panel->Create(CMyDockControlBar::kTitle))
            return;
        panel->allowDocking(true, true);
        panel->dock(cad::DockPanel::Side::left);
        m_pSidePanel = std::move(panel);
    }
    m_pSidePanel->show(true);
}
