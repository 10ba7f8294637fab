#pragma once

#include "host/ui/DockPanel.h"

#include <map>
#include <memory>

namespace cad {

class Desktop;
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
    // A panel met for the first time: docked on the side it asks for.
    void placeNew(PanelDock& dock, DockPanel::Side side);

    Desktop& desktop_;
    MainWindow& window_;
    std::map<DockPanel*, std::unique_ptr<PanelDock>> docks_;
};

} // namespace cad
