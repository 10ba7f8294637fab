#pragma once

#include "host/ui/Control.h"

namespace cad {

// An up-down control with a range and a position; with the style
// "setbuddyint" it writes its position into its buddy control (the control
// given by setBuddy, or with "autobuddy" the one before it in the dialog).
class CAD_API SpinButton : public Control {
public:
    SpinButton();

    void setRange(int lower, int upper);
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int pos() const { return pos_; }
    // Clamped to the range; returns the previous position.
    int setPos(int pos);
    void setBuddy(Control* buddy) { buddy_ = buddy; }
    Control* buddy() const;

    // One click up (+1) or down (-1) steps; the dialog may refuse (deltaPos).
    bool userDelta(int delta, std::wstring& reason);

    std::wstring describe() const override;

private:
    int lower_ = 0, upper_ = 100, pos_ = 0;
    Control* buddy_ = nullptr;
};

} // namespace cad
