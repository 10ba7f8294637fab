#pragma once

#include <string>

// Checks that a text typed into a dialog has one fixed shape: every check
// matches the whole text (no blanks admitted anywhere), in time proportional
// to its length and without ever failing for it; the dialog, not the check,
// tells the user what is wrong. Also reads and writes sizes in the
// width*height shape.
class CDataFormatUtility
{
public:
    CDataFormatUtility() = default;
    virtual ~CDataFormatUtility();

    // Optional sign, digits, optional point and decimals (-3, +2.5, 7.),
    // with a value a real number holds (not hundreds of digits).
    static bool IsSignedDecimal(const std::wstring& text);
    // Three whole numbers joined by asterisks (100*200*300).
    static bool IsLengthWidthHeightText(const std::wstring& text);
    // Digits with at least one that is not zero (5, 010).
    static bool IsPositiveInteger(const std::wstring& text);
    // Digits, optional point and decimals (0.4, 40, 3.), with a value a real
    // number holds.
    static bool IsNonNegativeDecimal(const std::wstring& text);
    // One or more ASCII letters or digits.
    static bool IsAlphaNumeric(const std::wstring& text);
    // ASCII letters and digits ending in at least one digit (AB12, 7).
    static bool IsAlphaNumericWithTrailingDigits(const std::wstring& text);
    // Items of ASCII letters, digits, '@', '/' and '-' separated by single
    // commas (A1,B-2,C/3); no empty item, no trailing comma. Any length.
    static bool IsIdentifierList(const std::wstring& text);
    // Exactly one ASCII letter.
    static bool IsSingleLetter(const std::wstring& text);
    // Two whole numbers joined by '*', 'x' or 'X' (200x50).
    static bool IsSizeText(const std::wstring& text);
    // One or more digits.
    static bool IsNonNegativeInteger(const std::wstring& text);
    // Optional count and 'x' or 'X', then a number (4x1.5, 2X10, 12, x4).
    static bool IsTimesNumberText(const std::wstring& text);
    // The same texts as IsPositiveInteger.
    static bool IsNonZeroInteger(const std::wstring& text);
    // Two whole numbers joined by '*' (200*50).
    static bool IsWidthHeightText(const std::wstring& text);

    // Reads a width*height text; false, and both numbers untouched, for any
    // other shape.
    static bool ParseWidthHeight(const std::wstring& text, double& width, double& height);
    // "200*50": whole numbers as they are, others rounded.
    static std::wstring FormatWidthHeight(double width, double height);
};
