#pragma once

#include "host/desktop/ControlView.h"
#include "host/ui/ColorRef.h"

#include <optional>

class QLabel;
class QGroupBox;

namespace cad {

class StaticText;

// Statics, pictures, group boxes and the plain windows of other classes:
// their text or image; a static with the "notify" style reports clicks.
class StaticView : public ControlView {
public:
    StaticView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QLabel* label_ = nullptr;
    QGroupBox* group_ = nullptr;
    std::wstring textShown_;
    const void* imageShown_ = nullptr;
    ColorRef colorShown_ = kDefaultColor;
};

} // namespace cad
