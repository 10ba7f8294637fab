/*
 * Holds a combo box's entries, selected index and edit text, and shifts the index as entries are
 * added or removed. User input is checked first, then changes the state, and is notified last. An
 * attached drop-down list gets a copy of the entries when showDropDown opens it, so later changes
 * reach it only at the next opening.
 */
#include "host/ui/ComboBox.h"

#include "host/ui/DialogTemplate.h"
#include "host/ui/ListBox.h"

#include <algorithm>

namespace cad {

ComboBox::ComboBox() : Control(ControlKind::comboBox) {}

void ComboBox::applyTemplate(const ControlTemplate& t, const UiRect& pixels)
{
    Control::applyTemplate(t, pixels);
    // Set before the template's entries are added, so that the sort order applies to them.
    items_.setSorted(t.hasStyle(L"sorted"));
    // The base call runs the virtual setText, which may have put the template's text here; the
    // edit part starts empty.
    editText_.clear();
    if (!t.items.empty()) {
        resetContent();
        for (const auto& item : t.items)
            addString(item);
    }
}

int ComboBox::addString(const std::wstring& text)
{
    const int index = items_.add(text);
    // An entry added at or before the selected one moves it down: with 2 selected, a new entry at
    // 1 makes the selection 3.
    if (curSel_ >= index)
        ++curSel_;
    return index;
}

int ComboBox::insertString(int index, const std::wstring& text)
{
    const int at = items_.insert(index, text);
    if (at != ItemList::kNone && curSel_ >= at)
        ++curSel_;
    return at;
}

int ComboBox::deleteString(int index)
{
    if (!items_.remove(index))
        return -1;
    // Deleting an earlier entry moves the selection up: with 3 selected, removing 1 leaves 2. The
    // edit text stays as it was.
    if (curSel_ == index)
        curSel_ = -1;
    else if (curSel_ > index)
        --curSel_;
    return items_.count();
}

void ComboBox::resetContent()
{
    items_.clear();
    curSel_ = -1;
    editText_.clear();
}

int ComboBox::setCurSel(int index)
{
    curSel_ = items_.isValid(index) ? index : -1;
    editText_ = items_.text(curSel_);
    return curSel_;
}

int ComboBox::selectString(int after, std::wstring_view prefix)
{
    const int index = items_.findPrefix(after, prefix);
    if (index != ItemList::kNone)
        setCurSel(index);
    return index;
}

std::wstring ComboBox::text() const { return isDropList() ? items_.text(curSel_) : editText_; }

void ComboBox::setText(const std::wstring& text)
{
    if (isDropList())
        return;
    editText_ = text;
    // Free text is not matched against the entries, so none stays selected even if one reads the
    // same.
    curSel_ = -1;
}

bool ComboBox::userSelect(int index, std::wstring& reason)
{
    if (!isEnabled()) {
        reason = L"the combo box is disabled";
        return false;
    }
    if (!items_.isValid(index)) {
        reason = L"no such entry";
        return false;
    }
    setCurSel(index);
    notify(UiEvent::selChange);
    return true;
}

bool ComboBox::userType(const std::wstring& text, std::wstring& reason)
{
    if (!isEnabled() || isDropList()) {
        reason = isDropList() ? L"a drop-list combo box takes entries of its list only" : L"the combo box is disabled";
        return false;
    }
    editText_ = text;
    curSel_ = -1;
    notify(UiEvent::editChange);
    return true;
}

std::wstring ComboBox::describe() const
{
    std::wstring out = text() + L"  {";
    for (int i = 0; i < items_.count(); ++i)
        out += (i ? L" | " : L"") + items_.text(i);
    return out + L"}";
}

void ComboBox::setDropDownList(ListBox* list)
{
    // The old list is hidden while it can still be reached. The combo keeps a plain pointer and
    // does not own the list, so pass null here before the list is destroyed.
    if (dropDownList_)
        dropDownList_->show(false);
    dropDownList_ = list;
    if (list)
        list->show(droppedDown_);
}

void ComboBox::showDropDown(bool show)
{
    droppedDown_ = show;
    if (!dropDownList_)
        return;
    ListBox& list = *dropDownList_;
    if (show) {
        list.attachTo(dialog());
        list.resetContent();
        for (int i = 0; i < count(); ++i)
            list.addString(itemText(i));
        list.setCurSel(curSel_);
        const UiRect r = rect();
        // Three entries under a combo at left 10, top 100, right 110 give 10, 121, 110, 169. An
        // empty list still gets one row.
        list.setRect({r.left, r.top + kEditHeight, r.right, r.top + kEditHeight + std::max(count(), 1) * kListRowHeight});
    }
    list.show(show);
}

} // namespace cad
