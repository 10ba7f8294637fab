#include "appcommon/projectdb/CodePageConversion.h"

#include <gtest/gtest.h>

// Statement texts and paths go through GBK: what it lacks becomes "?".
TEST(CodePageConversionTest, TextsPassThroughTheAnsiCodePage)
{
    const std::string gbk = "\xC5\xE4\xCF\xDF\xBC\xDC";  // 配线架
    EXPECT_EQ(CStringToAnsi(L"配线架"), gbk);
    EXPECT_EQ(CStringToAnsi(L"A\U0001F600B"), "A?B");
    EXPECT_EQ(AnsiToWide(gbk), L"配线架");
    EXPECT_EQ(AnsiToUtf8(gbk), "配线架");
    EXPECT_EQ(Utf8ToAnsi("配线架\U0001F600"), gbk + "?");
    EXPECT_EQ(Utf8ToCString("配线架\U0001F600"), L"配线架\U0001F600");
    EXPECT_EQ(Utf8ToCString(nullptr), L"");
    EXPECT_EQ(Utf8ToAnsi(nullptr), "");
}

// Bound texts and UTF-8 columns skip the ANSI code page: nothing is lost.
TEST(CodePageConversionTest, WideTextReachesUtf8Whole)
{
    EXPECT_EQ(WideToUtf8(L"配线架\U0001F600"), "配线架\U0001F600");
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(Utf8ToCString(WideToUtf8(L"A\u00E9\u4E2D").c_str()), L"A\u00E9\u4E2D");
}
