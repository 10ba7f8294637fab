#pragma once

#include <map>
#include <string>

// One Device row of the seed catalog with its catalog's layer and
// sub-system and its properties by name.
struct SeedDevice {
    int id = 0;
    std::wstring name;
    int typeId = 0;
    std::wstring spec;
    std::wstring unit;
    std::wstring remark;
    bool terminal = false;
    std::wstring layer;
    int subSystem = 0;
    std::map<std::wstring, std::wstring> properties;

    // Whether the device stands on the plan as a device entity and so needs
    // its symbol file: every terminal device and, whatever their flag, the
    // module boxes and PLCs picked on the plan (types 3, 501, 502) and the
    // devices they link (4, 7, 503).
    bool standsOnPlan() const
    {
        return terminal || typeId == 3 || typeId == 501 || typeId == 502 || typeId == 4 || typeId == 7 ||
               typeId == 503;
    }
    std::wstring property(const std::wstring& key, const std::wstring& fallback = {}) const
    {
        const auto it = properties.find(key);
        return it == properties.end() ? fallback : it->second;
    }
};
