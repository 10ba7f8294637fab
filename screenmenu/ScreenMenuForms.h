#pragma once

#include <memory>
#include <string>

class CMenuBar;
class CMyDockControlBar;

// The screen menu's forms. At most one lives at a time: the setting
// "MenuShowType" of VrelScreenMenu.ini names the one DisplayScreenMenu
// creates.
class ScreenMenuForms {
public:
    static constexpr const wchar_t* kSettingSection = L"ScreenMenu";
    static constexpr const wchar_t* kSettingKey = L"MenuShowType";

    static ScreenMenuForms& Instance();

    // Shows the form the setting names when the menu file exists.
    void DisplayScreenMenu();
    // Closes and deletes the form that exists; false when there is none.
    bool CloseShownForm();
    bool AnyFormExists() const { return m_pSidePanel != nullptr || m_pMenuBar != nullptr; }
    CMyDockControlBar* SidePanel() const { return m_pSidePanel.get(); }
    CMenuBar* MenuBar() const { return m_pMenuBar.get(); }

    static std::wstring SettingPath();
    static std::wstring MenuFilePath();

private:
    void ShowSideMenuPanel();
    void ShowMenuBar();

    std::unique_ptr<CMyDockControlBar> m_pSidePanel;
    std::unique_ptr<CMenuBar> m_pMenuBar;
};
