#include "appcommon/CDataFormatUtility.h"

#include "common/geometry/CMathUtil.h"
#include "host/platform/Format.h"

#include <boost/regex.hpp>

#include <cwchar>
#include <map>

namespace {

// Each pattern is compiled at its first use and kept: the checks run on
// every edited cell.
bool MatchesWholeDataFormat(const std::wstring& text, const wchar_t* pattern)
{
    static std::map<const wchar_t*, boost::wregex> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.emplace(pattern, boost::wregex(pattern)).first;
    return boost::regex_match(text, it->second);
}

} // namespace

CDataFormatUtility::~CDataFormatUtility() = default;

bool CDataFormatUtility::IsSignedDecimal(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[-+]?[0-9]+[.]?[0-9]*$");
}

bool CDataFormatUtility::IsLengthWidthHeightText(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]+[*][0-9]+[*][0-9]+$");
}

bool CDataFormatUtility::IsPositiveInteger(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]*[1-9][0-9]*$");
}

bool CDataFormatUtility::IsNonNegativeDecimal(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]+[.]?[0-9]*$");
}

bool CDataFormatUtility::IsAlphaNumeric(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[A-Za-z0-9]+$");
}

bool CDataFormatUtility::IsAlphaNumericWithTrailingDigits(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[A-Za-z0-9]*[0-9]+$");
}

// Every item, the last included, must be followed by exactly one comma once
// one is appended, so a trailing comma and an empty text both fail.
bool CDataFormatUtility::IsIdentifierList(const std::wstring& text)
{
    return MatchesWholeDataFormat(text + L",", L"^([A-Za-z0-9@/-]+[,])+$");
}

bool CDataFormatUtility::IsSingleLetter(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[A-Za-z]$");
}

bool CDataFormatUtility::IsSizeText(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]+([*]|[x]|[X])[0-9]+$");
}

bool CDataFormatUtility::IsNonNegativeInteger(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]+$");
}

bool CDataFormatUtility::IsTimesNumberText(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]*[x]?[X]?[0-9]+[.]?[0-9]*$");
}

bool CDataFormatUtility::IsNonZeroInteger(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]*[1-9][0-9]*$");
}

bool CDataFormatUtility::IsWidthHeightText(const std::wstring& text)
{
    return MatchesWholeDataFormat(text, L"^[0-9]+[*][0-9]+$");
}

bool CDataFormatUtility::ParseWidthHeight(const std::wstring& text, double& width, double& height)
{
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
    return cad::format(L"%.0f*%.0f", width, height);
}
