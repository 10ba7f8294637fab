#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {

struct ProcessInfo {
    std::wstring name; // the program's file name without folder ("cadhost")
    int32_t pid = 0;
};

// The running processes in ascending id order, like the original's process
// snapshot walk; processes that end while being listed are left out.
CAD_API std::vector<ProcessInfo> processList();

} // namespace cad
