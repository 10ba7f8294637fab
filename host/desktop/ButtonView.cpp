/*
 * Builds one Qt button for a model control, chosen by the control's kind, and keeps it showing the
 * model's state. A user's click leaves through act, as "click" for check boxes and radio buttons
 * and as "press" for the rest. Qt may have changed the check mark by then, and refreshState puts
 * back what the model holds. Each branch of the constructor has to set button_, since widget and
 * refreshState use it without a test.
 */
#include "host/desktop/ButtonView.h"

#include "host/desktop/QtText.h"
#include "host/ui/Button.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace cad {

ButtonView::ButtonView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    switch (control.kind()) {
    case ControlKind::checkBox: {
        auto* box = new QCheckBox(parent);
        box->setTristate(control.hasStyle(L"3state"));
        button_ = box;
        QObject::connect(button_, &QAbstractButton::clicked, button_, [this] { this->act(L"click"); });
        break;
    }
    case ControlKind::radio: {
        auto* radio = new QRadioButton(parent);
        // The model keeps the group: each button shows what it says.
        radio->setAutoExclusive(false);
        button_ = radio;
        QObject::connect(button_, &QAbstractButton::clicked, button_, [this] { this->act(L"click"); });
        break;
    }
    default: {
        auto* push = new QPushButton(parent);
        // Return is the dialog's key (its default button), never Qt's own.
        push->setAutoDefault(false);
        push->setDefault(control.hasStyle(L"default"));
        button_ = push;
        QObject::connect(button_, &QAbstractButton::clicked, button_, [this] { this->act(L"press"); });
        break;
    }
    }
}

QWidget* ButtonView::widget() const { return button_; }

void ButtonView::refreshState()
{
    const auto& b = static_cast<const Button&>(control());
    const QString text = qtText(b.text()); // "确定(&O)": Qt marks the mnemonic as Windows does
    if (button_->text() != text)
        button_->setText(text);
    // Holds back the button's toggle signals until the function returns, while the model's state
    // is copied in.
    const QSignalBlocker quiet(button_);
    // A check value of 2 shows as partly checked, 1 as checked, others as unchecked; a push button
    // matches neither branch.
    if (auto* box = qobject_cast<QCheckBox*>(button_))
        box->setCheckState(b.check() == 2 ? Qt::PartiallyChecked : b.check() == 1 ? Qt::Checked : Qt::Unchecked);
    else if (control().kind() == ControlKind::radio)
        button_->setChecked(b.check() == 1);
}

} // namespace cad
