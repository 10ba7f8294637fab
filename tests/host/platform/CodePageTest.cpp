#include "host/platform/CodePage.h"
#include "host/platform/TextCase.h"

#include <gtest/gtest.h>

#include <random>

using namespace cad;

TEST(CodePage, GbkRoundTripOfChineseText)
{
    const std::wstring text = L"弱电桥架 设备编号-12 打开数据库连接失败!详细信息: €";
    const std::string gbk = toAnsi(text);
    EXPECT_EQ(gbk.substr(0, 4), "\xC8\xF5\xB5\xE7"); // 弱电
    EXPECT_EQ(static_cast<unsigned char>(gbk.back()), 0x80); // the euro sign of code page 936
    EXPECT_EQ(fromAnsi(gbk), text);
    EXPECT_EQ(toWide(CodePage::oem, toMultiByte(CodePage::oem, text)), text);
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(fromUtf16(toUtf16(text)), text);
}

TEST(CodePage, CharactersOutsideGbkBecomeTheDefaultChar)
{
    bool usedDefault = false;
    EXPECT_EQ(toAnsi(L"a\U0001F600b", &usedDefault), "a?b");
    EXPECT_TRUE(usedDefault);
    toAnsi(L"中文", &usedDefault);
    EXPECT_FALSE(usedDefault);
}

TEST(CodePage, InvalidInputIsReplacedNeverFatal)
{
    EXPECT_EQ(fromUtf8("a\xFF" "b"), L"a\uFFFDb");
    EXPECT_EQ(fromUtf8("ab\xE4\xB8"), L"ab\uFFFD"); // cut off at the end
    EXPECT_EQ(fromAnsi("x\xFF" "y"), L"x\uFFFDy");
    EXPECT_EQ(toUtf8(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(fromUtf16(std::u16string{u'a', static_cast<char16_t>(0xDC00), u'b'}), L"a\uFFFDb");

    // Random bytes: no crash, and one clean-up pass gives stable, valid text.
    std::mt19937 random(42);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        for (const CodePage cp : {CodePage::ansi, CodePage::utf8}) {
            const std::string clean = toMultiByte(cp, toWide(cp, bytes));
            EXPECT_EQ(toMultiByte(cp, toWide(cp, clean)), clean);
        }
        const std::wstring wide = fromUtf8(bytes);
        EXPECT_EQ(fromUtf8(toUtf8(wide)), wide);
    }
}

TEST(CodePage, LeadBytesAreThoseTheConverterPairs)
{
    // A lead byte and a trail byte make one character (some leads pair only
    // with trail bytes of the upper half); any other byte stands alone.
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = [&](char trail) {
            const std::wstring text = fromAnsi(std::string{static_cast<char>(byte), trail});
            return text.size() == 1 && text[0] != L'\uFFFD';
        };
        const bool paired = character('\x40') || character('\xA1');
        EXPECT_EQ(isAnsiLeadByte(static_cast<unsigned char>(byte)), paired) << byte;
    }
}

TEST(CodePage, NamedCodePagesAnswerWhatTheyLack)
{
    EXPECT_EQ(characterInCodePage("CP936", L'中'), "\xD6\xD0");
    EXPECT_EQ(characterInCodePage("CP1252", L'Ä'), "\xC4");
    EXPECT_EQ(characterInCodePage("CP936", L'Ǆ'), "");
    EXPECT_EQ(characterInCodePage("CP1252", L'中'), "");
    EXPECT_EQ(fromCodePage("CP1252", "\xC4\x80"), L"Ä€");
    EXPECT_EQ(fromCodePage("CP936", "a\xFF" "b"), L"a\uFFFDb");
    EXPECT_EQ(fromCodePage("NO-SUCH-PAGE", "abc"), L"");
    EXPECT_EQ(characterInCodePage("NO-SUCH-PAGE", L'a'), "");
}

TEST(CodePage, BufferFormsCountAsTheOriginal)
{
    // With length -1 the terminator is converted and counted.
    EXPECT_EQ(wideCharToMultiByte(CodePage::ansi, L"中a", -1, nullptr, 0), 4);
    EXPECT_EQ(wideCharToMultiByte(CodePage::ansi, L"中a", 2, nullptr, 0), 3);
    EXPECT_EQ(wideCharToMultiByte(CodePage::utf8, L"中a", -1, nullptr, 0), 5);
    char buffer[8] = {};
    EXPECT_EQ(wideCharToMultiByte(CodePage::ansi, L"中a", -1, buffer, 3), 0); // too small
    EXPECT_EQ(wideCharToMultiByte(CodePage::ansi, L"中a", -1, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "\xD6\xD0" "a");

    EXPECT_EQ(multiByteToWideChar(CodePage::ansi, buffer, -1, nullptr, 0), 3);
    wchar_t wide[4] = {};
    EXPECT_EQ(multiByteToWideChar(CodePage::ansi, buffer, -1, wide, 4), 3);
    EXPECT_STREQ(wide, L"中a");
    EXPECT_EQ(multiByteToWideChar(CodePage::ansi, nullptr, -1, wide, 4), 0);
    EXPECT_EQ(multiByteToWideChar(CodePage::ansi, buffer, 0, wide, 4), 0);
}

TEST(CodePage, DecodeTextAcceptsUtf8WithBom)
{
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" "\xE4\xB8\xAD=1"), L"中=1");
    EXPECT_EQ(decodeText("\xD6\xD0=1"), L"中=1");
    EXPECT_EQ(decodeText("\xE4\xB8\xAD", CodePage::utf8), L"中");
}

// A long text is decoded in pieces of 4 MiB: a character cut by a piece's
// end, and a bad byte at its end, decode as in one piece.
TEST(CodePage, DecodeTextOfManyPiecesCutsNoCharacter)
{
    const size_t piece = size_t{4} << 20;
    const struct {
        const char* what;
        std::string head;
        std::string across; // the bytes from the piece's last one on
        std::wstring decoded;
    } cases[] = {
        {"GBK, a character across the end", "", "\xD6\xD0", L"中"},
        {"UTF-8, a character across the end", "\xEF\xBB\xBF", "\xE4\xB8\xAD", L"中"},
        {"GBK, a bad byte at the end, then a character", "", "\xFF\xD6\xD0", L"\uFFFD中"},
        {"UTF-8, a lone continuation byte at the end", "\xEF\xBB\xBF", "\x80" "a", L"\uFFFDa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The piece's last byte is the first of "across".
        const std::string text = c.head + std::string(piece - 1, 'a') + c.across + std::string(piece, 'b');
        const std::wstring expected = std::wstring(piece - 1, L'a') + c.decoded + std::wstring(piece, L'b');
        EXPECT_TRUE(decodeText(text) == expected);
    }
    // A lead byte cut by the end of the last piece is one bad byte.
    EXPECT_TRUE(decodeText(std::string(piece - 1, 'a') + "\xD6") == std::wstring(piece - 1, L'a') + L"\uFFFD");
}

TEST(TextCase, FoldsBeyondAsciiWhateverTheLocale)
{
    EXPECT_TRUE(equalsNoCase(L"Block\\ÄRZTE.DWG", L"block\\ärzte.dwg"));
    EXPECT_TRUE(equalsNoCase(L"设备", L"设备"));
    EXPECT_FALSE(equalsNoCase(L"ab", L"abc"));
    EXPECT_TRUE(endsWithNoCase(L"a.DwG", L".dwg"));
    EXPECT_FALSE(endsWithNoCase(L"g", L".dwg"));
}

TEST(TextCase, ChangesTheCaseOfAWholeText)
{
    EXPECT_EQ(toUpper(L"Insert_Block 2.dxf"), L"INSERT_BLOCK 2.DXF");
    EXPECT_EQ(toLower(L"Insert_Block 2.DXF"), L"insert_block 2.dxf");
    EXPECT_EQ(toUpper(L""), L"");
}
