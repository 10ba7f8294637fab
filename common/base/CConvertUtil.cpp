#include "common/base/CConvertUtil.h"

#include "host/editor/CoordinateSystems.h"

#include "common/geometry/CMathUtil.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <locale.h>
#include <wchar.h>

namespace {

// The "C" locale, so that a process locale with a decimal comma does not
// change what a number text means.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Significant digits a double holds as a decimal: each decimal of this many
// digits reads back as itself, so 30.345 is 30.345 and a sum a few units in
// the last binary place off is the decimal the designer added up.
constexpr int kDecimalDigits = 15;

// The value with that many decimals, the decimal half rounded away from
// zero (30.345 gives 30.35, -2.675 gives -2.68), and no sign before a
// result of zero. printf rounds the binary value instead, which lies just
// below many decimal halves.
std::wstring RoundedDecimal(double value, int precision)
{
    char scientific[32];
    // "d.dddddddddddddde+XX": the digits and the power of ten of the first.
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                       std::chars_format::scientific, kDecimalDigits - 1);
    std::string digits(1, scientific[0]);
    digits.append(scientific + 2, scientific + 1 + kDecimalDigits);
    const int exponent = std::atoi(std::string(scientific + 2 + kDecimalDigits, written.ptr).c_str());
    // The digits kept: those down to the last decimal shown.
    const int kept = exponent + 1 + precision;
    std::string units;
    if (kept >= kDecimalDigits) {
        units = digits + std::string(static_cast<std::size_t>(kept - kDecimalDigits), '0');
    } else if (kept >= 0) {
        units = digits.substr(0, static_cast<std::size_t>(kept));
        if (digits[static_cast<std::size_t>(kept)] >= '5') {
            std::size_t carry = units.size();
            while (carry > 0 && units[carry - 1] == '9')
                units[--carry] = '0';
            if (carry == 0)
                units.insert(units.begin(), '1');
            else
                ++units[carry - 1];
        }
    }
    const std::size_t width = static_cast<std::size_t>(precision) + 1;
    if (units.size() < width)
        units.insert(0, width - units.size(), '0');
    if (precision > 0)
        units.insert(units.size() - static_cast<std::size_t>(precision), 1, '.');
    const bool zero = units.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? L"-" : L"") + std::wstring(units.begin(), units.end());
}

} // namespace

CConvertUtil::~CConvertUtil() = default;

std::wstring CConvertUtil::ToString(std::int32_t value)
{
    return cad::format(L"%ld", value);
}

std::wstring CConvertUtil::ToString(std::uint32_t value)
{
    return cad::format(L"%lu", value);
}

std::wstring CConvertUtil::ToString(unsigned char value)
{
    return cad::format(L"%d", static_cast<int>(value));
}

std::wstring CConvertUtil::ToString(double value, int precision, bool trimZeros)
{
    precision = std::max(precision, 0);
    std::wstring text = std::isfinite(value) ? RoundedDecimal(value, precision)
                                             : cad::format(cad::format(L"%%.%df", precision).c_str(), value);
    if (trimZeros && text.find(L'.') != std::wstring::npos) {
        text.erase(text.find_last_not_of(L'0') + 1);
        text.erase(text.find_last_not_of(L'.') + 1);
    }
    return text;
}

std::wstring CConvertUtil::ToString(const std::chrono::system_clock::time_point& time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    return cad::format(L"%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min);
}

std::int32_t CConvertUtil::ToLong(const std::wstring& text)
{
    const long value = wcstol_l(text.c_str(), nullptr, 10, ClassicLocale());
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

double CConvertUtil::ToDouble(const std::wstring& text)
{
    return wcstod_l(text.c_str(), nullptr, ClassicLocale());
}

cad::Point3d CConvertUtil::ToPoint3d(const cad::Point2d& point, double z)
{
    return {point.x, point.y, z};
}

cad::Point2d CConvertUtil::ToPoint2d(const cad::Point3d& point)
{
    return {point.x, point.y};
}

double CConvertUtil::AngleToRadian(double degrees)
{
    return CMathUtil::PI() * degrees / 180.0;
}

double CConvertUtil::RadianToAngle(double radians)
{
    return radians * 180.0 / CMathUtil::PI();
}

double CConvertUtil::MMToM(double value, int scale)
{
    return scale * value * 0.001;
}

namespace {

cad::Point3d transformed(const cad::Point3d& in, int from, int to, bool displacement)
{
    cad::Point3d out = in;
    cad::trans(in, from, to, displacement, out);
    return out;
}

} // namespace

cad::Point3d CConvertUtil::WcsToUcsPoint(const cad::Point3d& point)
{
    return transformed(point, cad::coordsys::world, cad::coordsys::user, false);
}

cad::Point3d CConvertUtil::UcsToWcsPoint(const cad::Point3d& point)
{
    return transformed(point, cad::coordsys::user, cad::coordsys::world, false);
}

cad::Vector3d CConvertUtil::UcsToWcsVector(const cad::Vector3d& vector)
{
    cad::Point3d turned;
    if (!cad::trans(cad::Point3d(vector.x, vector.y, vector.z), cad::coordsys::user, cad::coordsys::world, true,
                    turned))
        return cad::Vector3d();
    return turned.asVector();
}

cad::Point3d CConvertUtil::WcsToDcsPoint(const cad::Point3d& point)
{
    return transformed(point, cad::coordsys::world, cad::coordsys::display, false);
}
