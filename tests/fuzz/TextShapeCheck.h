#pragma once

#include "appcommon/CDataFormatUtility.h"

#include <regex>
#include <string>
#include <string_view>

// What the checks of typed texts must hold for any text, shared by the fuzz
// target and the test that replays the inputs it found: no check throws or
// hangs on a text of any length, and on texts short enough for a
// backtracking matcher each answers as the regular expression of its shape
// does.
namespace textfuzz {

// Each byte is one character (Latin-1), so every character a check tells
// apart can be reached.
inline std::wstring widened(std::string_view bytes)
{
    return std::wstring(bytes.begin(), bytes.end());
}

inline std::string narrowed(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

struct ShapeCheck {
    const char* name;
    bool (*check)(const std::wstring&);
    const wchar_t* pattern;
};

inline const ShapeCheck kShapeChecks[] = {
    {"IsSignedDecimal", CDataFormatUtility::IsSignedDecimal, L"[-+]?[0-9]+[.]?[0-9]*"},
    {"IsLengthWidthHeightText", CDataFormatUtility::IsLengthWidthHeightText, L"[0-9]+[*][0-9]+[*][0-9]+"},
    {"IsPositiveInteger", CDataFormatUtility::IsPositiveInteger, L"[0-9]*[1-9][0-9]*"},
    {"IsNonNegativeDecimal", CDataFormatUtility::IsNonNegativeDecimal, L"[0-9]+[.]?[0-9]*"},
    {"IsAlphaNumeric", CDataFormatUtility::IsAlphaNumeric, L"[A-Za-z0-9]+"},
    {"IsAlphaNumericWithTrailingDigits", CDataFormatUtility::IsAlphaNumericWithTrailingDigits,
     L"[A-Za-z0-9]*[0-9]+"},
    {"IsIdentifierList", CDataFormatUtility::IsIdentifierList, L"[A-Za-z0-9@/-]+(,[A-Za-z0-9@/-]+)*"},
    {"IsSingleLetter", CDataFormatUtility::IsSingleLetter, L"[A-Za-z]"},
    {"IsSizeText", CDataFormatUtility::IsSizeText, L"[0-9]+[*xX][0-9]+"},
    {"IsNonNegativeInteger", CDataFormatUtility::IsNonNegativeInteger, L"[0-9]+"},
    {"IsTimesNumberText", CDataFormatUtility::IsTimesNumberText, L"[0-9]*x?X?[0-9]+[.]?[0-9]*"},
    {"IsNonZeroInteger", CDataFormatUtility::IsNonZeroInteger, L"[0-9]*[1-9][0-9]*"},
    {"IsWidthHeightText", CDataFormatUtility::IsWidthHeightText, L"[0-9]+[*][0-9]+"},
};

// Longer texts are left to the checks alone: the standard library's matcher
// recurses per character.
constexpr std::size_t kComparedLength = 64;

// "" when every check holds for the text of the bytes.
inline std::string textCheckFault(std::string_view bytes)
{
    const std::wstring text = widened(bytes);
    for (const ShapeCheck& shape : kShapeChecks) {
        bool answer = false;
        try {
            answer = shape.check(text);
        } catch (...) {
            return std::string(shape.name) + " throws";
        }
        if (text.size() > kComparedLength)
            continue;
        if (answer != std::regex_match(text, std::wregex(shape.pattern, std::regex::nosubs)))
            return std::string(shape.name) + (answer ? " accepts \"" : " refuses \"") + narrowed(text) + "\"";
    }
    return std::string();
}

} // namespace textfuzz
