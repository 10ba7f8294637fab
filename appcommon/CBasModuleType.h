#pragma once

#include <cstdint>
#include <string>

// One BAS module type of a module box: its name, the channels one module
// gives, and how many such modules the box holds (0 until a caller counts
// them from the box's configuration).
class CBasModuleType {
public:
    CBasModuleType(const std::wstring& typeName, std::int32_t channels);

    std::wstring name;
    std::int32_t channelCount = 0;
    std::int32_t moduleCount = 0;
};
