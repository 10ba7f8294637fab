#pragma once

#include <memory>
#include <string>

namespace cad {

class Desktop;

// The desktop window for one run of the host (cadhost --gui), with no Qt in
// sight of the program: made before the drawing opens, installed as the
// command line's input and the dialog model's driver, and finished before
// the drawings close and the modules unload. The program loads it with its
// library (libcadhost_desktop.so, Qt and the thirty libraries under it) only
// for --gui, through kDesktopEntry, and reaches it through its virtual
// functions; linked in, those libraries slowed every start of the program.
class DesktopSession {
public:
    // Whether a window can be shown (a display to connect to); the reason
    // when not.
    static bool displayAvailable(std::wstring& reason);

    // With a screenshot path the run ends when its script is done, after
    // the picture of the window is written.
    explicit DesktopSession(const std::wstring& screenshotPath);
    virtual ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    virtual void install();
    // The screenshot if it is still due and the window's layout kept,
    // whichever way the run ended; then the window goes and the scripted
    // input and driver come back; false when the screenshot could not be
    // written.
    virtual bool finish();
    // The window's place, size and docks kept for the next session (not by
    // a run that ends with a screenshot).
    virtual void keepLayout();
    // The window was closed and the person kept a drawing open when asked:
    // the run goes on in it.
    virtual void reopen();

    Desktop& desktop() { return *desktop_; }

private:
    std::unique_ptr<Desktop> desktop_;
};

// The library's entry: a new session, or none when no window can be shown
// (reason says why).
using DesktopEntry = DesktopSession* (*)(const std::wstring& screenshotPath, std::wstring& reason);
inline constexpr const char* kDesktopEntry = "cadhostDesktopSession";

} // namespace cad
