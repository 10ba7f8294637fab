#pragma once

#include "host/desktop/ControlView.h"

namespace cad {

class Desktop;

// A control that draws itself (the owner-drawn style: the side screen
// menu's rows). Its widget draws nothing of its own, so the dialog's
// painting, where the control drew its face, shows through it. A press is
// "click ID X,Y"; the pointer's moves go to the control as the platform's
// mouse moves do (to the control holding the mouse first), so it can show
// its hover look; they are no script lines, as the pointer's moves over the
// drawing are none.
class OwnerDrawView : public ControlView {
public:
    OwnerDrawView(Control& control, QWidget* parent, Act act, Desktop& desktop);
    QWidget* widget() const override;

protected:
    void refreshState() override {}

private:
    void pointerAt(QPoint at);
    void pointerLeft();

    Desktop& desktop_;
    QWidget* surface_;
};

} // namespace cad
