/*
 * Answers repeated names from a map that stores misses as nullopt; map nodes do not move, so
 * returned references survive later calls to Find.
 */
#include "main/sysdwg/CGcslCatalogRun.h"

#include "main/sysdwg/CGcslUtil.h"

const std::optional<CGcslItem>& CGcslCatalogRun::Find(const std::wstring& strDeviceName)
{
    const auto known = m_items.find(strDeviceName);
    if (known != m_items.end())
        return known->second;
    CGcslItem item;
    const bool bFound = CGcslUtil::GetCatalogGcslItem(strDeviceName, item);
    return m_items.emplace(strDeviceName, bFound ? std::optional(item) : std::nullopt).first->second;
}
