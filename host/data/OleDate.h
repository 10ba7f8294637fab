#pragma once

#include "host/CadApi.h"

namespace cad {

// A calendar date and time of day.
struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The original's date numbers: days since 30 December 1899, the time of day
// as the fraction (for days before that date the fraction still counts
// forward: -1.25 is 29 December 1899, 06:00). Seconds are rounded.
CAD_API double oleDateFromParts(const DateTimeParts& parts);
CAD_API DateTimeParts oleDateToParts(double date);

} // namespace cad
