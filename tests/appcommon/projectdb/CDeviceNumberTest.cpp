/*
 * Checks the display text and the series key formed from a prefix, a number, a digit count and a
 * suffix, including custom numbers and digit counts out of range.
 */
#include "appcommon/projectdb/CDeviceNumber.h"

#include <gtest/gtest.h>

TEST(CDeviceNumberTest, TextAndSeriesKey)
{
    struct Case {
        CDeviceNumber number;
        const wchar_t* text;
        const wchar_t* seriesKey;
        bool numbered;
    };
    // Zeros pad the number up to the digit count, but a longer one is not cut: 7 becomes 007 and
    // 1234 stays whole. The series key is prefix and suffix in capitals around a hyphen. At -1 the
    // prefix alone is the text and the key is empty; at 0 both are empty.
    const Case cases[] = {
        {{L"DS", 7, 3, L"a"}, L"DS007a", L"DS-A", true},
        {{L"DS", 7, 3, L""}, L"DS007", L"DS-", true},
        {{L"ds", 1234, 3, L""}, L"ds1234", L"DS-", true},
        {{L"", 5, 0, L""}, L"5", L"-", true},
        {{L"X-12", -1, 3, L"b"}, L"X-12", L"", true},
        {{L"DS", 0, 3, L"a"}, L"", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.number.ToString(), c.text);
        EXPECT_EQ(c.number.GetSeriesKey(), c.seriesKey);
        EXPECT_EQ(c.number.IsNumbered(), c.numbered);
    }
    CDeviceNumber number(L"FAS-01", 3, 2, L"");
    // After this the number 3 no longer shows: the text is the prefix alone, not FAS-0103.
    number.SetCustom();
    EXPECT_TRUE(number.IsCustom());
    EXPECT_EQ(number.ToString(), L"FAS-01");
}

// A damaged record's digit count pads to the limit instead of asking for
// gigabytes; negative counts pad nothing.
TEST(CDeviceNumberTest, PaddingStopsAtTheDigitLimit)
{
    // The extra 1 in the expected size is the prefix D.
    const std::wstring padded = CDeviceNumber(L"D", 7, 2000000000, L"").ToString();
    EXPECT_EQ(padded.size(), 1u + CDeviceNumber::kMaxDigitCount);
    EXPECT_EQ(padded.substr(padded.size() - 2), L"07");
    EXPECT_EQ(CDeviceNumber(L"D", 7, -5, L"").ToString(), L"D7");
}
