/*
 * Translates between drawing points and the coordinate texts of a site grid, one axis at a time. x
 * goes with the first text and prefix, y with the second. Set fills the grid state that the
 * conversions read; ConvertToRelative writes a point as text and RelativeToWcs reads it back, both
 * choosing the notation by the stored type. In PH notation the two directions share the interval,
 * so it must be the same for writing and reading.
 */
#include "common/geometry/CAirportCoordinateUtil.h"

#include "common/base/CConvertUtil.h"
#include "host/platform/Format.h"

#include <cmath>

using cad::Point2d;

CAirportCoordinateUtil::CAirportCoordinateUtil(CoordinateType type, const Point2d& base, bool xPositive,
                                               bool yPositive, const wchar_t* prefix1, const wchar_t* prefix2)
{
    Set(type, base, xPositive, yPositive, prefix1, prefix2);
}

CAirportCoordinateUtil::~CAirportCoordinateUtil() = default;

void CAirportCoordinateUtil::Set(CoordinateType type, const Point2d& base, bool xPositive, bool yPositive,
                                 const wchar_t* prefix1, const wchar_t* prefix2)
{
    m_coordinateType = type;
    m_basePoint = base;
    m_bXPositive = xPositive;
    m_bYPositive = yPositive;
    m_strPrefix1 = prefix1 ? prefix1 : L"";
    m_strPrefix2 = prefix2 ? prefix2 : L"";
    // The interval falls back to 40 here, so a SetPHInterval call has to follow Set to last.
    m_dPHInterval = 40.0;
}

void CAirportCoordinateUtil::SetPHInterval(double interval)
{
    // Must be positive: AxisToPH divides by it, and the offsets of negative positions are measured
    // back from it.
    m_dPHInterval = interval;
}

CAirportCoordinateUtil::CoordinateType CAirportCoordinateUtil::GetCoordinateType() const
{
    return m_coordinateType;
}

double CAirportCoordinateUtil::AxisToAB(double value, double base, bool positive) const
{
    const double distance = std::abs(value - base);
    // The sign is minus when the value lies on the side of the base that is not the positive one.
    // With base 100, value 70 gives -30 when positive is true and 30 when it is false.
    return (value > base) != positive ? -distance : distance;
}

void CAirportCoordinateUtil::ConvertToAB(const Point2d& p, double& a, double& b) const
{
    a = AxisToAB(p.x, m_basePoint.x, m_bXPositive);
    b = AxisToAB(p.y, m_basePoint.y, m_bYPositive);
}

void CAirportCoordinateUtil::ProcessCriticalValue(double interval, int& n, double& r) const
{
    // Rounding can leave a position just short of a whole interval. With interval 40, 79.9995
    // arrives as count 1 and offset 39.9995 and leaves as count 2 and offset 0, so the text does
    // not show a full interval as the offset.
    if (std::abs(std::abs(r) - interval) < 0.001) {
        n += r > 0 ? 1 : -1;
        r = 0;
    }
}

void CAirportCoordinateUtil::AxisToPH(double value, double base, bool positive, int& count, double& offset) const
{
    const double d = std::abs(value - base);
    count = static_cast<int>(d / m_dPHInterval);
    offset = d - count * m_dPHInterval;
    ProcessCriticalValue(m_dPHInterval, count, offset);
    if ((value > base) == positive)
        return;
    // On the negative side the count steps down one more interval so that the offset can still run
    // forwards. With interval 40, position -50 comes in as count 1, offset 10 and becomes count
    // -2, offset 30, as -80 + 30 = -50. On a whole interval the count just changes sign.
    if (std::abs(offset) > 1e-5) {
        count = -count - 1;
        offset = m_dPHInterval - offset;
    } else {
        count = -count;
    }
}

void CAirportCoordinateUtil::ConvertToPH(const Point2d& p, int& count1, double& offset1, int& count2,
                                         double& offset2) const
{
    AxisToPH(p.x, m_basePoint.x, m_bXPositive, count1, offset1);
    AxisToPH(p.y, m_basePoint.y, m_bYPositive, count2, offset2);
}

std::wstring CAirportCoordinateUtil::PHText(const std::wstring& prefix, int count, double offset, int decimals)
{
    // The inner format builds the number format, "%.2f" for 2 decimals. An offset of at most 0.001
    // is written as "+00" whatever the decimals.
    if (std::abs(offset) > 0.001)
        return prefix + cad::format(L"%d+", count) + cad::format(cad::format(L"%%.%df", decimals).c_str(), offset);
    return prefix + cad::format(L"%d+00", count);
}

void CAirportCoordinateUtil::ConvertToRelative(const Point2d& p, std::wstring& text1, std::wstring& text2,
                                               int decimals) const
{
    if (m_coordinateType != PH) {
        const std::wstring number = cad::format(L"%%.%df", decimals);
        double a = 0;
        double b = 0;
        ConvertToAB(p, a, b);
        text1 = m_strPrefix1 + cad::format(number.c_str(), a);
        text2 = m_strPrefix2 + cad::format(number.c_str(), b);
        return;
    }
    int count1 = 0;
    int count2 = 0;
    double offset1 = 0;
    double offset2 = 0;
    ConvertToPH(p, count1, offset1, count2, offset2);
    text1 = PHText(m_strPrefix1, count1, offset1, decimals);
    text2 = PHText(m_strPrefix2, count2, offset2, decimals);
}

bool CAirportCoordinateUtil::AxisFromPH(const wchar_t* text, const std::wstring& prefix, double base, bool positive,
                                        double& value) const
{
    const std::wstring full = text ? text : L"";
    // The prefix is skipped by its length and not compared. With prefix K and interval 40,
    // "K-2+30.00" leaves "-2+30.00", which gives -80 + 30 = -50 along the axis.
    const std::wstring rest = full.size() > prefix.size() ? full.substr(prefix.size()) : std::wstring();
    const std::size_t plus = rest.find(L'+');
    if (plus == std::wstring::npos || plus == 0)
        return false;
    const double n = CConvertUtil::ToDouble(rest.substr(0, plus));
    const double r = CConvertUtil::ToDouble(rest.substr(plus + 1));
    const double along = n * m_dPHInterval + r;
    value = positive ? base + along : base - along;
    return true;
}

bool CAirportCoordinateUtil::PHToWcs(const wchar_t* text1, const wchar_t* text2, Point2d& p) const
{
    // Both axes are read before the results are joined, so a bad first text does not keep the
    // second coordinate from being set.
    const bool first = AxisFromPH(text1, m_strPrefix1, m_basePoint.x, m_bXPositive, p.x);
    const bool second = AxisFromPH(text2, m_strPrefix2, m_basePoint.y, m_bYPositive, p.y);
    return first && second;
}

bool CAirportCoordinateUtil::ABToWcs(const wchar_t* text1, const wchar_t* text2, Point2d& p) const
{
    const auto number = [](const wchar_t* text) {
        const std::wstring full = text ? text : L"";
        // A null or empty text counts as distance 0, which puts that coordinate on the base point.
        return full.empty() ? 0.0 : CConvertUtil::ToDouble(full.substr(1));
    };
    const double a = number(text1);
    const double b = number(text2);
    p.x = m_bXPositive ? m_basePoint.x + a : m_basePoint.x - a;
    p.y = m_bYPositive ? m_basePoint.y + b : m_basePoint.y - b;
    return true;
}

bool CAirportCoordinateUtil::RelativeToWcs(const wchar_t* text1, const wchar_t* text2, Point2d& p) const
{
    return m_coordinateType != PH ? ABToWcs(text1, text2, p) : PHToWcs(text1, text2, p);
}
