/*
 * Maps a DXF group code to the kind of value that follows it, through a chain of range tests from
 * low codes to high where the first match returns. Later tests lean on earlier ones having
 * returned, so their order matters.
 */
#include "host/base/DxfCode.h"

namespace cad {

DxfValueType dxfValueType(int c)
{
    // Negative codes are all settled here, which lets the next test use c <= 4 without a lower
    // bound.
    if (c < 0)
        return c == -1 || c == -2 || c == -5 ? DxfValueType::objectId
               : (c == -3 || c == -4)        ? DxfValueType::text
                                             : DxfValueType::invalid;
    if (c <= 4 || (c >= 6 && c <= 9))
        return DxfValueType::text;
    if (c == 5 || c == 105)
        return DxfValueType::handle;
    // Only the first coordinate's code counts as a point. The codes for Y and Z, such as 20 and 30
    // for point 10, fall in the real range below, so a reader taking coordinates singly sees them
    // as plain doubles.
    if (c >= 10 && c <= 18)
        return DxfValueType::point;
    if (c >= 19 && c <= 59)
        return DxfValueType::real;
    if (c >= 60 && c <= 79)
        return DxfValueType::int16;
    if (c >= 90 && c <= 99)
        return DxfValueType::int32;
    if (c == 100 || c == 101 || c == 102)
        return DxfValueType::text;
    if (c >= 110 && c <= 112)
        return DxfValueType::point;
    if (c >= 113 && c <= 149)
        return DxfValueType::real;
    if (c >= 160 && c <= 169)
        return DxfValueType::int64;
    if (c >= 170 && c <= 179)
        return DxfValueType::int16;
    if (c == 210)
        return DxfValueType::point;
    // Holds 220 and 230, the Y and Z partners of 210, in the same way.
    if (c >= 211 && c <= 239)
        return DxfValueType::real;
    if (c >= 270 && c <= 289)
        return DxfValueType::int16;
    if (c >= 290 && c <= 299)
        return DxfValueType::boolean;
    if (c >= 300 && c <= 309)
        return DxfValueType::text;
    if (c >= 310 && c <= 319)
        return DxfValueType::binary;
    if (c >= 320 && c <= 329)
        return DxfValueType::handle;
    if (c >= 330 && c <= 369)
        return DxfValueType::objectId;
    if (c >= 370 && c <= 389)
        return DxfValueType::int16;
    if (c >= 390 && c <= 399)
        return DxfValueType::objectId;
    if (c >= 400 && c <= 409)
        return DxfValueType::int16;
    if (c >= 410 && c <= 419)
        return DxfValueType::text;
    if (c >= 420 && c <= 429)
        return DxfValueType::int32;
    if (c >= 430 && c <= 439)
        return DxfValueType::text;
    if (c >= 440 && c <= 459)
        return DxfValueType::int32;
    if (c >= 460 && c <= 469)
        return DxfValueType::real;
    if (c >= 470 && c <= 479)
        return DxfValueType::text;
    if (c >= 480 && c <= 481)
        return DxfValueType::objectId;
    if (c == 999)
        return DxfValueType::text;
    if (c >= 1000 && c <= 1003)
        return DxfValueType::text;
    if (c == 1004)
        return DxfValueType::binary;
    if (c == 1005)
        return DxfValueType::handle;
    if (c >= 1006 && c <= 1009)
        return DxfValueType::text;
    if (c >= 1010 && c <= 1013)
        return DxfValueType::point;
    // Covers the Y and Z codes of the extended-data points (1020-1023, 1030-1033) as well as the
    // reals 1040-1042.
    if (c >= 1014 && c <= 1059)
        return DxfValueType::real;
    if (c >= 1060 && c <= 1070)
        return DxfValueType::int16;
    if (c == 1071)
        return DxfValueType::int32;
    // Codes in the gaps between ranges end here, for example 80-89, 180-209 and 482-998, as does
    // everything above 1071.
    return DxfValueType::invalid;
}

} // namespace cad
