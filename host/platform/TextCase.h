#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// Case folding as the original's file system, registry and data providers do
// it: every letter with a lower-case form, independent of the process locale.
CAD_API wchar_t foldCase(wchar_t c);
CAD_API std::wstring foldCase(std::wstring_view text);
CAD_API bool equalsNoCase(std::wstring_view a, std::wstring_view b);
CAD_API bool endsWithNoCase(std::wstring_view text, std::wstring_view suffix);

// Upper and lower case by the process locale (towupper/towlower), for keywords,
// extensions and names that are written out or looked up in one case.
CAD_API std::wstring toUpper(std::wstring text);
CAD_API std::wstring toLower(std::wstring text);

} // namespace cad
