#pragma once

#include <string>

class CCompareOption;

// The comparison options in DwgCompare.ini beside the module's file,
// section "Option": flags read as on only when their value is 1, the
// precision as the number its text begins with.
class CCompareOptionFile {
public:
    static constexpr const wchar_t* kSection = L"Option";

    static std::wstring GetFilePath();
    // Missing keys leave the option's values.
    static void Read(CCompareOption& option);
    static void Read(const std::wstring& path, CCompareOption& option);
};
