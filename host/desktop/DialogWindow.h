#pragma once

#include <QtWidgets/QDialog>

namespace cad {

class Desktop;
class Dialog;
class DialogPanel;

// A dialog of the model as a window: its caption, its client size from the
// resource (the frame dragged within the sizes the dialog allows), its
// controls and its own painting; modal or modeless as the dialog runs. Return
// and Escape are the dialog's own keys (the default button, Cancel), and
// closing the window is Escape; whether it closes is the model's to say.
class DialogWindow : public QDialog {
public:
    DialogWindow(Desktop& desktop, Dialog& dialog, bool modal);
    ~DialogWindow() override;

    Dialog& dialog() const { return dialog_; }
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyTrackSizes();

    Desktop& desktop_;
    Dialog& dialog_;
    DialogPanel* panel_;
};

} // namespace cad
