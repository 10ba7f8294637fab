#pragma once

#include "host/ui/Control.h"

namespace cad {

// Push button (style "default" for the default button), check box (style
// "3state" for three states) or radio button (style "group" starts a new
// group of radio buttons in control order).
class CAD_API Button : public Control {
public:
    explicit Button(ControlKind kind = ControlKind::button);

    bool isDefault() const { return hasStyle(L"default"); }
    // 0 unchecked, 1 checked, 2 indeterminate.
    int check() const { return check_; }
    void setCheck(int state) { check_ = state; }

    // A click: check boxes toggle, radio buttons check themselves and clear
    // the rest of their group; then the dialog hears "clicked".
    void onLButtonDown(UiPoint point) override;
    void onLButtonDblClk(UiPoint point) override;

    std::wstring describe() const override;

private:
    int check_ = 0;
};

} // namespace cad
