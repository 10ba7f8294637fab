#pragma once

#include "host/ui/DockPanel.h"

#include <memory>

class CMenuDlg;

// The dock bar of the side screen menu. Its close box only hides it: the
// object stays until the menu is closed for good (Alt+Insert, the command,
// the last drawing closed, the module unloaded).
class CMyDockControlBar : public cad::DockPanel {
public:
    static constexpr const wchar_t* kTitle = L"屏幕菜单";
    static constexpr const wchar_t* kToolId = L"{9EE32E2B-D464-4B79-A0AD-3C46EA71F91C}";

    CMyDockControlBar();
    ~CMyDockControlBar() override;

    virtual bool Create(const std::wstring& title);
    // Makes the menu dialog; a bar whose dialog cannot be made stays empty.
    int onCreate() override;
    // The dialog is kept 4 pixels inside the bar.
    void sizeChanged(const cad::UiRect& rect, bool floating, int flags) override;
    void onClosing() override;

    CMenuDlg* MenuDialog() const { return m_pMenuDlg.get(); }

private:
    std::unique_ptr<CMenuDlg> m_pMenuDlg;
};
