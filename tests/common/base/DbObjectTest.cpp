/*
 * Pins down how CDbObject turns a stored Variant into C++ values. Null becomes zero, false or an
 * empty text, integers are rounded and checked for range, and doubles come from numeric types
 * alone. Some conversions refuse a value with a COM error, so callers cannot count on a neutral
 * result for everything that is not null.
 */
#include "ModuleTestSupport.h"

#include "common/base/CDbObject.h"
#include "host/data/OleDate.h"

#include <gtest/gtest.h>

using cad::Variant;
using cad::VarType;

namespace {

Variant DecimalOf(const char* text)
{
    return Variant::parseDecimal(text);
}

} // namespace

TEST(DbObjectTest, NullValues)
{
    const CDbObject fresh;
    // An object that held 7 and was then set to an empty Variant must behave like one that never
    // had a value.
    CDbObject emptied(Variant(7));
    emptied.Set(Variant());
    for (const CDbObject* value : {&fresh, static_cast<const CDbObject*>(&emptied)}) {
        EXPECT_TRUE(value->IsNull());
        EXPECT_FALSE(value->ToBool());
        EXPECT_EQ(value->ToByte(), 0);
        EXPECT_EQ(value->ToShort(), 0);
        EXPECT_EQ(value->ToInteger(), 0);
        EXPECT_EQ(value->ToDouble(), 0.0);
        EXPECT_EQ(value->ToString(), L"");
        EXPECT_EQ(value->ToDateTime(), 0);
    }
    // A stored zero gives the same number as null, so IsNull is needed to tell them apart.
    EXPECT_FALSE(CDbObject(Variant(0)).IsNull());
}

TEST(DbObjectTest, IntegerConversions)
{
    struct Case {
        Variant value;
        std::int32_t integer;
    };
    // Floating values go to the nearest integer, as -7.6 giving -8 shows, and halves go to the
    // even neighbour: 2.5 gives 2, 3.5 gives 4.
    const Case cases[] = {
        {Variant(std::int16_t{-2}), -2},
        {Variant(std::int32_t{-70000}), -70000},
        {DecimalOf("12345"), 12345},
        {DecimalOf("-2.5"), -2},
        {Variant(2.5), 2}, // floating values round halves to even
        {Variant(3.5), 4},
        {Variant(-7.6), -8},
        {Variant(1.5f), 2},
        {Variant::fromInteger(VarType::uint8, 200), 200},
        {Variant(std::int64_t{123456}), 123456},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDbObject(c.value).ToInteger(), c.integer) << CDbObject(c.value).ToString();
        EXPECT_EQ(CDbObject(c.value).ToLong(), c.integer);
    }
    // Values beyond 2147483647 raise an error and are not wrapped or clipped.
    EXPECT_EQ(ComErrorCodeOf([] { CDbObject(DecimalOf("3000000000")).ToInteger(); }), cad::comcode::overflow);
    EXPECT_EQ(ComErrorCodeOf([] { CDbObject(Variant(1e12)).ToLong(); }), cad::comcode::overflow);
}

TEST(DbObjectTest, DoubleConversions)
{
    struct Case {
        Variant value;
        double number;
    };
    // Texts, booleans and dates give 0.0, so L"12.5" is not parsed. The numbers chosen have exact
    // binary forms, which allows the plain equality test below.
    const Case cases[] = {
        {Variant(0.125), 0.125},         {Variant(2.5f), 2.5},           {Variant(std::int16_t{-3}), -3.0},
        {Variant(std::int32_t{40}), 40}, {DecimalOf("12.75"), 12.75},      {Variant(std::int64_t{1} << 40), 1099511627776.0},
        {Variant(L"12.5"), 0.0},         {Variant(true), 0.0},           {Variant::fromDate(2.0), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDbObject(c.value).ToDouble(), c.number) << static_cast<int>(c.value.type());
}

TEST(DbObjectTest, StoredBitsAndTexts)
{
    EXPECT_TRUE(CDbObject(Variant(true)).ToBool());
    EXPECT_FALSE(CDbObject(Variant(false)).ToBool());
    EXPECT_EQ(CDbObject(Variant(std::int16_t{-2})).ToShort(), -2);
    // ToByte keeps the low byte, 0x34 of 0x1234, without the range check that ToInteger makes.
    EXPECT_EQ(CDbObject(Variant(std::int32_t{0x1234})).ToByte(), 0x34);
    EXPECT_EQ(CDbObject(Variant(std::int32_t{0})).ToString(), L"0");
    EXPECT_EQ(CDbObject(Variant(L"设备")).ToString(), L"设备");
    EXPECT_EQ(CDbObject(Variant(12.5)).ToString(), L"12.5");
    // Trailing zeros of a decimal are dropped, so its text need not match the one it was parsed
    // from.
    EXPECT_EQ(CDbObject(DecimalOf("12.50")).ToString(), L"12.5");
    EXPECT_EQ(ComErrorCodeOf([] { CDbObject(Variant(std::vector<std::uint8_t>{1})).ToString(); }),
              cad::comcode::typeMismatch);
}

TEST(DbObjectTest, DatesAsLocalTimes)
{
    // Day 0 of an OLE date is 30 December 1899. It and the other date from 1899 give 0, while a
    // date in 1950 is an error.
    EXPECT_EQ(CDbObject(Variant::fromDate(0.0)).ToDateTime(), 0);
    EXPECT_EQ(CDbObject(Variant::fromDate(cad::oleDateFromParts({1899, 1, 1, 0, 0, 0}))).ToDateTime(), 0);
    EXPECT_EQ(ComErrorCodeOf([] { CDbObject(Variant::fromDate(cad::oleDateFromParts({1950, 6, 1, 0, 0, 0}))).ToDateTime(); }),
              cad::comcode::invalidArg);

    // A tm counts years from 1900 and months from 0, so month 2 is March. With tm_isdst at -1,
    // mktime works out daylight saving itself, and the expected value follows the local time zone.
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const std::time_t expected = std::mktime(&local);
    EXPECT_EQ(CDbObject(Variant::fromDate(cad::oleDateFromParts({2021, 3, 4, 5, 6, 7}))).ToDateTime(), expected);
}
