/*
 * Keeps the entries in items_ and their selection flags in selected_, two lists that run in step:
 * an add, insert, delete or reset changes both, so an index that is valid in one is valid in the
 * other. The selection queries read the flags alone. Sideways scrolling is kept apart from the
 * entries: a change of extent or size clamps the position again.
 */
#include "host/ui/ListBox.h"

#include "host/ui/DialogTemplate.h"

#include <algorithm>

namespace cad {

ListBox::ListBox() : Control(ControlKind::listBox) {}

void ListBox::applyTemplate(const ControlTemplate& t, const UiRect& pixels)
{
    Control::applyTemplate(t, pixels);
    // The sorted setting must come before the entries are added, as it decides where add() places
    // each one.
    items_.setSorted(t.hasStyle(L"sorted"));
    if (!t.items.empty()) {
        resetContent();
        for (const auto& item : t.items)
            addString(item);
    }
}

void ListBox::setHorizontalExtent(int pixels)
{
    extent_ = std::max(pixels, 0);
    setHorizontalScrollPos(scrollPos_);
}

// With an extent of 300 in a box 200 wide the limit is 100; an extent of 0 gives 0, not a negative
// limit.
int ListBox::horizontalScrollLimit() const { return std::max(extent_ - rect().width(), 0); }

void ListBox::setHorizontalScrollPos(int pixels) { scrollPos_ = std::clamp(pixels, 0, horizontalScrollLimit()); }

void ListBox::onSize(int, int) { setHorizontalScrollPos(scrollPos_); }

int ListBox::addString(const std::wstring& text)
{
    const int index = items_.add(text);
    // A sorted list may place the entry in the middle, so its flag goes in at the index add()
    // reports, keeping later flags with their entries.
    selected_.insert(selected_.begin() + index, false);
    return index;
}

int ListBox::insertString(int index, const std::wstring& text)
{
    const int at = items_.insert(index, text);
    if (at != ItemList::kNone)
        selected_.insert(selected_.begin() + at, false);
    return at;
}

int ListBox::deleteString(int index)
{
    if (!items_.remove(index))
        return -1;
    selected_.erase(selected_.begin() + index);
    return items_.count();
}

void ListBox::resetContent()
{
    items_.clear();
    selected_.clear();
}

int ListBox::curSel() const
{
    const auto it = std::find(selected_.begin(), selected_.end(), true);
    return it == selected_.end() ? -1 : static_cast<int>(it - selected_.begin());
}

int ListBox::setCurSel(int index)
{
    // The flags are cleared before the index is checked, so -1 deselects everything and answers
    // -1.
    std::fill(selected_.begin(), selected_.end(), false);
    if (!items_.isValid(index))
        return -1;
    selected_[index] = true;
    return index;
}

bool ListBox::isSelected(int index) const { return items_.isValid(index) && selected_[index]; }

bool ListBox::setSel(int index, bool selected)
{
    if (index == -1) {
        std::fill(selected_.begin(), selected_.end(), selected);
        return true;
    }
    if (!items_.isValid(index))
        return false;
    if (!isMultiple() && selected)
        std::fill(selected_.begin(), selected_.end(), false);
    selected_[index] = selected;
    return true;
}

int ListBox::selCount() const { return static_cast<int>(std::count(selected_.begin(), selected_.end(), true)); }

std::vector<int> ListBox::selItems() const
{
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (selected_[i])
            out.push_back(i);
    return out;
}

bool ListBox::userSelect(int index, std::wstring& reason)
{
    if (!isEnabled() || !items_.isValid(index)) {
        reason = isEnabled() ? L"no such entry" : L"the list box is disabled";
        return false;
    }
    if (isMultiple())
        selected_[index] = !selected_[index];
    else
        setCurSel(index);
    // Sent after the flags change, so a handler that asks for the selection gets the new one.
    notify(UiEvent::selChange);
    return true;
}

void ListBox::onLButtonDblClk(UiPoint point)
{
    Notification n;
    n.event = UiEvent::doubleClicked;
    n.point = point;
    // The row is the first selected entry, or -1; it is not worked out from the point.
    n.row = curSel();
    notify(n);
}

std::wstring ListBox::describe() const
{
    std::wstring out = L"{";
    for (int i = 0; i < count(); ++i)
        out += (i ? L" | " : L"") + std::wstring(selected_[i] ? L"*" : L"") + items_.text(i);
    return out + L"}";
}

} // namespace cad
