#pragma once

#include <string>

// One device category: its place in the tree (Number, three digits per
// level), the layer its devices are drawn on and their sub-system.
class CDeviceCatalog {
public:
    CDeviceCatalog() = default;
    CDeviceCatalog(int id, const std::wstring& number, const std::wstring& name, int subSystemId)
        : DeviceCatalogID(id), Number(number), Name(name), SubSystemID(subSystemId)
    {
    }

    int DeviceCatalogID = 0;
    std::wstring Number;
    std::wstring Name;
    std::wstring LayerName;
    int SubSystemID = 0;
};
