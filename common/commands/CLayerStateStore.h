#pragma once

#include <map>
#include <string>
#include <vector>

// The named sets of switched-off layers of SaveLayerStatus and
// LoadLayerStatus: one per process, shared by all drawings, never written
// anywhere. It outlives an unload of the module as a host application, so
// states saved before a later load are still there.
class CLayerStateStore {
public:
    static CLayerStateStore& Instance();

    // Replaces what the name held. Names compare exactly, case included.
    void Save(const std::wstring& strName, std::vector<std::wstring> offLayers);
    // False when no state has that exact name.
    bool Find(const std::wstring& strName, std::vector<std::wstring>& offLayers) const;

private:
    CLayerStateStore() = default;

    std::map<std::wstring, std::vector<std::wstring>> m_states;
};
