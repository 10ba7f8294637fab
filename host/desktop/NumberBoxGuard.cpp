#include "host/desktop/NumberBoxGuard.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/QtText.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/NumberText.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <algorithm>

namespace cad {

namespace {

// What the person left in the box, judged once the window's own work runs
// (never inside the focus change): the dialog or the box may be gone by then.
struct Leaving {
    Desktop* desktop;
    Dialog* dialog;
    int id;
    QPointer<QLineEdit> edit;
    QString entered;

    // The box's control while its dialog is still open.
    Control* control() const
    {
        const auto open = Dialog::openDialogs();
        if (!edit || std::find(open.begin(), open.end(), dialog) == open.end() || dialog->isEnded())
            return nullptr;
        return DialogActions::findControl(*dialog, id);
    }

    void judge() const
    {
        const Control* c = control();
        if (!c || !edit->isVisible() || edit->text() == entered || c->numberKind() == NumberText::Kind::none)
            return;
        double number = 0;
        if (c->readNumber(hostText(edit->text()), number))
            return;
        // The message the dialog's exchange gives for the box, in a box like
        // the exchange's.
        QMessageBox box(QMessageBox::Warning, qtText(dialog->caption().empty() ? L"cadhost" : dialog->caption()),
                        qtText(NumberText::request(c->numberKind())), QMessageBox::NoButton, edit->window());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole));
        box.exec();
        if (desktop->isClosed() || !control())
            return;
        {
            const QSignalBlocker quiet(edit.data());
            edit->setText(entered);
        }
        // Before anything the person did after leaving (the button clicked).
        desktop->carryOut(dialog, L"set " + std::to_wstring(id) + L" = " + hostText(entered));
        // The box's window was active before the refusal took the keyboard.
        edit->window()->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
};

} // namespace

NumberBoxGuard::NumberBoxGuard(Desktop& desktop, Control& control, QWidget& focused, QLineEdit& edit)
    : QObject(&focused), desktop_(desktop), dialog_(control.dialog()), id_(control.id()), edit_(edit)
{
    while (dialog_ && dialog_->isChild() && dialog_->parent())
        dialog_ = dialog_->parent();
    focused.installEventFilter(this);
}

bool NumberBoxGuard::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !inside_) {
        inside_ = true;
        entered_ = edit_.text();
    } else if (event->type() == QEvent::FocusOut && inside_ && movedWithinTheWindow(event)) {
        inside_ = false;
        left();
    }
    return false;
}

bool NumberBoxGuard::movedWithinTheWindow(const QEvent* event) const
{
    if (static_cast<const QFocusEvent*>(event)->reason() == Qt::PopupFocusReason || !QApplication::activeWindow())
        return false;
    // A box or dialog shown over the dialog (the exchange's own refusal
    // when OK is pressed) takes the keyboard for a while only.
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* own = static_cast<const QWidget*>(parent())->window();
    if (modal && modal != own)
        return false;
    // A click on the dialog's OK lets its exchange judge the values, as it
    // does for Enter; a click on Cancel keeps none of them.
    const QWidget* now = QApplication::focusWidget();
    const bool closing = now && now->window() == own &&
                         (now->objectName() == QStringLiteral("control%1").arg(Dialog::kOk) ||
                          now->objectName() == QStringLiteral("control%1").arg(Dialog::kCancel));
    return !(closing && static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason);
}

void NumberBoxGuard::left()
{
    if (!dialog_)
        return;
    desktop_.post([leaving = Leaving{&desktop_, dialog_, id_, QPointer<QLineEdit>(&edit_), entered_}] {
        leaving.judge();
    });
}

} // namespace cad
