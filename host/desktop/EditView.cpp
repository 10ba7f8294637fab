/*
 * Shows a text control as a single-line or multi-line Qt box and carries text both ways. Typing
 * goes to the model at once as a set command, and refreshState brings the model's text and
 * read-only state back. The two paths must not feed each other, so a refresh writes with signals
 * blocked.
 */
#include "host/desktop/EditView.h"

#include "host/desktop/NumberBoxGuard.h"
#include "host/desktop/QtText.h"
#include "host/ui/EditBox.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace cad {

namespace {

// What the model keeps of a typed text: a block line loses the blanks at
// its ends.
QString kept(const QString& text) { return text.trimmed(); }

} // namespace

EditView::EditView(Control& control, QWidget* parent, Act act, Desktop& desktop)
    : ControlView(control, std::move(act))
{
    // Exactly one of line_ and text_ is created; widget and refreshState tell the two kinds apart
    // by whether line_ is null.
    if (control.hasStyle(L"multiline")) {
        text_ = new QPlainTextEdit(parent);
        QObject::connect(text_, &QPlainTextEdit::textChanged, text_, [this] {
            this->act(L"set", L"= " + hostText(text_->toPlainText()));
        });
        return;
    }
    line_ = new QLineEdit(parent);
    if (control.hasStyle(L"password"))
        line_->setEchoMode(QLineEdit::Password);
    if (control.hasStyle(L"number"))
        line_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line_));
    QObject::connect(line_, &QLineEdit::textEdited, line_,
                     [this](const QString& text) { this->act(L"set", L"= " + hostText(text)); });
    new NumberBoxGuard(desktop, control, *line_, *line_);
}

QWidget* EditView::widget() const { return line_ ? static_cast<QWidget*>(line_) : text_; }

void EditView::refreshState()
{
    const auto& edit = static_cast<const EditBox&>(control());
    const QString text = qtText(edit.text());
    if (line_) {
        line_->setReadOnly(edit.isReadOnly());
        if (edit.limitText() > 0)
            line_->setMaxLength(edit.limitText());
        // What the person is typing stays as typed while the model holds it.
        if (line_->text() != text && !(line_->hasFocus() && kept(line_->text()) == text)) {
            const QSignalBlocker quiet(line_);
            line_->setText(text);
        }
        return;
    }
    text_->setReadOnly(edit.isReadOnly());
    // With "ab " typed and "ab" in the model, a focused box keeps its last blank; rewriting it
    // would make a blank between two words impossible to type.
    if (text_->toPlainText() != text && !(text_->hasFocus() && kept(text_->toPlainText()) == text)) {
        // textChanged fires for setPlainText too, so without the blocker this refresh would go
        // back to the model as if typed.
        const QSignalBlocker quiet(text_);
        text_->setPlainText(text);
    }
}

} // namespace cad
