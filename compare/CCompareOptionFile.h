#pragma once

#include <array>
#include <string>

class CCompareOption;
class CIniKeyTable;

// The comparison options in DwgCompare.ini beside the module's file,
// section "Option": flags read as on only when their value is 1, the
// precision as the number its text begins with.
class CCompareOptionFile {
public:
    static constexpr const wchar_t* kSection = L"Option";
    enum Flag { kLayer, kColor, kLineType, kLineWidth, kFontType, kFlagCount };

    // The section's values as stored: the flags by Flag, then the precision
    // as the index of its list entry and as its text.
    struct Values {
        std::array<int, kFlagCount> flags{1, 1, 1, 1, 1};
        int precisionIndex = 0;
        std::wstring precision;
    };
    // The section's keys, each spelled here only, in the order they are
    // written.
    static CIniKeyTable Keys(Values& values);

    static std::wstring GetFilePath();
    // Missing keys leave the option's values.
    static void Read(CCompareOption& option);
    static void Read(const std::wstring& path, CCompareOption& option);
};
