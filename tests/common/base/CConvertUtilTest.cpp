/*
 * Runs the number, time, text, point, angle and length conversions of CConvertUtil on fixed inputs
 * and compares the results with exact texts or values. The larger sets are tables walked by one
 * loop, and the input is added to the failure message so a bad row can be found. The tests share
 * nothing but the process's numeric locale, which one of them changes and puts back.
 */
#include "common/base/CConvertUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>

// Numbers round as the C library's "%.*f" rounds the binary value: a
// decimal half whose double lies below it rounds down (2.675 is
// 2.674999999999999822…), one whose double lies above it up (10.775 is
// 10.775000000000000355…), an exact half to the even digit, and a negative
// that rounds to zero keeps its sign.
TEST(CConvertUtilTest, NumbersToText)
{
    struct Case {
        double value;
        int precision;
        bool trim;
        const wchar_t* expected;
    };
    // With the third value true, trailing zeros after the point go, and the point with them: 2.0
    // at two places gives "2", but 100.0 at none keeps its zeros. With it false the places stay,
    // so 1234.5 at six gives "1234.500000". A precision of -1 acts as 0, and 1e20 is written out
    // in full although it exceeds a 64-bit integer.
    const Case cases[] = {
        {1.5, 3, true, L"1.5"},        {2.0, 2, true, L"2"},          {100.0, 0, true, L"100"},
        {0.004, 2, true, L"0"},        {-0.004, 2, false, L"-0.00"},  {1.005, 2, false, L"1.00"},
        {2.675, 2, false, L"2.67"},    {-0.0001, 3, true, L"-0"},     {10.775, 2, false, L"10.78"},
        {2.5, 0, false, L"2"},         {3.5, 0, false, L"4"},         {-2.5, 0, false, L"-2"},
        {0.125, 2, false, L"0.12"},    {9.995, 2, false, L"9.99"},    {9.9951, 2, false, L"10.00"},
        {12.3456, 2, false, L"12.35"}, {1234.5, 6, false, L"1234.500000"}, {-2.50, 2, true, L"-2.5"},
        {1e20, 2, true, L"100000000000000000000"}, {2.5, -1, false, L"2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConvertUtil::ToString(c.value, c.precision, c.trim), c.expected) << c.value;

    // The lowest value is written as a difference because 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(CConvertUtil::ToString(std::int32_t{-2147483647 - 1}), L"-2147483648");
    EXPECT_EQ(CConvertUtil::ToString(std::uint32_t{3000000000u}), L"3000000000");
    // A byte has to come out as its number, not as a character.
    EXPECT_EQ(CConvertUtil::ToString(static_cast<unsigned char>(255)), L"255");
}

TEST(CConvertUtilTest, TimeWithoutSeconds)
{
    std::tm local{};
    // Years count from 1900 and months from 0, so month 1 is February.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 9;
    local.tm_hour = 7;
    local.tm_min = 5;
    local.tm_sec = 59;
    // Minus one leaves it to mktime whether summer time applies. The fields are local time, so the
    // expected text does not depend on the machine's zone. The 59 seconds are cut off, not rounded
    // up to 07:06.
    local.tm_isdst = -1;
    const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(CConvertUtil::ToString(time), L"2024-02-09 07:05");
}

TEST(CConvertUtilTest, TextToNumbersIgnoresTheProcessLocale)
{
    // A locale with a decimal comma, when the system has one, must not matter.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // When the locale is not installed this call changes nothing and the cases run under the
    // previous one. The previous name was copied into a string because a later setlocale may
    // overwrite the returned buffer.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const wchar_t* text;
        std::int32_t asLong;
        double asDouble;
    };
    // Reading stops at the first character that does not fit, and no number at all gives zero. So
    // "3.5e2x" is 3 as an integer, which ends at the point, but 350 as a double. Integers out of
    // range stop at the 32-bit limits. "1,5" would read as 1.5 if the comma locale had a say.
    const Case cases[] = {
        {L"", 0, 0.0},           {L"abc", 0, 0.0},        {L"0", 0, 0.0},
        {L"12.5mm", 12, 12.5},   {L"3.5e2x", 3, 350.0},   {L"  -7", -7, -7.0},
        {L"+4", 4, 4.0},         {L"12.9", 12, 12.9},     {L"1,5", 1, 1.0},
        {L"99999999999", 2147483647, 99999999999.0},      {L"-99999999999", -2147483647 - 1, -99999999999.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CConvertUtil::ToLong(c.text), c.asLong) << c.text;
        EXPECT_DOUBLE_EQ(CConvertUtil::ToDouble(c.text), c.asDouble) << c.text;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(CConvertUtilTest, PointsAnglesAndLengths)
{
    EXPECT_EQ(CConvertUtil::ToPoint3d(cad::Point2d(1, 2), 3), cad::Point3d(1, 2, 3));
    const cad::Point2d flat = CConvertUtil::ToPoint2d(cad::Point3d(4, 5, 6));
    EXPECT_EQ(flat.x, 4);
    EXPECT_EQ(flat.y, 5);

    EXPECT_DOUBLE_EQ(CConvertUtil::AngleToRadian(180), 3.141592653589793);
    EXPECT_DOUBLE_EQ(CConvertUtil::RadianToAngle(3.141592653589793 / 2), 90);
    // The tolerance grows with the angle, from 1e-9 at zero to about 1e-3 at a million degrees.
    for (double degrees : {0.0, 33.3, -270.0, 1e6})
        EXPECT_NEAR(CConvertUtil::RadianToAngle(CConvertUtil::AngleToRadian(degrees)), degrees, 1e-9 * (1 + std::abs(degrees)));

    // The second argument multiplies the metres: 2500 / 1000 * 100 is 250.
    EXPECT_DOUBLE_EQ(CConvertUtil::MMToM(2500, 100), 250);
    EXPECT_DOUBLE_EQ(CConvertUtil::MMToM(1500, 1), 1.5);
}
