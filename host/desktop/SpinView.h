#pragma once

#include "host/desktop/ControlView.h"

namespace cad {

// Spin controls: the up and down arrows ("spin ID up"); the buddy edit box
// shows the position as the model sets it.
class SpinView : public ControlView {
public:
    SpinView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override {}

private:
    QWidget* arrows_;
};

} // namespace cad
