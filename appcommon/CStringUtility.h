#pragma once

#include <string>
#include <vector>

// Splitting, joining and searching texts, and numbers at either end of a
// text. A symbol is a character that is neither a letter (of any script,
// so Chinese counts), nor a digit, nor a space.
class CStringUtility
{
public:
    CStringUtility() = default;
    virtual ~CStringUtility();

    // The text before the first symbol; empty when the text starts with one
    // or holds none.
    static void GetTextBeforeSymbol(const std::wstring& text, std::wstring& part);
    // The text after the last symbol; empty when the text ends with one or
    // holds none.
    static void GetTextAfterLastSymbol(const std::wstring& text, std::wstring& part);
    // The run of digits ending the text: the text before it, its value and
    // its length. False (0, 0, the whole text) when the text does not end in
    // a digit.
    static bool SplitTrailingNumber(const std::wstring& text, std::wstring& prefix, int& number, int& digitCount);
    // Appends the pieces between separators, empty ones included; a text
    // without the separator is one piece, itself.
    static void SplitText(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& pieces);
    // SplitText, then every piece of the list trimmed of white space; the
    // list's size.
    static int SplitAndTrim(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& pieces);
    // The position of the first digit; the text's length without one.
    static int FindFirstDigit(const std::wstring& text);
    // The value of the digits starting the text; false and 0 without them.
    static bool GetLeadingNumber(const std::wstring& text, int& number);
    // The value of the digits ending the text; false and 0 without them.
    static bool GetTrailingNumber(const std::wstring& text, int& number);
    // Each piece followed by the separator, then every separator ending the
    // result taken off (so empty last pieces vanish). Lines of multiline
    // text join with "\P".
    static std::wstring JoinText(const std::vector<std::wstring>& pieces, const std::wstring& separator);
    // The first position of the sought text in capitals; -1 when absent.
    static int FindNoCase(const std::wstring& text, const std::wstring& sought);
    static bool EndsWithNoCase(const std::wstring& text, const std::wstring& ending);
};
