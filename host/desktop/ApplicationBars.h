#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMainWindow;
class QPoint;
class QToolBar;

namespace cad {

class Desktop;
class MainWindow;

// The dialog model's application menu bar, toolbars and status bar panes
// in the main window. Choosing an item, pressing a button or clicking a
// pane is the line a script would write for it ("[menu] 编辑>删除",
// "[toolbar] NAME>BUTTON", "[pane] 0 click").
class ApplicationBars {
public:
    ApplicationBars(Desktop& desktop, MainWindow& window);
    ~ApplicationBars();

    void sync();

    // Where a popup opened from a toolbar button drops, in screen pixels:
    // below the button a toolbar of the model draws pressed, if any.
    static std::optional<QPoint> belowPressedButton(const QMainWindow& window);

private:
    void syncMenus();
    void syncToolbars();
    void syncPanes();

    Desktop& desktop_;
    MainWindow& window_;
    QString menuShape_;
    QString toolbarShape_;
    std::vector<QToolBar*> toolbars_;
    std::vector<QLabel*> panes_;
};

} // namespace cad
