/*
 * Checks numbered texts and raises their ending number by one, leaving the work to two string
 * helpers.
 */
#include "appcommon/CNumberUtility.h"

#include "appcommon/CDataFormatUtility.h"

#include "common/base/CStringUtil.h"

CNumberUtility::~CNumberUtility() = default;

bool CNumberUtility::IsAlphanumericText(const std::wstring& text)
{
    return CDataFormatUtility::IsAlphaNumeric(text);
}

bool CNumberUtility::IncrementNumberText(const std::wstring& text, std::wstring& result)
{
    if (CDataFormatUtility::IsAlphaNumericWithTrailingDigits(text) && CStringUtil::IncreaseNumber(text, result))
        return true;
    // This is also reached when the increase itself fails; for the in-place call it is a harmless
    // self-assignment.
    result = text;
    return false;
}

bool CNumberUtility::IncrementNumberTextInPlace(std::wstring& text)
{
    return IncrementNumberText(text, text);
}
