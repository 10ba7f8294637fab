#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"
#include "host/ui/UiRect.h"

#include <string>

namespace cad {

// A tooltip that shows where its owner places it (a tool with TTF_TRACK):
// TTM_UPDATETIPTEXT, TTM_TRACKPOSITION, TTM_TRACKACTIVATE, the tip colours.
// Positions are those the owner gives (its dialog's client pixels).
class CAD_API TrackingTip {
public:
    void updateTipText(const std::wstring& text) { text_ = text; }
    void trackPosition(UiPoint point) { position_ = point; }
    void trackActivate(bool active) { active_ = active; }
    void setColors(ColorRef text, ColorRef background);

    bool isActive() const { return active_; }
    const std::wstring& text() const { return text_; }
    UiPoint position() const { return position_; }
    ColorRef textColor() const { return textColor_; }
    ColorRef backgroundColor() const { return backgroundColor_; }

private:
    std::wstring text_;
    UiPoint position_;
    bool active_ = false;
    ColorRef textColor_ = 0;
    ColorRef backgroundColor_ = 0;
};

} // namespace cad
