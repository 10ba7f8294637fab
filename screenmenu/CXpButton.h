#pragma once

#include "host/ui/Button.h"
#include "host/ui/ColorRef.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace cad {
class Image;
}

// One row of the side screen menu: a flat coloured bar with its label,
// raised while the pointer rests on it, sunken while pressed. Pressing it
// first tells its owner (a group head opens or closes), then runs its
// command text; while the pointer rests on it its help text is the status
// bar's (MODEMACRO).
class CXpButton : public cad::Button {
public:
    enum State { normal = 0, hover = 1, pressed = 2, disabled = 3 };

    CXpButton();
    ~CXpButton() override;

    // What a press tells the owner before the click: the item's id.
    void SetPressHandler(std::function<void(int itemId)> handler) { m_onPress = std::move(handler); }
    void SetItemId(int itemId) { m_nItemId = itemId; }
    void SetStateColour(int state, cad::ColorRef colour) { m_crState.at(state) = colour; }
    void SetTextColour(cad::ColorRef colour) { m_crText = colour; }
    void SetLabel(const std::wstring& label) { m_strLabel = label; }
    void SetCommand(const std::wstring& command) { m_strCommand = command; }
    void SetHelpText(const std::wstring& help) { m_strHelp = help; }
    void SetTextPosition(int left) { m_nTextLeft = left; }
    void SetIconPosition(int left, int top) { m_ptIcon = {left, top}; }
    // An icon is drawn 32 x 32, a bitmap at its own size; null for none.
    void SetIcon(std::shared_ptr<const cad::Image> icon);
    void SetBitmap(std::shared_ptr<const cad::Image> bitmap);
    void SetTextHeight(int height) { m_nTextHeight = height; }
    void SetBlank(bool blank) { m_bBlank = blank; }
    void SetSeparator(bool separator) { m_bSeparator = separator; }
    void SetTopLine(bool topLine) { m_bTopLine = topLine; }

    int State() const { return m_nState; }
    const std::wstring& Label() const { return m_strLabel; }
    bool IsBlank() const { return m_bBlank; }
    bool IsSeparator() const { return m_bSeparator; }
    bool HasTopLine() const { return m_bTopLine; }

    void onLButtonDown(cad::UiPoint point) override;
    // The pointer over the button takes the mouse; the first move off it
    // lets go.
    void onMouseMove(cad::UiPoint point) override;
    void onPaintSelf(cad::CellCanvas& canvas) override;

    // The status bar's text: false when the host refuses it.
    static bool SetStatusText(const std::wstring& text);

private:
    // A click's command: sent to the drawing with the document locked, only
    // when there is a drawing to send it to.
    static void RunButtonCommand(const std::wstring& command);

    void DrawImage(cad::CellCanvas& canvas) const;

    std::function<void(int itemId)> m_onPress;
    int m_nItemId = -1;
    int m_nState = normal;
    bool m_bTracking = false;
    int m_nImageType = 0;
    std::shared_ptr<const cad::Image> m_hIcon, m_hBitmap;
    cad::UiPoint m_ptIcon{5, 5};
    std::array<cad::ColorRef, 4> m_crState{};
    cad::ColorRef m_crText = 0;
    std::wstring m_strLabel, m_strCommand, m_strHelp;
    int m_nTextLeft = 30;
    int m_nTextHeight = 10;
    bool m_bBlank = true;
    bool m_bSeparator = false;
    bool m_bTopLine = false;
};
