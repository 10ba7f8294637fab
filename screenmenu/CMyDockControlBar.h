#pragma once

#include "host/ui/DockPanel.h"

// The dock bar of the side screen menu. Its close box only hides it: the
// object stays until the menu is closed for good (Alt+Insert, the command,
// the last drawing closed, the module unloaded).
class CMyDockControlBar : public cad::DockPanel {
public:
    static constexpr const wchar_t* kTitle = L"屏幕菜单";
    static constexpr const wchar_t* kToolId = L"{9EE32E2B-D464-4B79-A0AD-3C46EA71F91C}";

    CMyDockControlBar() = default;
    ~CMyDockControlBar() override;

    virtual bool Create(const std::wstring& title);
    void onClosing() override;
};
