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
