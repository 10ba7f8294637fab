/*
 * Keeps a position within a range and paints it as a thumb on a track. User scrolling only
 * notifies the dialog, which must call setPos for the thumb to move.
 */
#include "host/ui/ScrollBar.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Notification.h"

#include <algorithm>

namespace cad {

namespace {

constexpr ColorRef kTrackColour = rgb(240, 240, 240);
constexpr ColorRef kThumbColour = rgb(192, 192, 192);

} // namespace

ScrollBar::ScrollBar() : Control(ControlKind::scrollBar) {}

void ScrollBar::setRange(int minimum, int maximum)
{
    min_ = minimum;
    // A reversed range collapses to one value: setRange(5, 2) gives 5..5. That keeps the bounds in
    // order for std::clamp.
    max_ = std::max(minimum, maximum);
    pos_ = std::clamp(pos_, min_, max_);
}

int ScrollBar::setPos(int pos)
{
    const int previous = pos_;
    pos_ = std::clamp(pos, min_, max_);
    invalidate();
    return previous;
}

bool ScrollBar::userScroll(Code code, int thumb, std::wstring& reason)
{
    if (!isVisible() || !isEnabled()) {
        reason = L"the scroll bar is hidden or disabled";
        return false;
    }
    Notification n;
    n.event = UiEvent::scroll;
    n.key = code;
    n.row = thumb;
    notify(n);
    // True means that the scroll was delivered, whatever the dialog did with it; pos_ is not
    // changed here.
    return true;
}

void ScrollBar::onPaintSelf(CellCanvas& canvas)
{
    const UiRect bar = rect();
    canvas.fill(bar, kTrackColour);
    // Counts both ends, so a range of 0..0 gives 1 and not a zero divisor.
    const int steps = max_ - min_ + 1;
    const int thumbHeight = std::max(bar.height() / steps, 8);
    // Spreads the positions over the free track: height 100 and range 0..9 give a thumb of 10, and
    // position 9 puts it at 90, flush with the bottom. A single step stays at the top and avoids
    // dividing by zero.
    const int top = bar.top + (steps > 1 ? (bar.height() - thumbHeight) * (pos_ - min_) / (steps - 1) : 0);
    canvas.fill({bar.left + 2, top, bar.right - 2, top + thumbHeight}, kThumbColour);
}

std::wstring ScrollBar::describe() const
{
    return std::to_wstring(pos_) + L" (" + std::to_wstring(min_) + L".." + std::to_wstring(max_) + L")";
}

} // namespace cad
