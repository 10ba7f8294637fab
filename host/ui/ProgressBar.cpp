/*
 * Keeps a position clamped inside its range and reports it as a whole percentage.
 */
#include "host/ui/ProgressBar.h"

#include <algorithm>

namespace cad {

ProgressBar::ProgressBar() : Control(ControlKind::progress) {}

void ProgressBar::setRange(int lower, int upper)
{
    lower_ = lower;
    // An upper below lower collapses the range to lower, which clamp needs to be ordered.
    upper_ = std::max(upper, lower);
    pos_ = std::clamp(pos_, lower_, upper_);
}

int ProgressBar::setPos(int pos)
{
    const int previous = pos_;
    pos_ = std::clamp(pos, lower_, upper_);
    return previous;
}

int ProgressBar::percent() const
{
    // An empty range gives 0 instead of a division by zero.
    return upper_ == lower_ ? 0 : static_cast<int>((long long)(pos_ - lower_) * 100 / (upper_ - lower_));
}

std::wstring ProgressBar::describe() const { return std::to_wstring(percent()) + L"%"; }

} // namespace cad
