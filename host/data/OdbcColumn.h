#pragma once

#include "host/data/DataType.h"

#include <cstdint>
#include <string>

namespace cad {

// The description of one column of a result: its name, its type and the
// size the data source declares for it.
struct OdbcColumn {
    std::wstring name;
    DataType type = DataType::varWChar;
    int64_t definedSize = 0;
};

} // namespace cad
