/*
 * Runs tables of texts through the alphanumeric checks and the number increment. Each row goes
 * through the parallel variants of a function, which must agree: the two classes' alphanumeric
 * checks, and the increment into a second string and in place.
 */
#include "appcommon/CDataFormatUtility.h"
#include "appcommon/CNumberUtility.h"

#include <gtest/gtest.h>

TEST(CDataFormatUtilityTest, LettersAndDigitsOfTheWholeText)
{
    struct Case {
        const wchar_t* text;
        bool alphaNumeric;
        bool trailingDigits;
    };
    // Only ASCII letters and digits count, so Chinese and full-width characters fail, as do blanks
    // and a final line break. Digits alone, as in "7", satisfy the trailing digits check; empty
    // text fails both.
    for (const Case& c :
         {Case{L"AB12", true, true}, Case{L"7", true, true}, Case{L"ab", true, false}, Case{L"12K", true, false},
          Case{L"", false, false}, Case{L"A 1", false, false}, Case{L" A1", false, false}, Case{L"A1\n", false, false},
          Case{L"桥1", false, false}, Case{L"A-1", false, false}, Case{L"Ａ1", false, false}}) {
        EXPECT_EQ(CDataFormatUtility::IsAlphaNumeric(c.text), c.alphaNumeric) << c.text;
        EXPECT_EQ(CDataFormatUtility::IsAlphaNumericWithTrailingDigits(c.text), c.trailingDigits) << c.text;
        EXPECT_EQ(CNumberUtility::IsAlphanumericText(c.text), c.alphaNumeric) << c.text;
    }
}

TEST(CNumberUtilityTest, NextNumberKeepsTheWidth)
{
    struct Case {
        const wchar_t* text;
        bool changed;
        const wchar_t* result;
    };
    // Leading zeros keep the width, as in A009 to A010, and a carry out of the first digit widens
    // it, as in A99 to A100. The eleven nines do not fit a 32-bit integer.
    for (const Case& c :
         {Case{L"A009", true, L"A010"}, Case{L"A99", true, L"A100"}, Case{L"7", true, L"8"}, Case{L"B0", true, L"B1"},
          Case{L"SN99999999999", true, L"SN100000000000"}, Case{L"设备1", false, L"设备1"}, Case{L"A1-", false, L"A1-"},
          Case{L"AB", false, L"AB"}, Case{L"", false, L""}}) {
        // The old content must go even when nothing is incremented: the result is then the input
        // text.
        std::wstring result = L"stale";
        EXPECT_EQ(CNumberUtility::IncrementNumberText(c.text, result), c.changed) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
        std::wstring inPlace = c.text;
        EXPECT_EQ(CNumberUtility::IncrementNumberTextInPlace(inPlace), c.changed) << c.text;
        EXPECT_EQ(inPlace, c.result) << c.text;
    }
}
