/*
 * Keeps the texts and item data of a list and finds entries by text. add() honours the sorted
 * flag, while insert() places an entry exactly where told. Both searches share findFrom() and
 * differ only in the match they pass. Bad indexes yield an empty text, 0, false or kNone.
 */
#include "host/ui/ItemList.h"

#include "host/ui/UiText.h"

#include <algorithm>

namespace cad {

int ItemList::add(const std::wstring& text)
{
    if (!sorted_) {
        entries_.push_back({text, 0});
        return count() - 1;
    }
    // The binary search relies on entries already being in this order; setSorted() does not
    // reorder them. Adding "Apple" to "apple", "pear" gives index 1.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), text, [](const std::wstring& t, const Entry& e) {
        return UiText::compareNoCase(t, e.text) < 0;
    });
    // Taken before the insertion, which invalidates the iterator.
    const int index = static_cast<int>(at - entries_.begin());
    entries_.insert(at, {text, 0});
    return index;
}

int ItemList::insert(int index, const std::wstring& text)
{
    if (index == -1)
        index = count();
    // An index equal to count() is allowed and appends.
    if (index < 0 || index > count())
        return kNone;
    entries_.insert(entries_.begin() + index, {text, 0});
    return index;
}

bool ItemList::remove(int index)
{
    if (!isValid(index))
        return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

std::wstring ItemList::text(int index) const { return isValid(index) ? entries_[index].text : std::wstring(); }

std::uintptr_t ItemList::data(int index) const { return isValid(index) ? entries_[index].data : 0; }

bool ItemList::setData(int index, std::uintptr_t data)
{
    if (!isValid(index))
        return false;
    entries_[index].data = data;
    return true;
}

template <class Match>
int ItemList::findFrom(int after, Match match) const
{
    const int n = count();
    // With 4 entries and after = 2 the visit order is 3, 0, 1, 2: the starting entry comes last,
    // so a sole match is found again. An empty list skips the loop and its modulo.
    const int start = (after < 0 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (match(entries_[i].text))
            return i;
    }
    return kNone;
}

int ItemList::findExact(int after, std::wstring_view text) const
{
    return findFrom(after, [&](const std::wstring& t) { return UiText::equalsNoCase(t, text); });
}

int ItemList::findPrefix(int after, std::wstring_view prefix) const
{
    return findFrom(after, [&](const std::wstring& t) { return UiText::startsWithNoCase(t, prefix); });
}

std::vector<std::wstring> ItemList::texts() const
{
    std::vector<std::wstring> out;
    for (const auto& e : entries_)
        out.push_back(e.text);
    return out;
}

} // namespace cad
