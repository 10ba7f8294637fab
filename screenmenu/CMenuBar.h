#pragma once

#include "screenmenu/CMenuItemArray.h"

#include "host/ui/Menu.h"
#include "host/ui/UiRect.h"

#include <memory>
#include <string>

namespace cad {
class CellCanvas;
class Toolbar;
struct HookMessage;
} // namespace cad

// The pull-down form of the screen menu: a host toolbar titled "屏幕菜单"
// with one button per top-level entry of the menu file. Pressing a button
// opens the entry's children as a popup below it; moving the pointer onto
// another button while a popup is open switches to that button's popup.
// A chosen entry's command text goes to the command line (RunMenuCommand).
class CMenuBar {
public:
    static constexpr const wchar_t* kTitle = L"屏幕菜单";
    // Posted to the bar itself: open the current button's popup.
    static constexpr int kTrackPopupMessage = 9215;
    // Room the gripper takes before the buttons, docked along the top or
    // bottom (across) and along a side (down).
    static constexpr int kGripperAcross = 8;
    static constexpr int kGripperDown = 4;

    // The menu file: the application folder's VrelMenu.mnu when empty.
    explicit CMenuBar(std::wstring menuPath = L"");
    ~CMenuBar();
    CMenuBar(const CMenuBar&) = delete;
    CMenuBar& operator=(const CMenuBar&) = delete;

    // The host toolbar, without buttons.
    bool Create();
    // One button per top-level entry; false (no buttons) when the menu
    // file cannot be read.
    bool CreateButtons();
    // Shows the bar docked at the top of the frame.
    void ShowDocked();

    bool BuildMenu();
    void FillPopup(cad::Menu& menu, const std::wstring& key);
    void TrackPopup();
    void OnLButtonDown(cad::UiPoint point);
    void OnMenuCommand(int id);
    // The hook's work while a popup is open: true when the message was
    // taken (the pointer moved onto another button).
    bool OnMenuMessage(const cad::HookMessage& message);
    // The client area's place after the base calculation: room for the
    // gripper, by the side the bar is docked at.
    void OnNcCalcSize();
    void OnNcPaint(cad::CellCanvas& canvas, const cad::UiRect& window) const;

    cad::Toolbar* ToolBar() const { return m_pToolBar; }
    const cad::Menu& GetMenu() const { return m_menu; }
    const CMenuItemArray& Items() const { return m_items; }
    int ButtonCount() const { return m_nButtonCount; }
    int Current() const { return m_nCurrent; }
    bool IsHookInstalled() const { return m_hHook != 0; }

private:
    void OnTrackPopupMessage();

    std::wstring m_strMenuPath;
    cad::Menu m_menu;
    int m_nButtonCount = 0;
    CMenuItemArray m_items;
    cad::Toolbar* m_pToolBar = nullptr;
    int m_nCurrent = -1;
    cad::UiPoint m_ptLast;
    int m_hHook = 0;
    // Work posted to the bar checks it is still there.
    std::shared_ptr<CMenuBar*> m_self;
};
