/*
 * Converts between calendar parts and a date number by way of a third form, whole days since 1970.
 * daysFromCivil and civilFromDays are inverses on that form, and kEpochOffset shifts it to the
 * 1899 base in both public conversions. Parts are not checked for range here.
 */
#include "host/data/OleDate.h"

#include <cmath>
#include <cstdint>

namespace cad {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // January and February count as months 11 and 12 of the year before, so the leap day falls
    // last in a year and needs no case of its own.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Comes to -25569, so 1 January 1970 has the date number 25569.
const int64_t kEpochOffset = daysFromCivil(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;

} // namespace

double oleDateFromParts(const DateTimeParts& p)
{
    const double days = static_cast<double>(daysFromCivil(p.year, p.month, p.day) - kEpochOffset);
    const double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / kSecondsPerDay;
    // Before day 0 the time moves the number away from zero: 18:00 on day -2 is -2.75, not -1.25.
    return days >= 0 ? days + time : days - time;
}

DateTimeParts oleDateToParts(double date)
{
    double days = std::trunc(date);
    // The fraction of a negative date is negative too, hence fabs: -2.75 leaves 64800 seconds,
    // 18:00.
    int64_t seconds = std::llround(std::fabs(date - days) * kSecondsPerDay);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date >= 0 ? 1 : -1;
    }
    DateTimeParts p;
    civilFromDays(static_cast<int64_t>(days) + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

} // namespace cad
