/*
 * Keeps the tabs in order with the index of the current one, -1 meaning none, and shows or hides
 * their pages as it changes. A user's pick passes through userSelect, which asks for consent and
 * then relies on setCurSel for the switch; code calling setCurSel directly skips both the consent
 * and the notifications.
 */
#include "host/ui/TabControl.h"

#include "host/ui/Dialog.h"
#include "host/ui/UiText.h"

namespace cad {

TabControl::TabControl() : Control(ControlKind::tab) {}

int TabControl::insertItem(int index, const std::wstring& text, Dialog* page)
{
    if (index < 0 || index > itemCount())
        index = itemCount();
    tabs_.insert(tabs_.begin() + index, {text, page});
    // Keeps the same tab current: with tab 1 current, inserting at 0 or 1 makes it 2, while
    // inserting at 2 changes nothing.
    if (curSel_ >= index)
        ++curSel_;
    if (page)
        page->show(false);
    return index;
}

bool TabControl::deleteItem(int index)
{
    if (index < 0 || index >= itemCount())
        return false;
    tabs_.erase(tabs_.begin() + index);
    // No neighbour takes over when the current tab goes; the caller has to select one.
    if (curSel_ == index)
        curSel_ = -1;
    else if (curSel_ > index)
        --curSel_;
    return true;
}

std::wstring TabControl::itemText(int index) const
{
    return index >= 0 && index < itemCount() ? tabs_[index].text : std::wstring();
}

Dialog* TabControl::page(int index) const { return index >= 0 && index < itemCount() ? tabs_[index].page : nullptr; }

int TabControl::findItem(std::wstring_view text) const
{
    for (int i = 0; i < itemCount(); ++i)
        if (UiText::equalsNoCase(tabs_[i].text, text))
            return i;
    return -1;
}

int TabControl::setCurSel(int index)
{
    if (index < 0 || index >= itemCount())
        return -1;
    const int previous = curSel_;
    if (Dialog* old = page(previous); old && previous != index) {
        old->show(false);
        old->onTabActivation(false);
    }
    curSel_ = index;
    if (Dialog* now = page(index)) {
        now->show(true);
        // Selecting the current tab again shows its page but does not activate it a second time.
        if (previous != index)
            now->onTabActivation(true);
    }
    return previous;
}

bool TabControl::userSelect(int index, std::wstring& reason)
{
    if (index < 0 || index >= itemCount()) {
        reason = L"no such tab";
        return false;
    }
    if (index == curSel_)
        return true;
    // A negative reply refuses at once, before the page is asked; nothing has changed yet at this
    // point.
    if (notify(UiEvent::selChanging) < 0 || (page(curSel_) && !page(curSel_)->onTabChanging())) {
        reason = L"the dialog kept the current page";
        return false;
    }
    setCurSel(index);
    notify(UiEvent::selChange);
    return true;
}

std::wstring TabControl::describe() const
{
    std::wstring out;
    for (int i = 0; i < itemCount(); ++i)
        out += (i ? L" | " : L"") + std::wstring(i == curSel_ ? L"*" : L"") + tabs_[i].text;
    return out;
}

} // namespace cad
