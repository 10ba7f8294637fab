#pragma once

#include "screenmenu/CMenuItemArray.h"
#include "screenmenu/CXpButton.h"

#include "appcommon/CResizableDialog.h"
#include "host/ui/ScrollBar.h"

#include <array>
#include <string>

// The side screen menu's content: the menu tree on a column of flat
// buttons, one shown item a row from the first key down, as many as fit.
// Pressing a group head opens or closes it; the wheel moves the top row by
// one shown item.
class CMenuDlg : public CResizableDialog {
public:
    static constexpr int IDD = 200;
    static constexpr int kButtonCount = 50;
    static constexpr int kTopMargin = 5;
    // The dialog font's height; a row is 1.6 times as high.
    static constexpr int kTextHeight = 12;
    static constexpr int kRowHeight = (kTextHeight * 16 + 9) / 10;
    static constexpr int IDC_SCROLLBAR = 2074;
    static constexpr int kScrollBarWidth = 20;

    // The menu file: the application folder's VrelMenu.mnu when empty.
    explicit CMenuDlg(const std::wstring& menuPath = L"");
    ~CMenuDlg() override;

    bool onInitDialog() override;
    void onPaint(cad::CellCanvas& canvas) override;
    void onSize(cad::SizeKind kind, int width, int height) override;
    bool preTranslateMessage(cad::UiMessage& message) override;
    void onNotify(cad::Notification& n) override;

    void LayoutButtons();
    // What a press on a row does first: the group opens or closes.
    void ToggleGroup(int itemId);
    bool ScrollDown();
    bool ScrollUp();
    int CountVisibleItems() const;
    int CountFittingItems() const;
    int GetFirstVisiblePosition() const;
    // Shown, with one step a shown item, when not every shown item fits.
    void UpdateScrollBar();

    const CMenuItemArray& Items() const { return m_items; }
    const CXpButton& Button(int index) const { return m_buttons.at(index); }
    const std::wstring& FirstKey() const { return m_strFirstKey; }
    const cad::ScrollBar& ScrollBarControl() const { return m_scrollBar; }

private:
    void ShowItem(CXpButton& button, const CMenuItem& item, const cad::UiRect& rect, bool topLine);
    void ParkButton(CXpButton& button, int index);
    void PlaceScrollBar();
    void OnVScroll(int code, int thumb);

    std::wstring m_strMenuPath;
    CMenuItemArray m_items;
    std::wstring m_strFirstKey = L"01";
    std::wstring m_strLastKey = L"01";
    std::array<CXpButton, kButtonCount> m_buttons;
    cad::ScrollBar m_scrollBar;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
