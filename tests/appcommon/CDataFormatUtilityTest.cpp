/*
 * Runs the text checks of CDataFormatUtility, and its reading and writing of width and height,
 * over tables of cases. Two tables meet by name: one pairs a name with a check, the other lists
 * for a text the names that pass. Nested loops try every check on every text, so a shape accepted
 * by mistake fails the test just as one refused by mistake. A check added to the first table
 * therefore needs its name in each case it accepts.
 */
#include "appcommon/CDataFormatUtility.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

TEST(CDataFormatUtilityTest, EveryCheckAcceptsExactlyItsShapes)
{
    const std::pair<const char*, std::function<bool(const std::wstring&)>> checks[] = {
        {"SignedDecimal", CDataFormatUtility::IsSignedDecimal},
        {"LengthWidthHeight", CDataFormatUtility::IsLengthWidthHeightText},
        {"PositiveInteger", CDataFormatUtility::IsPositiveInteger},
        {"NonNegativeDecimal", CDataFormatUtility::IsNonNegativeDecimal},
        {"AlphaNumeric", CDataFormatUtility::IsAlphaNumeric},
        {"TrailingDigits", CDataFormatUtility::IsAlphaNumericWithTrailingDigits},
        {"IdentifierList", CDataFormatUtility::IsIdentifierList},
        {"SingleLetter", CDataFormatUtility::IsSingleLetter},
        {"Size", CDataFormatUtility::IsSizeText},
        {"NonNegativeInteger", CDataFormatUtility::IsNonNegativeInteger},
        {"TimesNumber", CDataFormatUtility::IsTimesNumberText},
        {"NonZeroInteger", CDataFormatUtility::IsNonZeroInteger},
        {"WidthHeight", CDataFormatUtility::IsWidthHeightText},
    };
    // What a text of digits passes when its value is zero. The two checks that want a digit other
    // than 0 are added by `with` where there is one, as in "007".
    const std::set<std::string> wholeNumber = {"SignedDecimal",  "NonNegativeDecimal", "AlphaNumeric",
                                               "TrailingDigits", "IdentifierList",     "NonNegativeInteger",
                                               "TimesNumber"};
    // `base` is a copy, so wholeNumber stays as it is for the cases after.
    auto with = [](std::set<std::string> base, std::initializer_list<const char*> more) {
        base.insert(more.begin(), more.end());
        return base;
    };
    std::wstring longList;
    // 300 items, each with its comma, and then one without, since a list that ends in a comma
    // fails.
    for (int i = 0; i < 300; ++i)
        longList += L"A" + std::to_wstring(i) + L",";
    longList += L"B-2";

    // The text and the checks it passes; it fails all the others.
    const std::pair<std::wstring, std::set<std::string>> cases[] = {
        {L"", {}},
        {L"200*50", {"WidthHeight", "Size"}},
        {L"200x50", {"Size", "TimesNumber", "AlphaNumeric", "TrailingDigits", "IdentifierList"}},
        {L"2X10", {"Size", "TimesNumber", "AlphaNumeric", "TrailingDigits", "IdentifierList"}},
        {L"200*50*3", {"LengthWidthHeight"}},
        {L"200.5*50", {}},
        {L" 200*50", {}},
        {L"200*50 ", {}},
        {L"0", wholeNumber},
        {L"000", wholeNumber},
        {L"007", with(wholeNumber, {"PositiveInteger", "NonZeroInteger"})},
        {L"1", with(wholeNumber, {"PositiveInteger", "NonZeroInteger"})},
        {L".5", {}},
        {L"5.", {"SignedDecimal", "NonNegativeDecimal", "TimesNumber"}},
        {L"-5", {"SignedDecimal", "IdentifierList"}},
        {L"+2.5", {"SignedDecimal"}},
        {L"1e3", {"AlphaNumeric", "TrailingDigits", "IdentifierList"}},
        {L"4x1.5", {"TimesNumber"}},
        {L"x4", {"TimesNumber", "AlphaNumeric", "TrailingDigits", "IdentifierList"}},
        {L"A1,B-2,C/3", {"IdentifierList"}},
        {L"a@b", {"IdentifierList"}},
        {L"A1", {"AlphaNumeric", "TrailingDigits", "IdentifierList"}},
        {L"A1,", {}},
        {L",A1", {}},
        {L"A1,,B2", {}},
        {L"A 1", {}},
        {L"a", {"SingleLetter", "AlphaNumeric", "IdentifierList"}},
        {L"ab", {"AlphaNumeric", "IdentifierList"}},
        {L"桥", {}},
        {longList, {"IdentifierList"}},
        // Texts of any length are checked without backtracking: pasted
        // thousands of digits end in a plain answer, never an error.
        {std::wstring(20000, L'3') + L"a", {"AlphaNumeric", "IdentifierList"}},
        {std::wstring(120, L'1') + L"x", {"AlphaNumeric", "IdentifierList"}},
        {L"-" + std::wstring(20000, L'0') + L"." + std::wstring(20000, L'9'), {"SignedDecimal"}},
        // A decimal no real number holds is no decimal: read, it would be
        // infinite.
        {std::wstring(20000, L'7'), {"AlphaNumeric", "TrailingDigits", "IdentifierList", "NonNegativeInteger",
                                     "TimesNumber", "PositiveInteger", "NonZeroInteger"}},
    };
    // A set holds a name once or not at all, so count() is 1 or 0. The message shows at most 20
    // characters, as some texts run to tens of thousands.
    for (const auto& [text, passes] : cases)
        for (const auto& [name, check] : checks)
            EXPECT_EQ(check(text), passes.count(name) == 1)
                << name << " of '" << std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), 20))
                << "'";

    struct Parse {
        const wchar_t* text;
        bool read;
        double width, height;
    };
    // "007*08" is read in base ten, not as octal. "200*" leaves both values at -1 though its width
    // could be read: nothing is stored unless the whole text fits. The form with an x passes as a
    // size but is not read here.
    for (const Parse& c : {Parse{L"007*08", true, 7, 8}, Parse{L"200*50", true, 200, 50},
                           Parse{L"200x50", false, -1, -1}, Parse{L"200*", false, -1, -1},
                           Parse{L"1.5*2", false, -1, -1}}) {
        double width = -1, height = -1;
        EXPECT_EQ(CDataFormatUtility::ParseWidthHeight(c.text, width, height), c.read) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }

    struct Format {
        double width, height;
        const wchar_t* text;
    };
    // Values are rounded, not cut: cutting would turn 200 - 5e-8 into 199. The width stays first
    // even when it is the smaller, as in "50*200".
    for (const Format& c : {Format{200, 50, L"200*50"}, Format{199.6, 50, L"200*50"},
                            Format{200 + 5e-8, 50, L"200*50"}, Format{200 - 5e-8, 50, L"200*50"},
                            Format{0.4, 0, L"0*0"}, Format{50, 200, L"50*200"}})
        EXPECT_EQ(CDataFormatUtility::FormatWidthHeight(c.width, c.height), c.text) << c.width;
}
