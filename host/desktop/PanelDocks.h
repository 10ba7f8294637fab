#pragma once

#include <map>
#include <memory>

namespace cad {

class Desktop;
class DockPanel;
class MainWindow;
class PanelDock;

// The dialog model's dock panels (the side panel) docked beside the
// drawing window on the side they ask for, showing their dialog or
// control; closing one is "[panel TITLE] close".
class PanelDocks {
public:
    PanelDocks(Desktop& desktop, MainWindow& window);
    ~PanelDocks();

    void sync();

private:
    Desktop& desktop_;
    MainWindow& window_;
    std::map<DockPanel*, std::unique_ptr<PanelDock>> docks_;
};

} // namespace cad
