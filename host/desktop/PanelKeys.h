#pragma once

#include <QtCore/QObject>

namespace cad {

class CommandLineDock;

// A click in a side panel (a dock panel of the model, a dialog docked in
// one) leaves the keyboard there; what the person then types outside the
// panel's text boxes is for the command line, as in the drawing window:
// the first key goes there, and the keyboard with it.
class PanelKeys : public QObject {
public:
    explicit PanelKeys(CommandLineDock& commandLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandLineDock& commandLine_;
};

} // namespace cad
