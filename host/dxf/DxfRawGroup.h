#pragma once

#include <cstdint>
#include <string_view>

namespace cad {

// One group of a drawing file: its code, its value as the ASCII file has it
// (without the line end; numbers of binary files in their text form) and
// where its code stands: the line in an ASCII file, the byte offset in a
// binary one.
struct DxfRawGroup {
    int code = 0;
    std::uint32_t position = 0;
    std::string_view value;
};

} // namespace cad
