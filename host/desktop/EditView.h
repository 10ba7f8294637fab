#pragma once

#include "host/desktop/ControlView.h"

class QLineEdit;
class QPlainTextEdit;

namespace cad {

// An edit box: each change the person types reaches the model ("set ID =
// TEXT", which notifies "changed"); read-only, password, digits-only and
// multi-line styles as the resource says.
class EditView : public ControlView {
public:
    EditView(Control& control, QWidget* parent, Act act, Desktop& desktop);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace cad
