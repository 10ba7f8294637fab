/*
 * Keeps an ordered list of borrowed pane pointers and picks the bar that current() yields: the one
 * last given to setCurrent, or the application bar while that pointer is null. Only a raw pointer
 * is kept, so a bar must be replaced there before it is destroyed.
 */
#include "host/ui/StatusBar.h"

#include "host/ui/StatusPane.h"

#include <algorithm>

namespace cad {

namespace {

StatusBar*& currentBar()
{
    static StatusBar* bar = nullptr;
    return bar;
}

} // namespace

StatusBar& StatusBar::application()
{
    static StatusBar bar;
    return bar;
}

StatusBar& StatusBar::current() { return currentBar() ? *currentBar() : application(); }

void StatusBar::setCurrent(StatusBar* bar) { currentBar() = bar; }

int StatusBar::add(StatusPane* pane)
{
    if (!pane)
        return -1;
    panes_.push_back(pane);
    return count() - 1;
}

// Erases every entry of this pane, since add accepts duplicates.
bool StatusBar::remove(StatusPane* pane) { return std::erase(panes_, pane) > 0; }

bool StatusBar::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    panes_.erase(panes_.begin() + index);
    return true;
}

StatusPane* StatusBar::pane(int index) const { return index >= 0 && index < count() ? panes_[index] : nullptr; }

int StatusBar::indexOf(const StatusPane* pane) const
{
    const auto it = std::find(panes_.begin(), panes_.end(), pane);
    return it == panes_.end() ? -1 : static_cast<int>(it - panes_.begin());
}

// Code units below 0x80 count 6, others 12, plus 8 once: two ASCII letters and one Chinese
// character give 6 + 6 + 12 + 8 = 32.
int StatusBar::textWidth(const std::wstring& text)
{
    int width = 0;
    for (wchar_t c : text)
        width += c < 0x80 ? 6 : 12;
    return width + 8;
}

} // namespace cad
