#include "host/desktop/CommandLineDock.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/DesktopSettings.h"
#include "host/desktop/PromptKeywords.h"
#include "host/desktop/QtText.h"
#include "host/editor/CommandLine.h"
#include "host/editor/InputEvents.h"
#include "host/editor/WindowMessage.h"
#include "host/ui/Keys.h"
#include "host/ui/ScriptSyntax.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cad {

namespace {

// The typed line: Enter, Space and Escape go to the dock first.
class CommandInput : public QLineEdit {
public:
    explicit CommandInput(CommandLineDock& dock) : dock_(dock) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!dock_.handleKey(event))
            QLineEdit::keyPressEvent(event);
    }

private:
    CommandLineDock& dock_;
};

QString escaped(const std::wstring& text) { return qtText(text).toHtmlEscaped(); }

// The dock's height in pixels: as the window starts, and the range kept.
constexpr int kDefaultHeight = 170;
constexpr int kMinHeight = 80;
constexpr int kMaxHeight = 2000;
const wchar_t* const kHeightValue = L"CommandLineHeight";

} // namespace

CommandLineDock::CommandLineDock(Desktop& desktop, QWidget* parent)
    : QDockWidget(QStringLiteral("命令行"), parent), desktop_(desktop)
{
    setObjectName(QStringLiteral("commandLine"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(2);
    history_ = new QPlainTextEdit(body);
    history_->setReadOnly(true);
    history_->setFocusPolicy(Qt::NoFocus);
    history_->setMaximumBlockCount(5000);
    history_->setMinimumHeight(60);
    column->addWidget(history_, 1);
    auto* row = new QHBoxLayout();
    prompt_ = new QLabel(body);
    prompt_->setTextFormat(Qt::RichText);
    prompt_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(prompt_, &QLabel::linkActivated, this, [this](const QString& keyword) {
        desktop_.submit(hostText(keyword));
        input_->clear();
    });
    input_ = new CommandInput(*this);
    input_->setObjectName(QStringLiteral("commandInput"));
    row->addWidget(prompt_);
    row->addWidget(input_, 1);
    column->addLayout(row);
    setWidget(body);
}

// Ctrl+Z and Ctrl+Y undo and redo as the commands typed.
const wchar_t* CommandLineDock::shortcutCommand(const QKeyEvent* event)
{
    if (event->modifiers() != Qt::ControlModifier)
        return nullptr;
    switch (event->key()) {
    case Qt::Key_Z: return L"_U";
    case Qt::Key_Y: return L"_REDO";
    default: return nullptr;
    }
}

// While a module filters the window's messages (a jig's single-key
// options), a letter or digit pressed on an empty command line is a key the
// filters see first, as on the drawing window of a CAD host; one they do
// not take is typed.
bool CommandLineDock::offerToFilters(const QKeyEvent* event)
{
    const int key = event->key();
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    const bool plain = !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!letterOrDigit || !plain ||
        !input_->text().isEmpty() || messageFilters().empty() || !CommandLine::instance().isWaitingForInput())
        return false;
    // Qt's key codes of letters and digits are the virtual keys.
    desktop_.post([this, key, text = event->text()] {
        if (InputEvents::offerKey(key)) {
            desktop_.input().record(L"key " + Keys::name(key));
            return;
        }
        input_->insert(text);
        input_->setFocus();
    });
    return true;
}

bool CommandLineDock::handleKey(QKeyEvent* event)
{
    const std::wstring typed = hostText(input_->text());
    const bool waiting = CommandLine::instance().isWaitingForInput();
    if (const wchar_t* command = shortcutCommand(event)) {
        desktop_.submit(command);
        return true;
    }
    if (offerToFilters(event))
        return true;
    switch (event->key()) {
    case Qt::Key_F2: showSessionText(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!typed.empty())
            submitTyped(typed);
        else if (waiting)
            desktop_.submit(L"key Return");
        input_->clear();
        return true;
    case Qt::Key_Space:
        if (keepsBlanks(typed))
            return false;
        if (typed.empty()) {
            if (waiting)
                desktop_.submit(L"key Space");
            return true;
        }
        if (!CommandLine::instance().spaceEndsAnswer())
            return false;
        submitTyped(typed);
        input_->clear();
        return true;
    case Qt::Key_Escape:
        input_->clear();
        if (waiting)
            desktop_.submit(L"key Escape");
        return true;
    default: return offerFunctionKey(event);
    }
}

// A script line in brackets ("[dialog 236]", "[message] press no") is taken
// whole, and so is every line of a dialog block typed after its "[dialog
// ...]" up to its "[end]" ("set 371 = 3.0"), as the host reads them all.
bool CommandLineDock::keepsBlanks(const std::wstring& typed) const
{
    const auto first = typed.find_first_not_of(L' ');
    return typingBlock_ || (first != std::wstring::npos && typed[first] == L'[');
}

void CommandLineDock::submitTyped(const std::wstring& typed)
{
    const auto line = ScriptSyntax::line(typed, 0);
    if (const auto b = line ? ScriptSyntax::bracket(*line) : std::nullopt) {
        if (b->tag == L"dialog")
            typingBlock_ = true;
        else if (b->tag == L"end")
            typingBlock_ = false;
    }
    desktop_.submit(typed);
}

// A function key is the host's key event wherever the keyboard is in the
// window, the command line included: the filters see it first, then F1
// gives help on the running command and F8 switches ORTHOMODE.
bool CommandLineDock::offerFunctionKey(const QKeyEvent* event)
{
    const int key = event->key();
    if (key < Qt::Key_F1 || key > Qt::Key_F12)
        return false;
    if (CommandLine::instance().isWaitingForInput())
        desktop_.submit(L"key F" + std::to_wstring(key - Qt::Key_F1 + 1));
    return true;
}

void CommandLineDock::keyFromCanvas(QKeyEvent* event)
{
    if (handleKey(event))
        return;
    if (event->key() == Qt::Key_Backspace) {
        input_->backspace();
        return;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        input_->insert(event->text());
        input_->setFocus();
    }
}

void CommandLineDock::showPrompt(const std::wstring& prompt)
{
    // The same words may offer other keywords at the next prompt.
    const std::vector<std::wstring>& offered = CommandLine::instance().keywords().localNames();
    if (prompt == promptShown_ && offered == keywordsShown_)
        return;
    promptShown_ = prompt;
    keywordsShown_ = offered;
    QString html;
    for (const PromptPiece& piece : splitPrompt(prompt, CommandLine::instance().keywords()))
        html += piece.answer ? QStringLiteral("<a href=\"%1\" style=\"color:#1a5fb4;\">%2</a>")
                                   .arg(qtText(*piece.answer).toHtmlEscaped(), escaped(piece.text))
                             : escaped(piece.text);
    prompt_->setText(html);
}

void CommandLineDock::sync()
{
    const CommandLine& line = CommandLine::instance();
    const std::wstring& transcript = line.transcript();
    if (transcript.size() < shown_) {
        shown_ = 0;
        breakPending_ = false;
        history_->clear();
    }
    // Whole lines go to the history, and so does a line being written while
    // no answer is waited for: only the line an answer is waited on is the
    // prompt.
    const auto lastBreak = transcript.rfind(L'\n');
    const std::size_t complete = lastBreak == std::wstring::npos ? 0 : lastBreak + 1;
    const std::size_t historyEnd = line.isWaitingForInput() ? std::max(complete, shown_) : transcript.size();
    appendToHistory(transcript.substr(shown_, historyEnd - shown_));
    shown_ = historyEnd;
    showPrompt(transcript.substr(historyEnd));
}

void CommandLineDock::appendToHistory(std::wstring text)
{
    if (text.empty())
        return;
    // A line break is shown once more text follows it: the history ends on
    // its last line, not below it.
    if (std::exchange(breakPending_, false))
        text.insert(0, 1, L'\n');
    if (text.back() == L'\n') {
        text.pop_back();
        breakPending_ = true;
    }
    QTextCursor end(history_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(qtText(text));
    history_->verticalScrollBar()->setValue(history_->verticalScrollBar()->maximum());
}

int CommandLineDock::rememberedHeight()
{
    const auto height = DesktopSettings::number(kHeightValue);
    return height && *height >= kMinHeight && *height <= kMaxHeight ? static_cast<int>(*height) : kDefaultHeight;
}

void CommandLineDock::rememberHeight() const
{
    if (height() >= kMinHeight && height() <= kMaxHeight && height() != rememberedHeight())
        DesktopSettings::setNumber(kHeightValue, static_cast<std::uint32_t>(height()));
}

void CommandLineDock::showSessionText()
{
    if (!sessionText_) {
        sessionText_ = new QPlainTextEdit(window());
        sessionText_->setWindowFlag(Qt::Window);
        sessionText_->setObjectName(QStringLiteral("sessionText"));
        sessionText_->setWindowTitle(QStringLiteral("文本窗口"));
        sessionText_->setReadOnly(true);
        sessionText_->resize(760, 520);
    }
    sessionText_->setPlainText(qtText(CommandLine::instance().transcript()));
    sessionText_->verticalScrollBar()->setValue(sessionText_->verticalScrollBar()->maximum());
    sessionText_->show();
    sessionText_->raise();
}

QString CommandLineDock::promptText() const { return prompt_->text(); }

QString CommandLineDock::historyText() const { return history_->toPlainText(); }

} // namespace cad
