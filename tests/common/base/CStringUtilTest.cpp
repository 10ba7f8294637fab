/*
 * Pins down the text helpers of CStringUtil, mostly through tables of inputs and expected results.
 * The helpers split, join, trim and replace text, find and count up numbers inside it, compare
 * texts and convert between wide characters and GBK bytes. Output arguments are mostly preset to
 * "stale" or -1, so a case also shows whether a helper overwrites them or leaves them alone.
 * Failed checks usually print the input text, which tells the rows of a table apart.
 */
#include "common/base/CStringUtil.h"

#include <gtest/gtest.h>

#include <cstring>

using Texts = std::vector<std::wstring>;

// The separator is matched as a whole, so "--" does not cut at a single '-'. Blanks at the end of
// the text are removed before the cut, and a text that is empty by then gives no pieces, even when
// empty ones are kept. A separator at the very end does give an empty last piece in that mode. An
// empty separator returns the text in one piece.
TEST(CStringUtilTest, SplitKeepsOrDropsEmptyPieces)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        bool keepEmpty;
        Texts expected;
    };
    const Case cases[] = {
        {L"1,2,3", L",", false, {L"1", L"2", L"3"}},
        {L"1,2,3   ", L",", false, {L"1", L"2", L"3"}},  // trailing blanks go first
        {L"a,,b,", L",", true, {L"a", L"", L"b", L""}},
        {L"a,,b,", L",", false, {L"a", L"b"}},
        {L"x", L",", true, {L"x"}},
        {L"", L",", true, {}},
        {L"   ", L",", true, {}},
        {L"a--b-c", L"--", true, {L"a", L"b-c"}},
        {L" a , b\t", L",", true, {L" a ", L" b\t"}},  // pieces and other white space stay
        {L"a,b\t ", L",", true, {L"a", L"b\t"}},       // only the blanks after the tab go
        {L"200*50", L"*", true, {L"200", L"50"}},
        {L"C:\\a;D:\\b;", L";", true, {L"C:\\a", L"D:\\b", L""}},
        {L"abc", L"", true, {L"abc"}},
    };
    for (const auto& c : cases) {
        Texts parts{L"stale"};
        CStringUtil::Split(c.text, c.separator, parts, c.keepEmpty);
        EXPECT_EQ(parts, c.expected) << c.text << " at " << c.separator;
    }
}

// Trailing separator characters are removed from the joined text, including those that came with
// the last part: "a" and "b,," first make "a,b,," and end as "a,b". Empty parts at the end are
// lost this way, so Join does not undo a Split that kept them.
TEST(CStringUtilTest, JoinDropsTrailingSeparatorCharacters)
{
    struct Case {
        Texts parts;
        const wchar_t* separator;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{L"a", L"b"}, L",", L"a,b"},
        {{L"a", L"b,,"}, L",", L"a,b"},
        {{L"a", L""}, L",", L"a"},
        {{}, L",", L""},
        {{L"a", L"b*"}, L"*,", L"a*,b"},  // the separator's characters act as a set
        {{L"a", L"b"}, L"", L"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringUtil::Join(c.parts, c.separator), c.expected);
}

// A line feed ends a line and does not begin another, so "\r\n" is one empty line while an empty
// text has none. Compare Split, where a separator at the end adds a piece.
TEST(CStringUtilTest, SplitLinesBreaksAtLineFeeds)
{
    struct Case {
        const wchar_t* text;
        Texts expected;
    };
    const Case cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a\nb", {L"a", L"b"}},
        {L"a\r\nb\r\n", {L"a", L"b"}},       // nothing after the final break
        {L"a\n\n\nb", {L"a", L"", L"", L"b"}}, // empty lines inside stay
        {L"\r\n", {L""}},
        {L"a\rb\r\r\n", {L"a\rb\r"}},      // only the CR right before LF goes
        {L"[x]\n", {L"[x]"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStringUtil::SplitLines(c.text), c.expected) << testing::PrintToString(std::wstring(c.text));
}

// Replacing goes on until the search text is gone, so results may be replaced again: "aab" becomes
// "ab" and then "b". A replacement that contains the search text would never come to an end this
// way and is applied once. An empty search text changes nothing.
TEST(CStringUtilTest, ReplaceLeavesNoOccurrence)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* find;
        const wchar_t* with;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"C:\\\\a\\\\\\\\b", L"\\\\", L"\\", L"C:\\a\\b"},
        {L"a\\\\\\\\\\\\\\\\b", L"\\\\", L"\\", L"a\\b"},  // eight backslashes collapse to one
        {L"a,,,,b,,c", L",,", L",", L"a,b,c"},
        {L"x-y-z", L"-", L"", L"xyz"},
        {L"aab", L"ab", L"b", L"b"},  // the replacement makes a new occurrence before it
        {L"abc", L"", L"x", L"abc"},
        {L"a.b", L".", L"..", L"a..b"},  // a replacement holding the search text: once
        {L"无变化", L"x", L"y", L"无变化"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringUtil::Replace(c.text, c.find, c.with), c.expected) << c.text;
}

TEST(CStringUtilTest, TrimRightStartWithAndFileName)
{
    // All kinds of white space go at the end, whereas Split removes only blanks there. White space
    // at the front stays.
    EXPECT_EQ(CStringUtil::TrimRight(L" a b \t\r\n\v\f"), L" a b");
    EXPECT_EQ(CStringUtil::TrimRight(L" \t"), L"");

    // An empty text starts with nothing, not even an empty prefix, though a text with content does
    // start with an empty prefix.
    EXPECT_FALSE(CStringUtil::StartWith(L"", L""));
    EXPECT_TRUE(CStringUtil::StartWith(L"abc", L""));
    EXPECT_TRUE(CStringUtil::StartWith(L"abc", L"ab"));
    EXPECT_FALSE(CStringUtil::StartWith(L"abc", L"AB"));
    EXPECT_FALSE(CStringUtil::StartWith(L"ab", L"abc"));

    std::wstring folder = L"keep", name = L"keep";
    // Without a folder separator the call fails and leaves both outputs as they were.
    EXPECT_FALSE(CStringUtil::GetFileName(L"a.dwg", folder, name));
    EXPECT_EQ(folder + name, L"keepkeep");
    EXPECT_TRUE(CStringUtil::GetFileName(L"D:\\工程\\a.dwg", folder, name));
    EXPECT_EQ(folder, L"D:\\工程");
    EXPECT_EQ(name, L"a.dwg");
    // The cut is at the last slash here; the backslash before it stays part of the folder.
    EXPECT_TRUE(CStringUtil::GetFileName(L"/srv/app\\x/b.dwg", folder, name));
    EXPECT_EQ(folder, L"/srv/app\\x");
    EXPECT_EQ(name, L"b.dwg");
}

// Despite the names, the two calls return runs of letters, digits and blanks at either end, not
// just digits: "D-12" gives "D" and "12". If no other character breaks the text, the start is
// empty and the end is the whole text. The index of the first digit equals the length of the text
// when it has none, as 3 for "abc".
TEST(CStringUtilTest, NumbersAtTheStartAndTheEnd)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* start;
        const wchar_t* end;
        int firstDigit;
    };
    const Case cases[] = {
        {L"200*50", L"200", L"50", 0},
        {L"*50", L"", L"50", 1},
        {L"50*", L"50", L"", 0},
        {L"D-12", L"D", L"12", 2},
        {L"设备 A3-B 7", L"设备 A3", L"B 7", 4},  // Chinese characters count as letters
        {L"A12", L"", L"A12", 1},  // nothing but letters and digits
        {L"", L"", L"", 0},
        {L"abc", L"", L"abc", 3},
        // A tab is not a blank: it ends the runs like any other character.
        {L"12\t*5", L"12", L"5", 0},
        {L"A\t5", L"A", L"5", 2},
        {L"B 7\t", L"B 7", L"", 2},
    };
    for (const auto& c : cases) {
        std::wstring start = L"stale", end = L"stale";
        CStringUtil::GetNumberFromStart(c.text, start);
        CStringUtil::GetNumberFromEnd(c.text, end);
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
        EXPECT_EQ(CStringUtil::GetFirstDigitIndex(c.text), c.firstDigit) << c.text;
    }
}

// The digits at the end are split off as a number, and their count keeps what the value loses:
// "A007" gives 7 with 3 digits. Without digits at the end both calls return false but still write
// their outputs, with the whole text as prefix and zeros for the rest.
TEST(CStringUtilTest, TrailingDigits)
{
    struct Case {
        const wchar_t* text;
        bool found;
        const wchar_t* prefix;
        int number;
        int digitCount;
    };
    const Case cases[] = {
        {L"L12", true, L"L", 12, 2},
        {L"5", true, L"", 5, 1},
        {L"L", false, L"L", 0, 0},
        {L"", false, L"", 0, 0},
        {L"A007", true, L"A", 7, 3},
        {L"12a", false, L"12a", 0, 0},
        {L"回路0010", true, L"回路", 10, 4},
    };
    for (const auto& c : cases) {
        std::wstring prefix = L"stale";
        int number = -1, digitCount = -1;
        EXPECT_EQ(CStringUtil::GetDigitalFromEnd(c.text, prefix, number, digitCount), c.found) << c.text;
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(digitCount, c.digitCount) << c.text;
        int value = -1;
        EXPECT_EQ(CStringUtil::GetDigitFromEnd(c.text, value), c.found) << c.text;
        EXPECT_EQ(value, c.number) << c.text;
    }
}

// The first run of digits is the number and everything after it is the suffix, later digits
// included: "AB12CD34" leaves "CD34". A text without digits becomes the prefix, with number 0 and
// an empty suffix.
TEST(CStringUtilTest, NumberInTheMiddle)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* prefix;
        int number;
        const wchar_t* suffix;
    };
    const Case cases[] = {
        {L"AB12CD34", L"AB", 12, L"CD34"},
        {L"12", L"", 12, L""},
        {L"AB", L"AB", 0, L""},
        {L"", L"", 0, L""},
        {L"第3层", L"第", 3, L"层"},
    };
    for (const auto& c : cases) {
        std::wstring prefix = L"stale", suffix = L"stale";
        int number = -1;
        CStringUtil::GetNumberFromMiddle(c.text, prefix, number, suffix);
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(suffix, c.suffix) << c.text;
    }
}

// The digits at the end are counted up with their leading zeros kept, so 009 becomes 010, and the
// number gains a digit when the carry runs out of places, as 99 becomes 100.
TEST(CStringUtilTest, IncreaseNumberKeepsPaddingAndGrows)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;  // null: no number to count up
    };
    const Case cases[] = {
        {L"A009", L"A010"}, {L"A99", L"A100"}, {L"12", L"13"},     {L"D-0099", L"D-0100"},
        {L"9", L"10"},      {L"007", L"008"},  {L"B", nullptr},    {L"", nullptr},
        {L"SN99999999999999999999", L"SN100000000000000000000"},  // beyond 32 bits
    };
    for (const auto& c : cases) {
        std::wstring out = L"stale";
        EXPECT_EQ(CStringUtil::IncreaseNumber(c.text, out), c.expected != nullptr) << c.text;
        // On failure the output keeps its old content, and the variant that works in place leaves
        // the text as it is.
        EXPECT_EQ(out, c.expected ? c.expected : L"stale") << c.text;
        std::wstring inPlace = c.text;
        EXPECT_EQ(CStringUtil::IncreaseNumber(inPlace), c.expected != nullptr);
        EXPECT_EQ(inPlace, c.expected ? c.expected : c.text);
    }
}

TEST(CStringUtilTest, Comparisons)
{
    // The ends of the texts are compared as numbers, so 9 comes before 10 although '9' sorts after
    // '1'. What stands before the number has no influence, and two texts without a number at the
    // end are equal.
    EXPECT_EQ(CStringUtil::CompareNumber(L"D-9", L"D-10"), -1);
    EXPECT_EQ(CStringUtil::CompareNumber(L"F-12", L"图/12"), 0);
    EXPECT_EQ(CStringUtil::CompareNumber(L"10", L"9"), 1);
    EXPECT_EQ(CStringUtil::CompareNumber(L"x-", L"y-"), 0);
    EXPECT_EQ(CStringUtil::CompareNumber(L"D\t9", L"D\t10"), -1);  // the numbers after the tabs
    EXPECT_EQ(CStringUtil::CompareNumber(L"D\t9", L"9"), 0);

    // Letters are folded to lower case, which decides where '_' sorts: folded to upper case, 'A'
    // (0x41) would come before it. Only the sign of the result is relied on here.
    EXPECT_EQ(CStringUtil::CompareNoCase(L"abc", L"ABC"), 0);
    EXPECT_LT(CStringUtil::CompareNoCase(L"_a", L"A"), 0);  // '_' (0x5F) before 'a' (0x61)
    EXPECT_LT(CStringUtil::CompareNoCase(L"ab", L"abc"), 0);
    EXPECT_GT(CStringUtil::CompareNoCase(L"b", L"A"), 0);
    // Chinese texts compare in the order of their GBK bytes: 啊 B0A1 < 中 D6D0.
    EXPECT_LT(CStringUtil::CompareNoCase(L"啊", L"中"), 0);
    // GBK second bytes that look like letters are not folded: 癆 (B041) and
    // 癮 (B061) stay different.
    EXPECT_NE(CStringUtil::CompareNoCase(L"癆", L"癮"), 0);
}

TEST(CStringUtilTest, MultiByteConversionsUseGbk)
{
    const auto chars = CStringUtil::WideCharsToChars(L"桥架A");
    // The literal is divided before the A because a hex escape takes in every hex digit that
    // follows, and A is one.
    EXPECT_STREQ(chars.get(), "\xC7\xC5\xBC\xDC" "A");

    struct Case {
        const char* text;
        int length;
        const wchar_t* expected;
    };
    // The length counts bytes, not characters: 2 bytes make the single character 桥. Both 0 and -1
    // convert up to the terminator.
    const Case cases[] = {
        {"\xC7\xC5\xBC\xDC" "A", 0, L"桥架A"},
        {"\xC7\xC5\xBC\xDC" "A", -1, L"桥架A"},
        {"\xC7\xC5\xBC\xDC" "A", 2, L"桥"},
        {"", 0, L""},
    };
    for (const auto& c : cases) {
        std::unique_ptr<wchar_t[]> out;
        int length = -1;
        CStringUtil::CharsToWideChars(c.text, c.length, out, length);
        EXPECT_EQ(length, static_cast<int>(std::wcslen(c.expected)));
        EXPECT_EQ(std::wstring(out.get()), c.expected);
        // The returned length leaves out the terminator, which must still be in the buffer.
        EXPECT_EQ(out[length], L'\0');
    }
}
