/*
 * Turns clicks on buttons, check boxes and radio buttons into a check state and a notification.
 * The state changes before the dialog hears of the click, so its handler reads the new value.
 */
#include "host/ui/Button.h"

#include "host/ui/Dialog.h"

namespace cad {

Button::Button(ControlKind kind) : Control(kind) {}

void Button::onLButtonDown(UiPoint point)
{
    // A two-state box goes from 1 to 0 and from anything else to 1; a three-state box runs 0, 1,
    // 2, 0.
    if (kind() == ControlKind::checkBox)
        check_ = hasStyle(L"3state") ? (check_ + 1) % 3 : (check_ == 1 ? 0 : 1);
    else if (kind() == ControlKind::radio && dialog())
        dialog()->checkRadio(id());
    else if (kind() == ControlKind::radio)
        check_ = 1;
    notify(UiEvent::clicked, point);
}

void Button::onLButtonDblClk(UiPoint point)
{
    notify(UiEvent::doubleClicked, point);
}

std::wstring Button::describe() const
{
    switch (kind()) {
    case ControlKind::checkBox:
    case ControlKind::radio:
        return (check_ == 1 ? L"[x] " : check_ == 2 ? L"[-] " : L"[ ] ") + text();
    default:
        return L"<" + text() + (isDefault() ? L"> (default)" : L">");
    }
}

} // namespace cad
