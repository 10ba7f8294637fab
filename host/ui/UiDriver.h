#pragma once

#include "host/CadApi.h"
#include "host/ui/Menu.h"
#include "host/ui/ScriptLine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Dialog;
class FileDialog;

// Presents dialogs, message boxes, file, folder and colour dialogs and
// menus to someone: a script (ScriptedDriver) or a person on the terminal
// (TerminalDriver). Both read the same line forms (docs/scripts.md); the
// base class holds what they share: dialog blocks, menu choices and the
// events outside dialogs.
class CAD_API UiDriver {
public:
    virtual ~UiDriver();

    static UiDriver& current();
    // Installs a driver and returns the previous one; null installs the
    // scripted driver.
    static std::unique_ptr<UiDriver> install(std::unique_ptr<UiDriver> driver);

    // Runs a modal dialog until it has ended (cancelled when nobody can
    // answer any more; a script's line that is not its block presses its
    // default button).
    virtual void runModal(Dialog& dialog) = 0;
    virtual void dialogCreated(Dialog& dialog);
    // A modeless dialog came to the front (Dialog::bringToFront).
    virtual void dialogRaised(Dialog& dialog);
    // A modeless dialog that was hidden shows again (Dialog::show,
    // Dialog::showWindow); the base does nothing.
    virtual void dialogShown(Dialog& dialog);
    // The main window's caption changed (ApplicationFrame::setTitle); the
    // base logs it.
    virtual void frameTitleChanged(const std::wstring& title);
    // KIND is empty, or names a question the host asks on its own
    // (MessageBox::ask), which a script answers only by naming it.
    virtual int messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                           const std::wstring& kind) = 0;
    // The last message box got no answer: the person's input ended before
    // one came (the terminal hung up, or its input ended at the question, or
    // a signal ended the session), and the box answered as cancelled
    // (MessageBox::cancelButton). A script's box without an answer answers
    // so too, but the run does not end for it: the script reads on, and its
    // refusal fails the run.
    virtual bool lastBoxUnanswered() const { return false; }
    // The typed paths, or nothing when cancelled.
    virtual std::optional<std::vector<std::wstring>> fileDialog(const FileDialog& dialog) = 0;
    virtual std::optional<std::wstring> folderDialog(const std::wstring& title, const std::wstring& initial) = 0;
    virtual std::optional<int> colorDialog(int current, bool allowByLayer) = 0;
    // The display's logical pixels per inch across, which dialogs scale by:
    // 96 (the standard density) for the scripted and terminal drivers, which
    // have no screen of their own.
    virtual int logicalPixelsPerInchX() const;

    // The item chosen in a popup menu: the choice given with "-> ITEM" of
    // the action that opened it, else asked; null for none.
    const Menu::Item* chooseMenuItem(const Menu& menu);
    void setPendingMenuChoice(std::optional<std::wstring> path) { pendingMenu_ = std::move(path); }
    bool hasPendingMenuChoice() const { return pendingMenu_.has_value(); }

    // Takes the UI events at the head of the input (dialog blocks for open
    // modeless dialogs, menus, toolbars, panes, panels, hovers, keys,
    // double clicks, waits); the editor calls it before it reads an answer.
    // Returns the number of events taken.
    virtual int takeEvents();
    // One event line (as typed); false when it is not an event.
    bool handleEvent(const ScriptLine& line);

    // Runs the lines of a dialog block up to [end] against the dialog.
    virtual void runBlock(Dialog& dialog);
    // Whether a [dialog KEYS] argument names the dialog: keys separated by
    // '|', each a resource id, a class name, or '*'.
    static bool blockMatches(const std::wstring& keys, const Dialog& dialog);
    // Presses the default button; when the dialog stays open, cancels it.
    void pressDefault(Dialog& dialog);
    // Presses Cancel; when the dialog stays open, ends it with kCancel.
    static void pressCancel(Dialog& dialog);
    // A modal dialog that nobody answers any more (WHY: the script ended,
    // the window closed): cancelled, never confirmed, and a refusal of a
    // run that nobody watches.
    void cancelUnanswered(Dialog& dialog, const std::wstring& why);

    // Diagnostics of the driver (standard error) and the transcript of
    // what was shown and answered.
    void log(const std::wstring& text);
    const std::vector<std::wstring>& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }
    // Script errors and failed expectations: refusals of the run
    // (Refusals), not counted here when the script expects them.
    void fail(const std::wstring& text);
    int failures() const { return failures_; }

protected:
    // Before a diagnostic goes to standard error (a terminal's driver ends
    // the command line's open line, which shares the screen).
    virtual void beforeLog() {}
    virtual std::optional<ScriptLine> peekLine() = 0;
    virtual std::optional<ScriptLine> nextLine() = 0;
    virtual std::optional<std::wstring> askMenu(const Menu& menu) = 0;
    // After an action handed control to the editor: skips to [resume].
    bool nextIsResume();
    void skipToResume();
    // Skips the rest of a block, up to and including its [end].
    void skipBlock();
    // The line as written, with its place in the script, for messages.
    static std::wstring lineText(const ScriptLine& line);
    // A box's answer that names its box ("[message KEY] press ...") taken
    // where no box asks: the box it was written for did not come (on a first
    // run, no earlier output to replace). Logged, and not an error; false for
    // any other line.
    bool passesOver(const ScriptLine& line);
    // The colour an answer to the colour dialog names: an index, or a
    // colour's name (红 ... 白, ByLayer, ByBlock); -1 for none.
    static int colorIndex(const std::wstring& answer);

private:
    bool runEvent(const ScriptLine& line);
    // "[toolbar] NAME render FILE": false when the argument is not of this
    // form, or (with the reason) when the picture cannot be made.
    bool renderToolbar(const std::wstring& argument, std::wstring& reason);

    std::optional<std::wstring> pendingMenu_;
    std::vector<std::wstring> transcript_;
    int failures_ = 0;
};

} // namespace cad
