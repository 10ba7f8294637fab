/*
 * Answers from a map of tables in which an entry's mere existence means the table was asked about.
 */
#include "main/topology/bim/CBimKnownKeys.h"

CBimKnownKeys::~CBimKnownKeys() = default;

bool CBimKnownKeys::Asked(const std::wstring& table) const { return m_tables.count(table) != 0; }

void CBimKnownKeys::SetEmpty(const std::wstring& table, bool bEmpty) { m_tables[table].empty = bEmpty; }

void CBimKnownKeys::Added(const std::wstring& table, const std::wstring& key) { m_tables[table].added.insert(key); }

std::optional<bool> CBimKnownKeys::Present(const std::wstring& table, const std::wstring& key) const
{
    const auto found = m_tables.find(table);
    if (found == m_tables.end())
        return std::nullopt;
    // Looked at before the empty flag, which describes the table before the batch's own writes and
    // would call these keys absent.
    if (found->second.added.count(key))
        return true;
    if (found->second.empty)
        return false;
    return std::nullopt;
}
