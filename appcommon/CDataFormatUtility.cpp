/*
 * Checks typed texts against fixed shapes of digits, letters and separators, and turns
 * width*height texts into numbers and back. The shapes are local statics, built on first use and
 * then shared by later calls. The signed and non-negative decimal checks test the shape first and
 * then convert the text to refuse values that are not finite; that order matters, because the
 * conversion assumes plain characters. Parsing a size runs its own shape check, so callers need
 * not check beforehand.
 */
#include "appcommon/CDataFormatUtility.h"

#include "appcommon/CTextShape.h"

#include "common/geometry/CMathUtil.h"
#include "host/platform/Format.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <string>

// The checks run on every edited cell and on texts of any length pasted
// into a dialog: each shape is matched without backtracking, so no text
// makes a check slow or throw.
namespace {

using ShapeRepeat = CTextShape::Repeat;

constexpr CTextShape::Part kShapeSomeDigits{L"0-9", ShapeRepeat::oneOrMore};
constexpr CTextShape::Part kShapeAnyDigits{L"0-9", ShapeRepeat::anyNumber};
constexpr CTextShape::Part kShapeMaybePoint{L".", ShapeRepeat::optional};
constexpr CTextShape::Part kShapeStar{L"*"};

// A decimal of hundreds of digits has the shape but no value: read, it
// would be infinite, and a drawing cannot keep it.
bool HoldsFiniteDecimal(const std::wstring& text)
{
    // Narrowing cuts each character to a byte, which keeps its meaning only for the plain digits,
    // signs and points that the shape check has let through. Call this after that check.
    const std::string narrow(text.begin(), text.end());
    // std::from_chars reads a leading minus but rejects a plus, so the plus is stepped over.
    const char* begin = narrow.data() + (narrow.starts_with('+') ? 1 : 0);
    double value = 0.0;
    // The conversion ignores the locale, so the point is the decimal sign everywhere. A value too
    // large for a double, or too small to be told from zero, comes back as an error.
    const auto [end, error] = std::from_chars(begin, narrow.data() + narrow.size(), value);
    return error == std::errc() && std::isfinite(value);
}

} // namespace

CDataFormatUtility::~CDataFormatUtility() = default;

bool CDataFormatUtility::IsSignedDecimal(const std::wstring& text)
{
    // A digit must come before the point, but none need follow: -3.25 and +7. pass, .5 fails.
    static const CTextShape shape{{L"-+", ShapeRepeat::optional}, kShapeSomeDigits, kShapeMaybePoint, kShapeAnyDigits};
    return shape.Matches(text) && HoldsFiniteDecimal(text);
}

bool CDataFormatUtility::IsLengthWidthHeightText(const std::wstring& text)
{
    static const CTextShape shape{kShapeSomeDigits, kShapeStar, kShapeSomeDigits, kShapeStar, kShapeSomeDigits};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsPositiveInteger(const std::wstring& text)
{
    // One digit from 1 to 9 must occur somewhere: 007 and 100 pass, 000 fails. The length is not
    // limited, so a text that passes may still be too large for an int.
    static const CTextShape shape{kShapeAnyDigits, {L"1-9"}, kShapeAnyDigits};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsNonNegativeDecimal(const std::wstring& text)
{
    static const CTextShape shape{kShapeSomeDigits, kShapeMaybePoint, kShapeAnyDigits};
    return shape.Matches(text) && HoldsFiniteDecimal(text);
}

bool CDataFormatUtility::IsAlphaNumeric(const std::wstring& text)
{
    static const CTextShape shape{{L"A-Za-z0-9", ShapeRepeat::oneOrMore}};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsAlphaNumericWithTrailingDigits(const std::wstring& text)
{
    // The text must end in a digit: AB12 and 12 pass, 12A fails.
    static const CTextShape shape{{L"A-Za-z0-9", ShapeRepeat::anyNumber}, kShapeSomeDigits};
    return shape.Matches(text);
}

// Items separated by single commas: no empty item, so no leading, doubled
// or trailing comma, and an empty text fails.
bool CDataFormatUtility::IsIdentifierList(const std::wstring& text)
{
    static const CTextShape item{{L"A-Za-z0-9@/-", ShapeRepeat::oneOrMore}};
    const std::wstring_view rest(text);
    std::size_t begin = 0;
    for (std::size_t comma = rest.find(L','); comma != std::wstring_view::npos; comma = rest.find(L',', begin)) {
        if (!item.Matches(rest.substr(begin, comma - begin)))
            return false;
        // After a trailing comma begin equals the length, which substr accepts; the empty rest
        // then fails the last match. In A1,B/2 the loop checks A1 and leaves B/2 to the return
        // below.
        begin = comma + 1;
    }
    return item.Matches(rest.substr(begin));
}

bool CDataFormatUtility::IsSingleLetter(const std::wstring& text)
{
    static const CTextShape shape{{L"A-Za-z"}};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsSizeText(const std::wstring& text)
{
    static const CTextShape shape{kShapeSomeDigits, {L"*xX"}, kShapeSomeDigits};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsNonNegativeInteger(const std::wstring& text)
{
    static const CTextShape shape{kShapeSomeDigits};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsTimesNumberText(const std::wstring& text)
{
    // The leading count and the letter may be missing: 2x50, X50.5 and plain 50 pass.
    static const CTextShape shape{kShapeAnyDigits,  {L"x", ShapeRepeat::optional}, {L"X", ShapeRepeat::optional},
                                  kShapeSomeDigits, kShapeMaybePoint,               kShapeAnyDigits};
    return shape.Matches(text);
}

bool CDataFormatUtility::IsNonZeroInteger(const std::wstring& text)
{
    return IsPositiveInteger(text);
}

bool CDataFormatUtility::IsWidthHeightText(const std::wstring& text)
{
    static const CTextShape shape{kShapeSomeDigits, kShapeStar, kShapeSomeDigits};
    return shape.Matches(text);
}

bool CDataFormatUtility::ParseWidthHeight(const std::wstring& text, double& width, double& height)
{
    // The check guarantees a star for the split below. When it fails, width and height keep their
    // values.
    if (!IsWidthHeightText(text))
        return false;
    const std::size_t star = text.find(L'*');
    width = std::wcstod(text.substr(0, star).c_str(), nullptr);
    height = std::wcstod(text.substr(star + 1).c_str(), nullptr);
    return true;
}

std::wstring CDataFormatUtility::FormatWidthHeight(double width, double height)
{
    if (CMathUtil::IsInteger(width) && CMathUtil::IsInteger(height))
        return cad::format(L"%d*%d", static_cast<int>(width), static_cast<int>(height));
    // Unless both values are whole, both are rounded to whole numbers: 600.6 and 400 give 601*400,
    // so the fraction does not survive a round trip through ParseWidthHeight.
    return cad::format(L"%.0f*%.0f", width, height);
}
