/*
 * Checks the evaluation of formula texts without variables, and the conversion of wide text to GBK
 * bytes.
 */
#include "appcommon/CCalculateExpresstionUtil.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CCalculateExpresstionUtilTest, FormulasAndWhatDoesNotEvaluate)
{
    // A formula that is empty, unbalanced or holds an unknown name yields 0, so the caller cannot
    // tell failure from a true zero.
    const struct {
        const wchar_t* formula;
        double value;
    } cases[] = {{L"2*(3+4)", 14.0},
                 {L"10/4", 2.5},
                 {L"12.50", 12.5},
                 {L"12.50*1.05+2", 15.125},
                 {L" 3 ^ 2 ", 9.0},
                 {L"sqrt(16)+_pi-_pi", 4.0},
                 {L"", 0.0},
                 {L"[数量]*1.05", 0.0},
                 {L"12.50*[根数]", 0.0},
                 {L"2*(3+4", 0.0},
                 {L"x+1", 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CCalculateExpresstionUtil::Calculate(c.formula), c.value)
            << static_cast<int>(std::wcslen(c.formula));
}

TEST(CCalculateExpresstionUtilTest, TheAnsiTextKeepsAsciiAndTakesGbk)
{
    const auto ascii = CCalculateExpresstionUtil::ToAnsiString(L"1.25*4");
    EXPECT_STREQ(ascii.get(), "1.25*4");
    const auto chinese = CCalculateExpresstionUtil::ToAnsiString(L"数量");
    EXPECT_STREQ(chinese.get(), "\xCA\xFD\xC1\xBF");
    // The temporary that owns the buffer lives until the end of the full expression, long enough
    // for the comparison.
    EXPECT_STREQ(CCalculateExpresstionUtil::ToAnsiString(L"").get(), "");
}
