#pragma once

#include <QtWidgets/QDockWidget>

#include <memory>

namespace cad {

class ControlView;
class Desktop;
class DialogPanel;
class DockPanel;

// One dock panel of the model as a dock widget. The panel is as large as
// the dock gives it: docks beside each other share the side, and a panel
// whose dock changes size hears it (DockPanel::resize), so its dialog lays
// its controls out anew.
class PanelDock : public QDockWidget {
public:
    PanelDock(Desktop& desktop, DockPanel& panel, QWidget* parent);
    ~PanelDock() override;

    DockPanel& panel() const { return panel_; }
    // The panel still exists and is created: a dock outlives its panel
    // until the window next shows the model.
    bool isPanelAlive() const;
    void refresh();
    // The width the panel asks for when it is first docked.
    int preferredWidth() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Desktop& desktop_;
    DockPanel& panel_;
    DialogPanel* dialog_ = nullptr;
    std::unique_ptr<ControlView> control_;
    QSize told_;
};

} // namespace cad
