#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CMaterialItem;

// Merging items into a list without a search of the list per item: the
// first row of every identity, found by its key. The rows the index was
// built over, and those it appends, stay in the list's order.
class CMaterialItemIndex {
public:
    // bExact: name, model, unit, remark and sub-system compared as they are;
    // otherwise those and the kind, case ignored.
    CMaterialItemIndex(std::vector<CMaterialItem>& items, bool bExact);
    virtual ~CMaterialItemIndex();

    void Add(const CMaterialItem& item);

private:
    std::wstring KeyOf(const CMaterialItem& item) const;

    std::vector<CMaterialItem>& m_items;
    bool m_bExact;
    std::unordered_map<std::wstring, std::size_t> m_firstRows;
};
