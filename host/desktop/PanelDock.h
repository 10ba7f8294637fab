#pragma once

#include <QtWidgets/QDockWidget>

#include <memory>

namespace cad {

class ControlView;
class Desktop;
class DialogPanel;
class DockPanel;

// One dock panel of the model as a dock widget.
class PanelDock : public QDockWidget {
public:
    PanelDock(Desktop& desktop, DockPanel& panel, QWidget* parent);
    ~PanelDock() override;

    DockPanel& panel() const { return panel_; }
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Desktop& desktop_;
    DockPanel& panel_;
    DialogPanel* dialog_ = nullptr;
    std::unique_ptr<ControlView> control_;
};

} // namespace cad
