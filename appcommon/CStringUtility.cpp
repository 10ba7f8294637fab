/*
 * Cuts texts at symbols or separators, joins pieces again and reads numbers from either end. The
 * symbol searches rest on one character test that does not depend on the process locale as long as
 * the UTF-8 locale can be created. Number parsing and case folding are left to the shared helpers,
 * with thin wrappers here.
 */
#include "appcommon/CStringUtility.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"

#include "host/platform/TextCase.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>

namespace
{

// Letters of every script (CJK ideographs included), whatever the process
// locale is.
bool IsLetterOfAnyScript(wchar_t c)
{
    // Created once on first use and kept for the life of the process. If the system lacks this
    // locale, the process locale decides instead.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return utf8 ? iswalpha_l(static_cast<wint_t>(c), utf8) != 0 : std::iswalpha(static_cast<wint_t>(c)) != 0;
}

bool IsSymbolCharacter(wchar_t c)
{
    // Only the plain space is exempt, so a tab counts as a symbol.
    return !IsLetterOfAnyScript(c) && !std::iswdigit(static_cast<wint_t>(c)) && c != L' ';
}

bool IsAsciiDigitCharacter(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

std::wstring TrimPieceWhiteSpace(const std::wstring& text)
{
    constexpr const wchar_t* kWhiteSpace = L" \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Text of nothing but white space must return early, as substr would throw on npos. For "  ab
    // " first is 2 and the last position 3, giving length 2.
    return first == std::wstring::npos ? std::wstring()
                                       : text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

} // namespace

CStringUtility::~CStringUtility() = default;

void CStringUtility::GetTextBeforeSymbol(const std::wstring& text, std::wstring& part)
{
    const auto symbol = std::find_if(text.begin(), text.end(), IsSymbolCharacter);
    part = symbol == text.end() ? std::wstring() : std::wstring(text.begin(), symbol);
}

void CStringUtility::GetTextAfterLastSymbol(const std::wstring& text, std::wstring& part)
{
    const auto symbol = std::find_if(text.rbegin(), text.rend(), IsSymbolCharacter);
    // base() of the reverse iterator points just behind the symbol found, so "A-B/12" gives "12".
    part = symbol == text.rend() ? std::wstring() : std::wstring(symbol.base(), text.end());
}

bool CStringUtility::SplitTrailingNumber(const std::wstring& text, std::wstring& prefix, int& number, int& digitCount)
{
    return CStringUtil::GetDigitalFromEnd(text, prefix, number, digitCount);
}

void CStringUtility::SplitText(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& pieces)
{
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::wstring::npos; found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    // After a closing separator start equals the text's length, which substr accepts: "a,b," gives
    // "a", "b" and an empty piece.
    pieces.push_back(text.substr(start));
}

int CStringUtility::SplitAndTrim(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& pieces)
{
    SplitText(text, separator, pieces);
    std::transform(pieces.begin(), pieces.end(), pieces.begin(), TrimPieceWhiteSpace);
    return static_cast<int>(pieces.size());
}

int CStringUtility::FindFirstDigit(const std::wstring& text)
{
    return CStringUtil::GetFirstDigitIndex(text);
}

bool CStringUtility::GetLeadingNumber(const std::wstring& text, int& number)
{
    // A sign or a space in front is not a digit, so "-5" and " 12" both give false and 0.
    const bool found = !text.empty() && IsAsciiDigitCharacter(text.front());
    number = found ? CConvertUtil::ToLong(text) : 0;
    return found;
}

bool CStringUtility::GetTrailingNumber(const std::wstring& text, int& number)
{
    return CStringUtil::GetDigitFromEnd(text, number);
}

std::wstring CStringUtility::JoinText(const std::vector<std::wstring>& pieces, const std::wstring& separator)
{
    std::wstring joined;
    for (const std::wstring& piece : pieces)
        joined += piece + separator;
    // Every text ends with the empty string, so the loop below would never finish without this
    // return.
    if (separator.empty())
        return joined;
    while (joined.ends_with(separator))
        joined.resize(joined.size() - separator.size());
    return joined;
}

int CStringUtility::FindNoCase(const std::wstring& text, const std::wstring& sought)
{
    const size_t found = cad::toUpper(text).find(cad::toUpper(sought));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

bool CStringUtility::EndsWithNoCase(const std::wstring& text, const std::wstring& ending)
{
    return cad::endsWithNoCase(text, ending);
}
