#pragma once

#include "host/desktop/ControlView.h"

class QProgressBar;

namespace cad {

// Progress bars: range and position.
class ProgressView : public ControlView {
public:
    ProgressView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QProgressBar* bar_;
};

} // namespace cad
