/*
 * Checks the text helpers on tables of short inputs, mostly at the edges: empty text, symbols at
 * either end, no digits, numbers too large for an int. The helpers write into variables of the
 * caller, so the tests fill these beforehand to tell overwriting from appending and from leaving
 * alone. Each table row adds its input to the failure message.
 */
#include "appcommon/CStringUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pieces = std::vector<std::wstring>;

TEST(CStringUtilityTest, TextAroundSymbols)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* before;
        const wchar_t* after;
    };
    // Chinese counts as letters, a space is no symbol.
    for (const Case& c :
         {Case{L"A-B", L"A", L"B"}, Case{L"AB", L"", L""}, Case{L"-AB", L"", L"AB"}, Case{L"AB-", L"AB", L""},
          Case{L"桥架 1#2", L"桥架 1", L"2"}, Case{L"A-B_C", L"A", L"C"}, Case{L"", L"", L""}}) {
        // The "x" must be gone afterwards, even where the result is empty.
        std::wstring before = L"x", after = L"x";
        CStringUtility::GetTextBeforeSymbol(c.text, before);
        CStringUtility::GetTextAfterLastSymbol(c.text, after);
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
    }
}

TEST(CStringUtilityTest, SplittingKeepsEmptyPiecesAndAppends)
{
    struct Case {
        const wchar_t* text;
        Pieces pieces;
    };
    // A text with n separators gives n + 1 pieces: "-a--b" has three dashes and gives four, two of
    // them empty.
    for (const Case& c : {Case{L"a-b-", {L"a", L"b", L""}}, Case{L"ab", {L"ab"}}, Case{L"", {L""}},
                          Case{L"-a--b", {L"", L"a", L"", L"b"}}, Case{L"-", {L"", L""}}}) {
        // The piece already there has to survive in front of the new ones.
        Pieces pieces{L"kept"};
        CStringUtility::SplitText(c.text, L'-', pieces);
        Pieces expected{L"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << c.text;
    }

    Pieces trimmed{L"  earlier\t"};
    // Trimming covers the whole vector, the earlier piece included, and the result is the total
    // size: 1 + 4 = 5.
    EXPECT_EQ(CStringUtility::SplitAndTrim(L" a , b\t,,c ", L',', trimmed), 5);
    EXPECT_EQ(trimmed, (Pieces{L"earlier", L"a", L"b", L"", L"c"}));
}

TEST(CStringUtilityTest, NumbersAtEitherEnd)
{
    struct Case {
        const wchar_t* text;
        bool leading;
        int leadingValue;
        bool trailing;
        int trailingValue;
    };
    // "3-04" has different numbers at its two ends, and the zero in 04 is dropped. Too many digits
    // stop at the largest int, 2147483647, and still count as a number.
    for (const Case& c : {Case{L"K12", false, 0, true, 12}, Case{L"12", true, 12, true, 12},
                          Case{L"12K", true, 12, false, 0}, Case{L"", false, 0, false, 0},
                          Case{L"3-04", true, 3, true, 4}, Case{L"99999999999", true, 2147483647, true, 2147483647}}) {
        // Starting from -1 shows that a failed search writes 0.
        int leading = -1, trailing = -1;
        EXPECT_EQ(CStringUtility::GetLeadingNumber(c.text, leading), c.leading) << c.text;
        EXPECT_EQ(leading, c.leadingValue) << c.text;
        EXPECT_EQ(CStringUtility::GetTrailingNumber(c.text, trailing), c.trailing) << c.text;
        EXPECT_EQ(trailing, c.trailingValue) << c.text;
    }

    std::wstring prefix;
    int number = -1, digits = -1;
    EXPECT_TRUE(CStringUtility::SplitTrailingNumber(L"DS007", prefix, number, digits));
    EXPECT_EQ(prefix, L"DS");
    EXPECT_EQ(number, 7);
    // The digit count keeps what the number loses: 7 with 3 digits can be written as 007 again.
    EXPECT_EQ(digits, 3);
    EXPECT_TRUE(CStringUtility::SplitTrailingNumber(L"42", prefix, number, digits));
    EXPECT_EQ(prefix, L"");
    // Digits inside the text do not count. The whole text becomes the prefix, and both numbers go
    // back to 0.
    EXPECT_FALSE(CStringUtility::SplitTrailingNumber(L"A1B", prefix, number, digits));
    EXPECT_EQ(prefix, L"A1B");
    EXPECT_EQ(number, 0);
    EXPECT_EQ(digits, 0);

    EXPECT_EQ(CStringUtility::FindFirstDigit(L"AB3C4"), 2);
    // Without a digit the result is the length of the text, not -1.
    EXPECT_EQ(CStringUtility::FindFirstDigit(L"ABC"), 3);
}

TEST(CStringUtilityTest, JoiningDropsSeparatorsAtTheEndOnly)
{
    EXPECT_EQ(CStringUtility::JoinText({L"a", L"b", L""}, L","), L"a,b");
    // Joined plainly this would be "a,,b,,". Both separators at the end go, while the empty piece
    // in the middle keeps its place.
    EXPECT_EQ(CStringUtility::JoinText({L"a", L"", L"b", L"", L""}, L","), L"a,,b");
    // The final P of the last line is no part of the paragraph break.
    EXPECT_EQ(CStringUtility::JoinText({L"A", L"TOP"}, L"\\P"), L"A\\PTOP");
    // The separator is also dropped when it came with the last piece itself.
    EXPECT_EQ(CStringUtility::JoinText({L"A", L"TOP\\P"}, L"\\P"), L"A\\PTOP");
    EXPECT_EQ(CStringUtility::JoinText({}, L","), L"");
    EXPECT_EQ(CStringUtility::JoinText({L"a", L"b"}, L""), L"ab");
}

TEST(CStringUtilityTest, SearchingWithoutCase)
{
    EXPECT_EQ(CStringUtility::FindNoCase(L"Cable Tray", L"TRAY"), 6);
    // Positions count characters from 0, so the match after two Chinese characters is at 2.
    EXPECT_EQ(CStringUtility::FindNoCase(L"桥架abc", L"ABC"), 2);
    EXPECT_EQ(CStringUtility::FindNoCase(L"abc", L"x"), -1);

    // The suffix occurs twice, and the earlier one must not hide the one at the end.
    EXPECT_TRUE(CStringUtility::EndsWithNoCase(L"plan.dwg.DWG", L".dwg"));
    EXPECT_TRUE(CStringUtility::EndsWithNoCase(L"Plan.Dwg", L".DWG"));
    EXPECT_FALSE(CStringUtility::EndsWithNoCase(L"plan.dwgx", L".dwg"));
    // The text is shorter than the suffix and must simply fail to match.
    EXPECT_FALSE(CStringUtility::EndsWithNoCase(L"dwg", L".dwg"));
}
