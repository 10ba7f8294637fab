#pragma once

#include "host/desktop/ControlView.h"

class QAbstractButton;

namespace cad {

// Push buttons, check boxes and radio buttons: a press or a click goes to
// the model, which decides the check state (a radio button's group
// included) that the button then shows.
class ButtonView : public ControlView {
public:
    ButtonView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QAbstractButton* button_;
};

} // namespace cad
