/*
 * Merges items into a caller's list by looking up a text key instead of searching the rows. The
 * constructor records the rows already there, and Add either appends a new row or raises the
 * quantity of the row its key leads to. The index keeps row positions and a reference to the list,
 * so the list must outlive it and must not be reordered or shortened meanwhile.
 */
#include "main/tables/CMaterialItemIndex.h"

#include "main/tables/CMaterialItem.h"

#include <cwctype>

namespace {

// Fields joined by a character no text of the lists holds, so that two
// different field lists never give one key.
constexpr wchar_t kItemKeySeparator = L'\x1F';

std::wstring FoldItemCase(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

} // namespace

CMaterialItemIndex::CMaterialItemIndex(std::vector<CMaterialItem>& items, bool bExact)
    : m_items(items), m_bExact(bExact)
{
    m_firstRows.reserve(items.size());
    // emplace keeps an existing entry, so of two equal rows already in the list the first receives
    // later quantities; the two are not merged.
    for (std::size_t i = 0; i < items.size(); ++i)
        m_firstRows.emplace(KeyOf(items[i]), i);
}

CMaterialItemIndex::~CMaterialItemIndex() = default;

std::wstring CMaterialItemIndex::KeyOf(const CMaterialItem& item) const
{
    std::wstring key;
    for (const std::wstring* field : {&item.m_strName, &item.m_strSpec, &item.m_strUnit, &item.m_strRemark,
                                      &item.m_strSubSystem}) {
        key += *field;
        key += kItemKeySeparator;
    }
    // The exact key leaves the kind out: items differing in nothing but kind share a row.
    return m_bExact ? key : FoldItemCase(key + item.m_strKind);
}

void CMaterialItemIndex::Add(const CMaterialItem& item)
{
    // The size before push_back is the position the new item will take, so the lookup has to come
    // first. On a match just the quantity changes; legend, price and the other fields stay those
    // of the first item.
    const auto [found, bNew] = m_firstRows.emplace(KeyOf(item), m_items.size());
    if (bNew)
        m_items.push_back(item);
    else
        m_items[found->second].m_dQuantity += item.m_dQuantity;
}
