#pragma once

#include "host/desktop/DesktopInput.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QSocketNotifier;
class QTimer;
class QWidget;

namespace cad {

class Dialog;
class DialogWindow;
class DesktopDriver;
class MainWindow;

// The hub of the desktop window: the application, its main window and the
// dialog windows, the person's input, and the waiting. The host runs on
// this one thread as it does with a script: whenever it waits for input (a
// line for the command line, a modal dialog's answer) the window's events
// run, and what the person does becomes input as a script would give it.
// The dialog model stays the single source of truth: after every action
// and every round of events the windows show the model again.
class Desktop {
public:
    // A screenshot path makes the run end when the script is done (or, with
    // no script, when the window first waits), after writing the picture.
    explicit Desktop(const std::wstring& screenshotPath);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    MainWindow& window() { return *window_; }
    DesktopInput& input() { return input_; }
    DesktopDriver* driver() const { return driver_; }
    void setDriver(DesktopDriver* driver) { driver_ = driver; }

    // Input from the person for the command line.
    void submit(const std::wstring& text, bool literal = false);
    // An answer the mouse made in the drawing (see ScriptLine::picked).
    void submitPicked(const std::wstring& text);
    void submitMove(const std::wstring& text, bool recorded);
    // The cursor shown at a point of the current user coordinates (a
    // script's hover, so that pictures show where a jig is dragged).
    void showCursorAt(const std::wstring& pointText);
    // Nothing the person did waits to be handled (tests play steps then).
    bool isIdle() const { return input_.isEmpty() && work_.empty(); }
    // Whether the run's script still has lines: they answer first.
    bool scriptHasLines() const;

    // Waits until the command line can read a line (true), or until it has
    // other input to look at first (false). See LineSource::waitForLine.
    bool waitForLine();
    // One round of the window's events (waiting for one when none is due).
    void waitOnce();
    // The run is over: the window was closed, or the screenshot was taken.
    bool isClosed() const { return closed_; }
    void close();
    // The person kept a drawing open when asked before the end: the run
    // goes on in the window.
    void reopen() { closed_ = false; }
    // At the end of the script, with a screenshot asked for: writes it and
    // closes; true when the run is over.
    bool endOfScript();
    // Writes the screenshot now if it is still due; false when it could not
    // be written.
    bool finishScreenshot();
    // SIGTERM, SIGHUP and Ctrl+C (SIGINT) end the run as the window's close
    // button does, and end unanswered whatever box, dialog or menu waits
    // for the person.
    void watchSignals();
    // SIGTERM, SIGHUP or SIGINT ended this run: nobody answers any more.
    bool endedBySignal() const { return endedBySignal_; }
    // The run is over, whichever way it ended: the window's place, size and
    // docks are kept for the next session (not by a run that ends with a
    // screenshot, which shows what its script made).
    void keepLayout();

    // Dialogs. A window for a modal run or a modeless dialog just created.
    DialogWindow& showDialog(Dialog& dialog, bool modal);
    void dialogRaised(Dialog& dialog);
    // The modal run of a dialog ended; its window goes.
    void modalEnded(Dialog& dialog);
    // An action of the person on a dialog (a line of a dialog block). It is
    // carried out at the next round of events, never inside a widget's own
    // handler, since the host may open windows, wait and rebuild widgets.
    void act(Dialog& dialog, const std::wstring& line);
    // Carries an action line out now: for the window's own work (post),
    // which must act before what the person did after it.
    void carryOut(Dialog* dialog, const std::wstring& line);
    // Host work the window asks for (switching documents), carried out the
    // same way.
    void post(std::function<void()> work);
    // A popup menu's answer for the action being carried out.
    void recordMenuChoice(const std::wstring& path);

    // Shows the model again everywhere; the drawing is redrawn when the
    // host did something since.
    void sync();
    // Counts the host's work: each answer taken and each action carried out.
    void noteActivity() { ++activity_; }
    unsigned activity() const { return activity_; }

    // Every dialog window, modal ones last.
    std::vector<QWidget*> dialogWindows() const;

private:
    void runActions();
    void tick();
    void autosaveAtPrompt();
    void dropClosedDialogs();
    bool writeScreenshot();

    std::unique_ptr<QApplication> application_;
    std::unique_ptr<MainWindow> window_;
    std::map<Dialog*, std::unique_ptr<DialogWindow>> dialogs_;
    std::vector<std::function<void()>> work_;
    int acting_ = 0;
    std::vector<Dialog*> modalBlocks_; // modal runs whose block the record has opened
    DesktopInput input_;
    DesktopDriver* driver_ = nullptr;
    std::unique_ptr<QTimer> ticker_;
    std::unique_ptr<QSocketNotifier> signals_;
    std::wstring screenshotPath_;
    bool screenshotDue_ = false;
    bool screenshotFailed_ = false;
    bool closed_ = false;
    bool endedBySignal_ = false;
    bool wake_ = false;
    unsigned activity_ = 0;
};

} // namespace cad
