#pragma once

#include <array>
#include <string>

class CCompareOption;

// The comparison options in DwgCompare.ini beside the module's file,
// section "Option": flags read as on only when their value is 1, the
// precision as the number its text begins with.
class CCompareOptionFile {
public:
    static constexpr const wchar_t* kSection = L"Option";
    // The section's keys, each spelled here only: the flags in the order
    // they are written, then the precision as the index of its list entry
    // and as its text.
    enum Flag { kLayer, kColor, kLineType, kLineWidth, kFontType, kFlagCount };
    static constexpr std::array<const wchar_t*, kFlagCount> kFlagKeys{L"Layer", L"Color", L"LineType", L"LineWidth",
                                                                     L"FontType"};
    static constexpr const wchar_t* kPrecisionIndexKey = L"PrecisionIndex";
    static constexpr const wchar_t* kPrecisionKey = L"Precision";

    static std::wstring GetFilePath();
    // Missing keys leave the option's values.
    static void Read(CCompareOption& option);
    static void Read(const std::wstring& path, CCompareOption& option);
};
