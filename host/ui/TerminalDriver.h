#pragma once

#include "host/ui/ScriptSyntax.h"
#include "host/ui/UiDriver.h"

#include <functional>

namespace cad {

// Lets a person answer on the terminal: a dialog is printed with its
// controls and their values; the person types the lines of a dialog block
// (set, check, select, click, press, grid, tree, ...) until the dialog
// closes; "?" prints it again. Message boxes, file, folder and colour
// dialogs and menus ask for their answer. Esc and Ctrl+C cancel what is
// asked (a box takes 取消, else 否). The end of input and a signal that
// ends the session cancel it too (a modal dialog is cancelled, never
// confirmed), and a box so answered counts as unanswered. A box's question
// never takes keys typed before it showed.
//
// A script's lines typed as they stand do what the script does
// (docs/scripts.md, section 10): "[dialog KEYS]" naming the dialog that
// asks opens its block and "[end]" closes it, also once the dialog has
// closed, at whatever prompt comes next; the answers to boxes may carry
// their tags ("[file] PATH"); comment lines answer nothing.
class CAD_API TerminalDriver : public UiDriver {
public:
    // Reads one line after showing a prompt; nothing at the end of input.
    using Reader = std::function<std::optional<std::wstring>(const std::wstring& prompt)>;
    // Shows text as the command line prints it: a text beginning with a line
    // break starts a new line, none when the current line is still empty.
    using Writer = std::function<void(const std::wstring& text)>;
    // Drops what was typed ahead, before a box's question shows; whether
    // anything was.
    using TypedAhead = std::function<bool()>;

    // Defaults: the terminal's LineEditor (line editing and the session's
    // history, and the keys it holds dropped before a question) and the
    // command line; with a reader of its own, nothing is dropped unless
    // dropTypedAhead says how.
    explicit TerminalDriver(Reader reader = {}, Writer writer = {}, TypedAhead dropTypedAhead = {});

    // The terminal driver answering for the person; null while another
    // driver answers.
    static TerminalDriver* installed();

    void runModal(Dialog& dialog) override;
    // A block typed for an open dialog (modeless, or modal and waiting in
    // a handler): its actions up to its [end].
    void runBlock(Dialog& dialog) override;
    // Printed when it shows: at once when created visible, else once it
    // is shown, and again each time it shows after being hidden.
    void dialogCreated(Dialog& dialog) override;
    void dialogShown(Dialog& dialog) override;
    void dialogRaised(Dialog& dialog) override { dialogShown(dialog); }
    // Shown to the person as the window's caption would be, on a line of
    // its own.
    void frameTitleChanged(const std::wstring& title) override;
    int messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                   const std::wstring& kind) override;
    bool lastBoxUnanswered() const override { return lastBoxUnanswered_; }
    std::optional<std::vector<std::wstring>> fileDialog(const FileDialog& dialog) override;
    std::optional<std::wstring> folderDialog(const std::wstring& title, const std::wstring& initial) override;
    std::optional<int> colorDialog(int current, bool allowByLayer) override;
    // Reads nothing: at the command line the editor reads what the person
    // types and hands event lines to handleEvent.
    int takeEvents() override { return 0; }

    // A line the person typed at a prompt of the editor, before the prompt
    // reads it. True when the dialogs used it up, and the prompt asks
    // again: "?" while modeless dialogs show (printed again), the [end]
    // of a block whose dialog has closed, or an [end] or [resume] that no
    // dialog waits for (said so). An [end] or
    // [resume] that a dialog reading below the prompt waits for is left to
    // the prompt, which it cancels; the dialog then reads it (readAhead).
    bool takesTypedLine(const ScriptLine& line);
    // The one line read ahead of what the person typed, which the command
    // line's terminal source shares, so that a line the editor left (an
    // [end] or [resume] cancelling its prompt) is the next line a dialog reads.
    std::optional<ScriptLine>& readAhead() { return buffered_; }

    // The dialog as printed: caption (for a dialog without one, that of the
    // dialog or the title of the dock panel it shows in), then one line per
    // visible control with its id, kind and value (pages of tab controls
    // included).
    static std::wstring describe(const Dialog& dialog);

protected:
    // A module's message leaves its line open ("系统自动清理了…!"): the
    // diagnostic that follows on the same screen starts below it.
    void beforeLog() override;
    std::optional<ScriptLine> peekLine() override;
    std::optional<ScriptLine> nextLine() override;
    std::optional<std::wstring> askMenu(const Menu& menu) override;

private:
    // A dialog block the person opened with [dialog KEYS]; closed once its
    // dialog closed before the block's [end] came.
    struct TypedBlock {
        int dialogId = 0;
        bool dialogOpen = true;
    };

    // The person's actions for the dialog, until it closes (modal) or, for
    // a typed block, until the block's [end].
    void converse(Dialog& dialog, bool typedBlock);
    // A bracketed line within a dialog's conversation; false when it ends
    // the conversation.
    bool takeBracket(Dialog& dialog, const ScriptSyntax::Bracket& bracket, size_t ownBlock, bool typedBlock);
    // Takes the [end] of a block whose dialog has closed; any other line
    // means that the person will not type it.
    bool endsClosedBlock(const ScriptLine& line);
    // The person will not type their [end]s.
    void dropClosedBlocks();
    // Prints the dialog on lines of its own.
    void show(const Dialog& dialog);
    // Prints the modeless dialogs that show; false when none does.
    bool describeShownDialogs();
    // An answer to a box, a file, folder or colour dialog or a menu, asked
    // with the prompt: the typed text, after its tag when the line carries
    // the box's ([message], [file], ...) and, where namesIt is given, a key
    // it accepts ([message KEY]); Esc and Ctrl+C as their keys.
    std::optional<std::wstring> ask(const std::wstring& prompt, const std::wstring& tag,
                                    const std::function<bool(const std::wstring&)>& namesIt = nullptr);

    Reader reader_;
    Writer writer_;
    TypedAhead dropTypedAhead_;
    std::optional<ScriptLine> buffered_;
    std::wstring prompt_ = L"> ";
    bool lastBoxUnanswered_ = false;
    std::vector<TypedBlock> blocks_;
    // Dialogs whose conversations are reading (nested: a handler's dialog).
    int conversing_ = 0;
};

} // namespace cad
