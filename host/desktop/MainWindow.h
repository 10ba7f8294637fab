#pragma once

#include <QtWidgets/QMainWindow>

#include <memory>
#include <functional>
#include <string>
#include <vector>

class QTabBar;

namespace cad {

class ApplicationBars;
class CommandLineDock;
class Desktop;
class Document;
class DrawingCanvas;
class DrawingStatus;
class PanelDocks;
class PanelKeys;

// The application window: a tab per open document over the drawing
// window, the command line docked below, the dialog model's menus,
// toolbars, status bar panes and dock panels around them.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Desktop& desktop);
    ~MainWindow() override;

    DrawingCanvas& canvas() { return *canvas_; }
    CommandLineDock& commandLine() { return *commandLine_; }
    DrawingStatus& drawingStatus() { return *status_; }
    QTabBar& documentTabs() { return *tabs_; }
    // Shows the host's state: documents, drawing, command line, bars, panels.
    void sync();
    // Keeps the window's place, size and docks (the command line's height
    // among them) for the next session.
    void rememberLayout() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A first start: the window fills most of the screen's free area.
    void fitScreen();
    void syncTabs();
    // Work on the document of a tab, carried out at the next round of events
    // when no command runs and the document is still open.
    void onTabDocument(int index, std::function<void(Document*)> work);

    Desktop& desktop_;
    QTabBar* tabs_;
    DrawingCanvas* canvas_;
    CommandLineDock* commandLine_;
    std::unique_ptr<DrawingStatus> status_;
    std::unique_ptr<ApplicationBars> bars_;
    std::unique_ptr<PanelDocks> panels_;
    std::unique_ptr<PanelKeys> panelKeys_;
    std::vector<Document*> tabDocuments_;
    std::vector<std::wstring> tabTitles_;
};

} // namespace cad
