#pragma once

#include "host/desktop/ControlView.h"

#include <QtGui/QImage>

namespace cad {

// Statics that own a graphics device (drawing previews): the device's
// picture, painted when the control is first shown and whenever the
// device draws anew; clicks, double clicks and the wheel go to the control.
class PreviewView : public ControlView {
public:
    PreviewView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QWidget* canvas_;
    QImage picture_;
    bool painted_ = false;
};

} // namespace cad
