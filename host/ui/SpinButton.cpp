/*
 * Steps a position within a range and can mirror it into a buddy control. A user's click goes
 * through userDelta, which asks the dialog first and then calls setPos, where clamping and the
 * buddy's text are handled.
 */
#include "host/ui/SpinButton.h"

#include "host/ui/Dialog.h"

#include <algorithm>

namespace cad {

SpinButton::SpinButton() : Control(ControlKind::spin) {}

void SpinButton::setRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    // lower may be above upper, and std::clamp needs ordered bounds, hence min and max. The
    // buddy's text is not rewritten here.
    pos_ = std::clamp(pos_, std::min(lower, upper), std::max(lower, upper));
}

int SpinButton::setPos(int pos)
{
    const int previous = pos_;
    pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
    if (Control* b = buddy(); b && hasStyle(L"setbuddyint"))
        b->setText(std::to_wstring(pos_));
    return previous;
}

Control* SpinButton::buddy() const
{
    // A buddy given by setBuddy wins over "autobuddy"; without either the result is null.
    if (buddy_ || !hasStyle(L"autobuddy") || !dialog())
        return buddy_;
    return dialog()->controlBefore(this);
}

bool SpinButton::userDelta(int delta, std::wstring& reason)
{
    if (!isEnabled()) {
        reason = L"the spin control is disabled";
        return false;
    }
    Notification n;
    n.event = UiEvent::deltaPos;
    n.delta = delta;
    n.row = pos_;
    // Any nonzero reply vetoes the step. The dialog sees the position before the change.
    if (notify(n) != 0) {
        reason = L"the dialog refused the change";
        return false;
    }
    // The step is clamped: 99 plus 5 in 0..100 ends at 100 and still returns true.
    setPos(pos_ + delta);
    return true;
}

std::wstring SpinButton::describe() const
{
    return std::to_wstring(pos_) + L" (" + std::to_wstring(lower_) + L".." + std::to_wstring(upper_) + L")";
}

} // namespace cad
