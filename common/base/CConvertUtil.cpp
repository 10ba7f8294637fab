/*
 * Turns numbers and times into display text, parses numbers back, and converts angles, lengths and
 * points. The functions are static and share no state except one cached locale, which both parsers
 * use. Coordinate conversions go through the host's transformation and differ on failure: a point
 * falls back to its input, a vector to the default one.
 */
#include "common/base/CConvertUtil.h"

#include "host/editor/CoordinateSystems.h"

#include "common/geometry/CMathUtil.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <locale.h>
#include <wchar.h>

namespace {

// The "C" locale, so that a process locale with a decimal comma does not
// change what a number text means.
locale_t ClassicLocale()
{
    // Created on the first call and kept for the life of the process, so parsing does not build a
    // locale each time.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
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
    // Shown as a number: 65 gives "65", not the letter A.
    return cad::format(L"%d", static_cast<int>(value));
}

std::wstring CConvertUtil::ToString(double value, int precision, bool trimZeros)
{
    // A negative precision (a damaged setting) would build a format the C
    // library prints as it stands; it shows whole numbers instead.
    precision = std::max(precision, 0);
    // The doubled percent sign comes out as a single one, so precision 2 gives the pattern "%.2f".
    const std::wstring pattern = cad::format(L"%%.%df", precision);
    std::wstring text = cad::format(pattern.c_str(), value);
    // Only zeros after a '.' may go: "100" at precision 0 must not shrink to "1". "2.500" becomes
    // "2.5"; "3.00" becomes "3." and then "3".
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
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    return cad::format(L"%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min);
}

std::int32_t CConvertUtil::ToLong(const std::wstring& text)
{
    const long value = wcstol_l(text.c_str(), nullptr, 10, ClassicLocale());
    // Clamped before the cast, so "3000000000" gives 2147483647 and does not wrap to a negative
    // number.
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
    // A value of 50 at scale 100 gives 100 * 50 * 0.001 = 5 metres.
    return scale * value * 0.001;
}

namespace {

cad::Point3d transformed(const cad::Point3d& in, int from, int to, bool displacement)
{
    // Preset with the input, because the result of trans is not checked and the point must be
    // defined even if trans writes nothing.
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
    // The displacement flag makes this a direction: it is turned with the axes but not shifted by
    // the origin of the user system.
    if (!cad::trans(cad::Point3d(vector.x, vector.y, vector.z), cad::coordsys::user, cad::coordsys::world, true,
                    turned))
        return cad::Vector3d();
    return turned.asVector();
}

cad::Point3d CConvertUtil::WcsToDcsPoint(const cad::Point3d& point)
{
    return transformed(point, cad::coordsys::world, cad::coordsys::display, false);
}
