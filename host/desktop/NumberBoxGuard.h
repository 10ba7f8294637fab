#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QLineEdit;
class QWidget;

namespace cad {

class Control;
class Desktop;
class Dialog;

// A box the dialog exchanges as a number takes the person's keystrokes as
// they come ("-" and "1e" on the way to a number), and judges the text when
// the person leaves the box for another place of the window (Tab, a click
// on another control, into the drawing or a side panel), by the rule the
// dialog's exchange applies when it closes: a text that holds no number of
// the box's kind is refused there and then with the exchange's message,
// the box goes back to what it held when the person entered it, before
// anything done after leaving, and the keyboard goes back to the box.
// Focus taken by a box or menu popping up over the dialog, or by another
// program, is no leaving; nor is a click on the dialog's OK (its exchange
// judges) or Cancel (which keeps no value).
class NumberBoxGuard : public QObject {
public:
    // Watches the focus of `focused` (the line edit, or the combo box whose
    // edit it is) and reads and sets the text of `edit`.
    NumberBoxGuard(Desktop& desktop, Control& control, QWidget& focused, QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The person moved the keyboard within this program.
    bool movedWithinTheWindow(const QEvent* event) const;
    void left();

    Desktop& desktop_;
    Dialog* dialog_; // the dialog whose window shows the box (a page's parent)
    int id_;
    QLineEdit& edit_;
    bool inside_ = false; // the person is in the box
    QString entered_;     // the text the box held when the person entered it
};

} // namespace cad
