#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The entries of a combo or list box: texts with item data, optionally kept
// sorted (ignoring case; a new text goes after equal ones). Indexes are
// 0-based; -1 means "none" as the platform's error value does.
class CAD_API ItemList {
public:
    static constexpr int kNone = -1;

    bool isSorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }

    // Returns the new entry's index.
    int add(const std::wstring& text);
    // At an index (-1: at the end), never sorted; kNone for a bad index.
    int insert(int index, const std::wstring& text);
    bool remove(int index);
    void clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }
    bool isValid(int index) const { return index >= 0 && index < count(); }

    std::wstring text(int index) const;
    std::uintptr_t data(int index) const;
    bool setData(int index, std::uintptr_t data);

    // Searches start after the entry `after` (-1: from the first) and wrap
    // around; whole text or prefix, ignoring case.
    int findExact(int after, std::wstring_view text) const;
    int findPrefix(int after, std::wstring_view prefix) const;
    std::vector<std::wstring> texts() const;

private:
    struct Entry {
        std::wstring text;
        std::uintptr_t data = 0;
    };
    template <class Match>
    int findFrom(int after, Match match) const;

    std::vector<Entry> entries_;
    bool sorted_ = false;
};

} // namespace cad
