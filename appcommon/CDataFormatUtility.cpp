#include "appcommon/CDataFormatUtility.h"

#include <boost/regex.hpp>

CDataFormatUtility::~CDataFormatUtility() = default;

bool CDataFormatUtility::IsAlphaNumeric(const std::wstring& text)
{
    static const boost::wregex pattern(L"^[A-Za-z0-9]+$");
    return boost::regex_match(text, pattern);
}

bool CDataFormatUtility::IsAlphaNumericWithTrailingDigits(const std::wstring& text)
{
    static const boost::wregex pattern(L"^[A-Za-z0-9]*[0-9]+$");
    return boost::regex_match(text, pattern);
}
