/*
 * Checks how a Variant turns into text, numbers, truth values, dates and raw bits, and how OLE
 * dates map to calendar parts and back. Most checks compare one conversion with a literal. Failing
 * conversions run in a lambda passed to comErrorCode, whose result is compared with the expected
 * code, so a bad type and an overflow stay distinct. The tests share no state and can run in any
 * order.
 */
#include "host/data/OleDate.h"
#include "host/data/Variant.h"
#include "host/platform/ComError.h"

#include "ComErrorCode.h"

#include <gtest/gtest.h>

using namespace cad;

// Doubles print with at most 15 significant digits and floats with 7, so 123456789012345678.0 ends
// in ...346E+17. Decimals lose trailing zeros, and a date without a day or without a time prints
// just the other part.
TEST(Variant, TextAsTheOriginalConvertsIt)
{
    const struct {
        Variant value;
        std::wstring text;
    } cases[] = {
        {Variant(12.0), L"12"},
        {Variant(0.1), L"0.1"},
        {Variant(-0.0), L"0"},
        {Variant(1e20), L"1E+20"},
        {Variant(123456789012345678.0), L"1.23456789012346E+17"},
        {Variant(1.0f / 3.0f), L"0.3333333"},
        {Variant(int32_t{0}), L"0"},
        {Variant(int16_t{-2}), L"-2"},
        {Variant(true), L"True"},
        {Variant::parseDecimal("-012.3400"), L"-12.34"},
        {Variant::parseDecimal("0.000"), L"0"},
        {Variant::fromDate(oleDateFromParts({2020, 1, 5, 13, 4, 5})), L"2020/1/5 13:04:05"},
        {Variant::fromDate(oleDateFromParts({1950, 6, 1})), L"1950/6/1"},
        {Variant::fromDate(0.5), L"12:00:00"},
        {Variant(), L""},
        {Variant(L"设备"), L"设备"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toText(), c.text);
    EXPECT_EQ(comErrorCode([] { Variant::null().toText(); }), comcode::typeMismatch);
    EXPECT_EQ(comErrorCode([] { Variant(std::vector<uint8_t>{1}).toText(); }), comcode::typeMismatch);
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and the decimal -7.5 gives -8. True
// counts as -1, and an empty Variant as 0, while null and empty text are type mismatches.
TEST(Variant, NumberConversionsRoundHalfToEvenAndCheckRange)
{
    EXPECT_EQ(Variant(2.5).toInt32(), 2);
    EXPECT_EQ(Variant(3.5).toInt32(), 4);
    EXPECT_EQ(Variant(-2.5).toInt32(), -2);
    EXPECT_EQ(Variant::parseDecimal("12345").toInt32(), 12345);
    EXPECT_EQ(Variant::parseDecimal("-7.5").toInt32(), -8);
    EXPECT_EQ(Variant(L" 42 ").toInt32(), 42);
    EXPECT_EQ(Variant(L"1.5e1").toDouble(), 15.0);
    EXPECT_EQ(Variant(true).toInt32(), -1);
    EXPECT_EQ(Variant().toInt32(), 0);
    EXPECT_DOUBLE_EQ(Variant::parseDecimal("12.25").toDouble(), 12.25);
    EXPECT_EQ(comErrorCode([] { Variant(L"12abc").toInt32(); }), comcode::typeMismatch);
    EXPECT_EQ(comErrorCode([] { Variant(L"").toDouble(); }), comcode::typeMismatch);
    EXPECT_EQ(comErrorCode([] { Variant::null().toInt32(); }), comcode::typeMismatch);
    EXPECT_EQ(comErrorCode([] { Variant(3e9).toInt32(); }), comcode::overflow);
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a conversion that merely truncated
    // would return 0 here.
    EXPECT_EQ(comErrorCode([] { Variant::parseDecimal("4294967296").toInt32(); }), comcode::overflow);
    EXPECT_TRUE(Variant(L"TRUE").toBool());
    EXPECT_FALSE(Variant(L"0").toBool());
    // Malformed decimal text yields null instead of throwing, so callers have to test for it.
    EXPECT_TRUE(Variant::parseDecimal("1.2.3").isNull());
    EXPECT_TRUE(Variant::parseDecimal("").isNull());
}

TEST(Variant, RawBitsAreWhatTheOriginalStores)
{
    // Narrow values are not sign-extended: an int16 of -2 fills just the low 16 bits.
    EXPECT_EQ(Variant(int16_t{-2}).rawBits(), 0xFFFEu);
    EXPECT_EQ(Variant(int32_t{-1}).rawBits(), 0xFFFFFFFFu);
    EXPECT_EQ(Variant(true).rawBits(), 0xFFFFu);
    EXPECT_EQ(Variant(1.0).rawBits(), 0x3FF0000000000000u);
    EXPECT_EQ(Variant(1.0f).rawBits(), 0x3F800000u);
    // The sign of a decimal is not part of these bits.
    EXPECT_EQ(Variant::parseDecimal("-12345").rawBits(), 12345u);
    EXPECT_EQ(Variant(L"x").rawBits(), 0u);
    EXPECT_EQ(Variant(1.0).integer(), 0);
    EXPECT_EQ(Variant::fromInteger(VarType::uint8, 200).type(), VarType::uint8);
}

TEST(OleDate, CalendarRoundTrips)
{
    const struct {
        double date;
        DateTimeParts parts;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {2.0, {1900, 1, 1, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},
        {18268.0, {1950, 1, 5, 0, 0, 0}},
        {43835.5, {2020, 1, 5, 12, 0, 0}},
        {60.0, {1900, 2, 28, 0, 0, 0}},
        {61.0, {1900, 3, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const DateTimeParts p = oleDateToParts(c.date);
        EXPECT_EQ(std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second),
                  std::tie(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute, c.parts.second))
            << c.date;
        EXPECT_DOUBLE_EQ(oleDateFromParts(c.parts), c.date);
    }
    EXPECT_EQ(oleDateToParts(1.0 - 1e-9).day, 31); // rounds up to the next day's midnight
    EXPECT_DOUBLE_EQ(Variant(L"2020-01-05 12:00:00").toDate(), 43835.5);
    EXPECT_DOUBLE_EQ(Variant(L"2020/1/5T12:00").toDate(), 43835.5);
    EXPECT_THROW(Variant(L"2020-13-05").toDate(), ComError);
}
