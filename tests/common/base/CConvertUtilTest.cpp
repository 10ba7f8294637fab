#include "common/base/CConvertUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>

TEST(CConvertUtilTest, NumbersToText)
{
    struct Case {
        double value;
        int precision;
        bool trim;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {1.5, 3, true, L"1.5"},        {2.0, 2, true, L"2"},          {100.0, 0, true, L"100"},
        {0.004, 2, true, L"0"},        {-0.004, 2, false, L"0.00"},   {1.005, 2, false, L"1.01"},
        {12.3456, 2, false, L"12.35"}, {1234.5, 6, false, L"1234.500000"}, {-2.50, 2, true, L"-2.5"},
        {1e20, 2, true, L"100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConvertUtil::ToString(c.value, c.precision, c.trim), c.expected) << c.value;
}

// A printed number rounds as its decimal value reads: a half goes away from
// zero, also where the nearest double lies just below the half (30.345 is
// 30.344999999999998863... in binary, which printf rounds down).
TEST(CConvertUtilTest, DecimalHalvesRoundAwayFromZero)
{
    struct Case {
        double value;
        int precision;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {10.775, 2, L"10.78"},  {30.345, 2, L"30.35"},  {2.675, 2, L"2.68"},    {0.005, 2, L"0.01"},
        {0.015, 2, L"0.02"},    {-2.675, 2, L"-2.68"},  {-30.345, 2, L"-30.35"}, {-0.005, 2, L"-0.01"},
        {0.125, 2, L"0.13"},    {0.5, 0, L"1"},         {2.5, 0, L"3"},         {-2.5, 0, L"-3"},
        {9.995, 2, L"10.00"},   {99.5, 0, L"100"},      {0.0049, 2, L"0.00"},   {-0.0049, 2, L"0.00"},
        {1.0005, 3, L"1.001"},  {76.875, 2, L"76.88"},  {0.0, 2, L"0.00"},      {123456.785, 2, L"123456.79"},
        {0.1 + 0.2, 2, L"0.30"}, {1e-300, 2, L"0.00"},  {5e-3, 0, L"0"},        {1.25, 7, L"1.2500000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConvertUtil::ToString(c.value, c.precision, false), c.expected) << c.value;
}

// One route summed in any order prints one figure: 2.8 + 0.8 + 7.175 is
// 10.775 whatever the order of the sum, though the doubles differ in
// their last place.
TEST(CConvertUtilTest, OneSumInAnyOrderPrintsOneFigure)
{
    const double parts[] = {2.8, 0.8, 7.175};
    const double forward = (parts[0] + parts[1]) + parts[2];
    const double backward = (parts[2] + parts[1]) + parts[0];
    const double middle = (parts[1] + parts[2]) + parts[0];
    for (const double sum : {forward, backward, middle})
        EXPECT_EQ(CConvertUtil::ToString(sum, 2, false), L"10.78") << sum;

    EXPECT_EQ(CConvertUtil::ToString(std::int32_t{-2147483647 - 1}), L"-2147483648");
    EXPECT_EQ(CConvertUtil::ToString(std::uint32_t{3000000000u}), L"3000000000");
    EXPECT_EQ(CConvertUtil::ToString(static_cast<unsigned char>(255)), L"255");
}

TEST(CConvertUtilTest, TimeWithoutSeconds)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 9;
    local.tm_hour = 7;
    local.tm_min = 5;
    local.tm_sec = 59;
    local.tm_isdst = -1;
    const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(CConvertUtil::ToString(time), L"2024-02-09 07:05");
}

TEST(CConvertUtilTest, TextToNumbersIgnoresTheProcessLocale)
{
    // A locale with a decimal comma, when the system has one, must not matter.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const wchar_t* text;
        std::int32_t asLong;
        double asDouble;
    };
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
    for (double degrees : {0.0, 33.3, -270.0, 1e6})
        EXPECT_NEAR(CConvertUtil::RadianToAngle(CConvertUtil::AngleToRadian(degrees)), degrees, 1e-9 * (1 + std::abs(degrees)));

    EXPECT_DOUBLE_EQ(CConvertUtil::MMToM(2500, 100), 250);
    EXPECT_DOUBLE_EQ(CConvertUtil::MMToM(1500, 1), 1.5);
}
