#pragma once

#include <string>

// Checks that a text typed into a dialog has one fixed shape: every check
// matches the whole text (no blanks admitted anywhere).
class CDataFormatUtility
{
public:
    CDataFormatUtility() = default;
    virtual ~CDataFormatUtility();

    // One or more ASCII letters or digits.
    static bool IsAlphaNumeric(const std::wstring& text);
    // ASCII letters and digits ending in at least one digit (AB12, 7).
    static bool IsAlphaNumericWithTrailingDigits(const std::wstring& text);
};
