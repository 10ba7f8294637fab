/*
 * Builds the text of a device number and the key of its numbering series, sorting out unnumbered
 * and custom numbers before any formatting.
 */
#include "appcommon/projectdb/CDeviceNumber.h"

#include "host/platform/TextCase.h"

#include <algorithm>

CDeviceNumber::CDeviceNumber(const std::wstring& prefixText, int runningNumber, int digits,
                             const std::wstring& suffixText)
    : prefix(prefixText), number(runningNumber), digitCount(digits), suffix(suffixText)
{
}

std::wstring CDeviceNumber::ToString() const
{
    if (!IsNumbered())
        return std::wstring();
    // IsNumbered is true for -1 as well, so custom numbers must leave here before -1 is printed as
    // digits.
    if (IsCustom())
        return prefix;
    std::wstring digits = std::to_wstring(number);
    const int width = std::min(digitCount, kMaxDigitCount);
    // Number 7 with three digits becomes "007", while 1234 stays whole. The test also keeps the
    // unsigned subtraction below from wrapping.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), L'0');
    return prefix + digits + suffix;
}

std::wstring CDeviceNumber::GetSeriesKey() const
{
    if (!IsNumbered() || IsCustom())
        return std::wstring();
    return cad::toUpper(prefix + L"-" + suffix);
}
