#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cad {

// Column letters of a 1-based column number: A ... Z, AA ... XFD.
std::wstring columnLetters(int32_t column);
// "$A$1" for row 1, column 1.
std::wstring absoluteAddress(int32_t row, int32_t column);
// Reads "B12" (row 12, column 2); false for anything else.
bool parseCellReference(std::string_view text, int32_t& row, int32_t& column);

} // namespace cad
