#include "appcommon/projectdb/CDeviceNumber.h"

#include "host/platform/TextCase.h"

CDeviceNumber::CDeviceNumber(const std::wstring& prefixText, int runningNumber, int digits,
                             const std::wstring& suffixText)
    : prefix(prefixText), number(runningNumber), digitCount(digits), suffix(suffixText)
{
}

std::wstring CDeviceNumber::ToString() const
{
    if (!IsNumbered())
        return std::wstring();
    if (IsCustom())
        return prefix;
    std::wstring digits = std::to_wstring(number);
    if (static_cast<int>(digits.size()) < digitCount)
        digits.insert(0, static_cast<std::size_t>(digitCount) - digits.size(), L'0');
    return prefix + digits + suffix;
}

std::wstring CDeviceNumber::GetSeriesKey() const
{
    if (!IsNumbered() || IsCustom())
        return std::wstring();
    return cad::toUpper(prefix + L"-" + suffix);
}
