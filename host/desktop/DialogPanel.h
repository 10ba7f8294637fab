#pragma once

#include "host/desktop/ControlView.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace cad {

class Desktop;
class Dialog;

// The controls of a dialog of the model as widgets at their resource
// geometry (dialog units already turned into pixels by the dialog's font),
// and its tab pages in their tab control's area. What the person does is
// carried out on the owner: the dialog whose window (or panel) this is,
// which finds the controls of its pages too.
class DialogPanel : public QWidget {
public:
    DialogPanel(Desktop& desktop, Dialog& dialog, Dialog& owner, QWidget* parent);
    ~DialogPanel() override;

    Dialog& dialog() const { return dialog_; }
    // Shows the dialog as the model holds it; controls and pages added or
    // removed since are built anew.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void placePages();

    Desktop& desktop_;
    Dialog& dialog_;
    Dialog& owner_;
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::vector<Dialog*> pageDialogs_;
    std::vector<std::unique_ptr<DialogPanel>> pages_;
};

} // namespace cad
