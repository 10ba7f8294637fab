#pragma once

#include "host/ui/UiDriver.h"

#include <functional>

namespace cad {

// Lets a person answer on the terminal: a dialog is printed with its
// controls and their values; the person types the lines of a dialog block
// (set, check, select, click, press, grid, tree, ...) until the dialog
// closes; "?" prints it again. Message boxes, file, folder and colour
// dialogs and menus ask for their answer. Esc and Ctrl+C cancel what is
// asked (a box takes 取消, else 否). The end of input takes the defaults as
// the scripted driver does, but a box so answered counts as unanswered.
class CAD_API TerminalDriver : public UiDriver {
public:
    // Reads one line after showing a prompt; nothing at the end of input.
    using Reader = std::function<std::optional<std::wstring>(const std::wstring& prompt)>;
    // Shows text as the command line prints it: a text beginning with a line
    // break starts a new line, none when the current line is still empty.
    using Writer = std::function<void(const std::wstring& text)>;

    // Defaults: the terminal's LineEditor (line editing and the session's
    // history) and the command line.
    explicit TerminalDriver(Reader reader = {}, Writer writer = {});

    void runModal(Dialog& dialog) override;
    void dialogCreated(Dialog& dialog) override;
    void dialogRaised(Dialog& dialog) override { dialogCreated(dialog); }
    // Shown to the person as the window's caption would be, on a line of
    // its own.
    void frameTitleChanged(const std::wstring& title) override;
    int messageBox(const std::wstring& text, const std::wstring& caption, unsigned type) override;
    bool lastBoxUnanswered() const override { return lastBoxUnanswered_; }
    std::optional<std::vector<std::wstring>> fileDialog(const FileDialog& dialog) override;
    std::optional<std::wstring> folderDialog(const std::wstring& title, const std::wstring& initial) override;
    std::optional<int> colorDialog(int current, bool allowByLayer) override;
    // Reads nothing: at the command line the editor reads what the person
    // types and hands event lines to handleEvent.
    int takeEvents() override { return 0; }

    // The dialog as printed: caption, then one line per visible control
    // with its id, kind and value (pages of tab controls included).
    static std::wstring describe(const Dialog& dialog);

protected:
    std::optional<ScriptLine> peekLine() override;
    std::optional<ScriptLine> nextLine() override;
    std::optional<std::wstring> askMenu(const Menu& menu) override;

private:
    std::optional<std::wstring> ask(const std::wstring& prompt);

    Reader reader_;
    Writer writer_;
    std::optional<ScriptLine> buffered_;
    std::wstring prompt_ = L"> ";
    bool lastBoxUnanswered_ = false;
};

} // namespace cad
