/*
 * Keeps the named layer lists in a map inside a function-local static, built on first use. Find
 * copies a list out and leaves the caller's untouched on a miss.
 */
#include "common/commands/CLayerStateStore.h"

CLayerStateStore& CLayerStateStore::Instance()
{
    static CLayerStateStore store;
    return store;
}

void CLayerStateStore::Save(const std::wstring& strName, std::vector<std::wstring> offLayers)
{
    m_states[strName] = std::move(offLayers);
}

bool CLayerStateStore::Find(const std::wstring& strName, std::vector<std::wstring>& offLayers) const
{
    const auto it = m_states.find(strName);
    if (it == m_states.end())
        return false;
    offLayers = it->second;
    return true;
}
