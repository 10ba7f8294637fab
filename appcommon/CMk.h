#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One module kind of a module box: its name (empty for a FAS address module,
// which is known by its points alone), its port counts (for a FAS module the
// DI count, then the DO count) and how many modules of the kind the box
// holds.
class CMk {
public:
    std::wstring name;
    std::vector<std::int32_t> portCounts;
    std::int32_t quantity = 0;
};
