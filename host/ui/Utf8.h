#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// UTF-8 <-> wide text at the edges of the dialog model (resource files,
// scripts, the terminal). Malformed bytes become U+FFFD.
class CAD_API Utf8 {
public:
    static std::wstring toWide(std::string_view utf8);
    static std::string fromWide(std::wstring_view text);
};

} // namespace cad
