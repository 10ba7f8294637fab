#pragma once

#include <QtWidgets/QDockWidget>

#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace cad {

class Desktop;

// The command line as a dock: the history of what was printed and
// answered, the current prompt with the keywords it takes clickable, and
// the line the person types. A line is typed as on the terminal (command
// names, aliases, points, the script's line forms) and ends with Enter, or
// with Space where the prompt takes no blanks, unless it is a script line
// in brackets or a line of a dialog block typed after one; Enter or Space
// on an empty line, and Escape, are keys the host's message filters see
// first, and so is a letter or digit on an empty line while a module
// filters keys.
// Ctrl+Z and Ctrl+Y are the commands U and REDO; function keys are the
// host's key events, as in the drawing. The dock's height is the
// person's (dragged at its edge) and kept in the settings registry for the
// next session; F2 shows the whole session's text in a window of its own.
class CommandLineDock : public QDockWidget {
public:
    explicit CommandLineDock(Desktop& desktop, QWidget* parent = nullptr);

    // Shows what the host printed since.
    void sync();
    // A key pressed in the drawing window: typing goes here.
    void keyFromCanvas(QKeyEvent* event);
    // Handles the keys that end or cancel input; false for others.
    bool handleKey(QKeyEvent* event);
    QLineEdit& input() { return *input_; }
    // The prompt being shown and the history (tests, screenshots).
    QString promptText() const;
    QString historyText() const;
    // The height the person left the dock at (the settings registry), or
    // the default; rememberHeight() keeps the current one.
    static int rememberedHeight();
    void rememberHeight() const;
    // The session's text window (F2), null until first opened.
    void showSessionText();
    QPlainTextEdit* sessionText() const { return sessionText_; }

private:
    static const wchar_t* shortcutCommand(const QKeyEvent* event);
    bool offerToFilters(const QKeyEvent* event);
    bool offerFunctionKey(const QKeyEvent* event);
    bool keepsBlanks(const std::wstring& typed) const;
    // A typed line for the host; a dialog block's first line and its [end]
    // start and end the lines taken whole.
    void submitTyped(const std::wstring& typed);
    void showPrompt(const std::wstring& prompt);
    void appendToHistory(std::wstring text);

    Desktop& desktop_;
    QPlainTextEdit* history_;
    QLabel* prompt_;
    QLineEdit* input_;
    QPlainTextEdit* sessionText_ = nullptr;
    std::size_t shown_ = 0; // transcript characters in the history
    bool breakPending_ = false; // the history's text ends with a line break
    std::wstring promptShown_;
    std::vector<std::wstring> keywordsShown_;
    bool typingBlock_ = false; // between a typed "[dialog ...]" and its "[end]"
};

} // namespace cad
