/*
 * Holds the columns and the items as two separate lists, tied together by column index alone. A
 * row stores texts only as far as they were set, so it may be shorter than the column list, and
 * reading a cell beyond its end gives an empty text. The set functions change state silently,
 * while the user functions also check that the list is enabled or has check boxes where that
 * matters, and then notify through notifyItem.
 */
#include "host/ui/ListView.h"

#include "host/ui/UiText.h"

#include <algorithm>

namespace cad {

ListView::ListView() : Control(ControlKind::listView) {}

int ListView::insertColumn(int index, const std::wstring& heading, int width)
{
    // An index out of range, such as -1, means append; the index really used is returned.
    if (index < 0 || index > columnCount())
        index = columnCount();
    columns_.insert(columns_.begin() + index, {heading, width});
    // Rows that reach the new column get an empty cell there, so their later texts stay under
    // their own headings. With a column inserted at 1, a row of a, b, c becomes a, empty, b, c,
    // while a row holding only a is left as it is.
    for (auto& item : items_)
        if (int(item.texts.size()) > index && index > 0)
            item.texts.insert(item.texts.begin() + index, std::wstring());
    return index;
}

bool ListView::deleteColumn(int index)
{
    if (index < 0 || index >= columnCount())
        return false;
    columns_.erase(columns_.begin() + index);
    for (auto& item : items_)
        if (int(item.texts.size()) > index)
            item.texts.erase(item.texts.begin() + index);
    return true;
}

std::wstring ListView::columnHeading(int index) const
{
    return index >= 0 && index < columnCount() ? columns_[index].heading : std::wstring();
}

int ListView::columnWidth(int index) const { return index >= 0 && index < columnCount() ? columns_[index].width : 0; }

bool ListView::setColumnWidth(int index, int width)
{
    if (index < 0 || index >= columnCount())
        return false;
    columns_[index].width = width;
    return true;
}

int ListView::insertItem(int index, const std::wstring& text, int image)
{
    if (index < 0 || index > itemCount())
        index = itemCount();
    Item item;
    item.texts.push_back(text);
    item.image = image;
    items_.insert(items_.begin() + index, std::move(item));
    return index;
}

bool ListView::deleteItem(int index)
{
    if (!valid(index))
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

void ListView::deleteAllItems() { items_.clear(); }

std::wstring ListView::itemText(int index, int subItem) const
{
    if (!valid(index) || subItem < 0 || subItem >= int(items_[index].texts.size()))
        return {};
    return items_[index].texts[subItem];
}

bool ListView::setItemText(int index, int subItem, const std::wstring& text)
{
    // Sub-item 0 is accepted even before a column exists, since it is the item's own text; the
    // others need their column.
    if (!valid(index) || subItem < 0 || (subItem >= columnCount() && subItem > 0))
        return false;
    auto& texts = items_[index].texts;
    // Cells that were skipped are filled with empty texts: setting sub-item 3 on a row of one text
    // grows it to four, with 1 and 2 empty.
    if (int(texts.size()) <= subItem)
        texts.resize(subItem + 1);
    texts[subItem] = text;
    return true;
}

std::uintptr_t ListView::itemData(int index) const { return valid(index) ? items_[index].data : 0; }

bool ListView::setItemData(int index, std::uintptr_t data)
{
    if (!valid(index))
        return false;
    items_[index].data = data;
    return true;
}

int ListView::itemImage(int index) const { return valid(index) ? items_[index].image : -1; }

bool ListView::check(int index) const { return valid(index) && items_[index].checked; }

bool ListView::setCheck(int index, bool checked)
{
    if (!valid(index))
        return false;
    items_[index].checked = checked;
    return true;
}

bool ListView::isSelected(int index) const { return valid(index) && items_[index].selected; }

bool ListView::setSelected(int index, bool selected)
{
    if (!valid(index))
        return false;
    // Only selecting clears the others; deselecting an item in a single-selection list leaves the
    // rest alone.
    if (selected && hasStyle(L"singlesel"))
        for (auto& item : items_)
            item.selected = false;
    items_[index].selected = selected;
    return true;
}

int ListView::selectedCount() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

// Passing each answer back in walks the selection: with items 2 and 5 selected, -1 gives 2, 2
// gives 5 and 5 gives -1. Values below -1 also start at item 0.
int ListView::nextSelected(int after) const
{
    for (int i = std::max(after + 1, 0); i < itemCount(); ++i)
        if (items_[i].selected)
            return i;
    return -1;
}

int ListView::findItem(std::wstring_view text) const
{
    for (int i = 0; i < itemCount(); ++i)
        if (UiText::equalsNoCase(items_[i].texts.front(), text))
            return i;
    return -1;
}

void ListView::notifyItem(UiEvent event, int index)
{
    Notification n;
    n.event = event;
    n.row = index;
    n.column = 0;
    notify(n);
}

bool ListView::userSelect(int index, std::wstring& reason)
{
    if (!isEnabled() || !valid(index)) {
        reason = isEnabled() ? L"no such item" : L"the list is disabled";
        return false;
    }
    // A plain click selects one item alone, whatever the list's style, so earlier selections are
    // dropped first. The state is complete before either notification goes out, and itemChanged
    // comes before click.
    for (auto& item : items_)
        item.selected = false;
    items_[index].selected = true;
    notifyItem(UiEvent::itemChanged, index);
    notifyItem(UiEvent::click, index);
    return true;
}

bool ListView::userCheck(int index, bool checked, std::wstring& reason)
{
    if (!isEnabled() || !valid(index) || !hasCheckBoxes()) {
        reason = !hasCheckBoxes() ? L"the list has no check boxes" : L"no such item";
        return false;
    }
    items_[index].checked = checked;
    notifyItem(UiEvent::itemChanged, index);
    return true;
}

void ListView::userItemClick(int index, UiEvent event) { notifyItem(event, index); }

// The headings come first, then one line for each item. A checked and selected item 0 with the
// texts Door and 12 reads "0: [x] *Door | 12"; the box is left out when the list has no check
// boxes.
std::wstring ListView::describe() const
{
    std::wstring out;
    for (int c = 0; c < columnCount(); ++c)
        out += (c ? L" | " : L"") + columns_[c].heading;
    for (int i = 0; i < itemCount(); ++i) {
        out += L"\n    " + std::to_wstring(i) + L": " + (hasCheckBoxes() ? (items_[i].checked ? L"[x] " : L"[ ] ") : L"");
        out += items_[i].selected ? L"*" : L"";
        for (size_t c = 0; c < items_[i].texts.size(); ++c)
            out += (c ? L" | " : L"") + items_[i].texts[c];
    }
    return out;
}

} // namespace cad
