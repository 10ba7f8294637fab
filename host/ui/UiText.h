#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Small text helpers shared by controls and drivers. Case folding is the
// simple per-character one, which leaves CJK text alone.
class CAD_API UiText {
public:
    static bool equalsNoCase(std::wstring_view a, std::wstring_view b);
    static bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix);
    static int compareNoCase(std::wstring_view a, std::wstring_view b);
    static std::wstring trim(std::wstring_view text);
    static std::vector<std::wstring> split(std::wstring_view text, wchar_t separator);
    // Whole text as a decimal integer (blanks around allowed); fallback else.
    static int toInt(std::wstring_view text, int fallback);
    // Whole text as a number; false when it is not one.
    static bool toDouble(std::wstring_view text, double& value);
    // The leading integer of a text as atol reads it (0 when none).
    static long leadingInteger(std::wstring_view text);
    // Shortest round-trip form of a number ("%.15g").
    static std::wstring formatNumber(double value);
};

} // namespace cad
