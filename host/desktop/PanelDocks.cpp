/*
 * Keeps one dock widget for each created panel of the model and brings the window in line with
 * them. sync drops docks whose panel is gone, then makes the missing ones, refreshes each and
 * copies its visibility; a dock the window cannot restore goes through placeNew.
 */
#include "host/desktop/PanelDocks.h"

#include "host/desktop/MainWindow.h"
#include "host/desktop/PanelDock.h"
#include "host/ui/DockPanel.h"

#include <algorithm>

namespace cad {

namespace {

Qt::DockWidgetArea areaOf(DockPanel::Side side)
{
    switch (side) {
    case DockPanel::Side::right: return Qt::RightDockWidgetArea;
    case DockPanel::Side::top: return Qt::TopDockWidgetArea;
    case DockPanel::Side::bottom: return Qt::BottomDockWidgetArea;
    default: return Qt::LeftDockWidgetArea;
    }
}

} // namespace

PanelDocks::PanelDocks(Desktop& desktop, MainWindow& window) : desktop_(desktop), window_(window) {}

PanelDocks::~PanelDocks() = default;

void PanelDocks::placeNew(PanelDock& dock, DockPanel::Side side)
{
    const Qt::DockWidgetArea area = areaOf(side);
    // The side is as wide as the widest of the panels that share it asks.
    int width = dock.preferredWidth();
    // sync has already put the new dock into the map, hence the test against itself. Floating
    // docks take no room on the side and do not count: a panel asking for 200 beside a docked one
    // of 260 gets 260.
    for (const auto& [panel, other] : docks_)
        if (other && other.get() != &dock && !other->isFloating() && window_.dockWidgetArea(other.get()) == area)
            width = std::max(width, other->width());
    window_.addDockWidget(area, &dock);
    dock.setFloating(side == DockPanel::Side::floating);
    window_.resizeDocks({&dock}, {width}, Qt::Horizontal);
}

void PanelDocks::sync()
{
    for (auto it = docks_.begin(); it != docks_.end();) {
        if (it->second->isPanelAlive()) {
            ++it;
            continue;
        }
        // Taken out of the window's layout first, since erasing the entry destroys the dock.
        window_.removeDockWidget(it->second.get());
        it = docks_.erase(it);
    }
    for (DockPanel* panel : DockPanel::all()) {
        if (!panel->isCreated())
            continue;
        auto& dock = docks_[panel];
        if (!dock) {
            dock = std::make_unique<PanelDock>(desktop_, *panel, &window_);
            // Where the person left it last session, else on the side it asks for.
            if (!window_.restoreDockWidget(dock.get()))
                placeNew(*dock, panel->side());
        }
        dock->refresh();
        if (dock->isVisible() != panel->isVisible())
            dock->setVisible(panel->isVisible());
    }
}

} // namespace cad
