/*
 * Checks saving and loading of text files by lines, down to the bytes on disk, and the error
 * report built on them. Save writes GBK with CR LF and changes to UTF-8 with a mark where the file
 * or the text calls for it. Load accepts both encodings and both line ends but drops empty lines,
 * so a saved list may come back shorter. The fixture supplies a folder for the test files; the
 * report goes to the application folder instead.
 */
#include "BaseTestSupport.h"

#include "common/base/CTextFileUtil.h"

#include "host/platform/Path.h"

namespace fs = std::filesystem;

using Lines = std::vector<std::wstring>;

class CTextFileUtilTest : public BaseFileTest {};

TEST_F(CTextFileUtilTest, SaveWritesGbkLinesWithCrLf)
{
    // The last argument chooses between appending and replacing the file. Empty lines are written
    // out as a bare CR LF.
    EXPECT_TRUE(CTextFileUtil::Save(Path(L"a.txt"), {L"桥架,100", L"", L"end"}, false));
    EXPECT_EQ(ReadBytes(L"a.txt"), "\xC7\xC5\xBC\xDC,100\r\n\r\nend\r\n");
    EXPECT_TRUE(CTextFileUtil::Save(Path(L"a.txt"), {L"more"}, true));
    EXPECT_EQ(ReadBytes(L"a.txt"), "\xC7\xC5\xBC\xDC,100\r\n\r\nend\r\nmore\r\n");
    EXPECT_TRUE(CTextFileUtil::Save(Path(L"a.txt"), {L"new"}, false));
    EXPECT_EQ(ReadBytes(L"a.txt"), "new\r\n");

    EXPECT_TRUE(CTextFileUtil::Save(Path(L"created.txt"), {L"x"}, true));  // append creates the file
    EXPECT_EQ(ReadBytes(L"created.txt"), "x\r\n");

    // A missing folder is not created: the call fails, and the listing below shows that nothing
    // was left behind.
    EXPECT_FALSE(CTextFileUtil::Save(Path(L"missing/a.txt"), {L"x"}, false));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.txt", "created.txt"}));
}

TEST_F(CTextFileUtilTest, Utf8FilesStayUtf8AndNothingBecomesAQuestionMark)
{
    WriteBytes(L"u.txt", "\xEF\xBB\xBF" "a\r\n");
    // The mark at the start of the file decides the encoding of what is appended, so 桥 is written
    // as three UTF-8 bytes instead of two GBK ones.
    EXPECT_TRUE(CTextFileUtil::Save(Path(L"u.txt"), {L"桥"}, true));
    EXPECT_EQ(ReadBytes(L"u.txt"), "\xEF\xBB\xBF" "a\r\n\xE6\xA1\xA5\r\n");

    EXPECT_TRUE(CTextFileUtil::Save(Path(L"g.txt"), {L"桥"}, false));
    // GBK has no code for U+1F600, so the GBK file has to be converted to UTF-8 as a whole; the
    // line already in it must survive the change.
    EXPECT_TRUE(CTextFileUtil::Save(Path(L"g.txt"), {L"€ \U0001F600"}, true));
    Lines lines;
    EXPECT_TRUE(CTextFileUtil::Load(Path(L"g.txt"), lines));
    EXPECT_EQ(lines, (Lines{L"桥", L"€ \U0001F600"}));
    EXPECT_TRUE(ReadBytes(L"g.txt").starts_with("\xEF\xBB\xBF"));
}

// Only lines without any character are skipped; a line of blanks is kept. A file that cannot be
// read gives false and still clears the caller's lines, while an empty file is a success with no
// lines.
TEST_F(CTextFileUtilTest, LoadSkipsEmptyLinesAndAcceptsBothLineEnds)
{
    struct Case {
        const char* what;
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"CR LF", "a\r\n\r\nb\r\n", {L"a", L"b"}},
        {"LF", "a\n\nb", {L"a", L"b"}},
        {"blank kept", "  \r\nx", {L"  ", L"x"}},
        {"GBK", "\xC7\xC5\xBC\xDC\r\n", {L"桥架"}},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xE6\xA1\xA5\xE6\x9E\xB6\n", {L"桥架"}},
        {"empty", "", {}},
        {"lone CR stays", "a\rb\r", {L"a\rb\r"}},
    };
    for (const auto& c : cases) {
        WriteBytes(L"in.txt", c.bytes);
        Lines lines{L"stale"};
        EXPECT_TRUE(CTextFileUtil::Load(Path(L"in.txt"), lines)) << c.what;
        EXPECT_EQ(lines, c.expected) << c.what;
    }
    Lines lines{L"stale"};
    EXPECT_FALSE(CTextFileUtil::Load(Path(L"missing.txt"), lines));
    EXPECT_TRUE(lines.empty());
}

// A longer line is cut every 4095 bytes, counted in GBK and without the line end: 9000 bytes give
// 4095, 4095 and 810. In the last case the two bytes of 桥 would be bytes 4095 and 4096, so the
// first piece stops at 4094 and the second holds 2 + 1 bytes.
TEST_F(CTextFileUtilTest, LongLinesArriveInPiecesOf4095Bytes)
{
    struct Case {
        const char* what;
        std::string line;
        std::vector<size_t> pieceBytes;
    };
    const std::string gbk = "\xC7\xC5";  // 桥
    const Case cases[] = {
        {"4094 bytes", std::string(4094, 'a'), {4094}},
        {"4095 bytes", std::string(4095, 'a'), {4095}},
        {"4096 bytes", std::string(4096, 'a'), {4095, 1}},
        {"9000 bytes", std::string(9000, 'a'), {4095, 4095, 810}},
        // A character is never cut: one byte short of the piece, the next
        // piece starts with the character.
        {"character at the edge", std::string(4094, 'a') + gbk + "b", {4094, 3}},
    };
    for (const auto& c : cases) {
        WriteBytes(L"long.txt", c.line + "\r\nnext\r\n");
        Lines lines;
        ASSERT_TRUE(CTextFileUtil::Load(Path(L"long.txt"), lines));
        ASSERT_EQ(lines.size(), c.pieceBytes.size() + 1) << c.what;
        // The pieces are wide text, so they are turned back into bytes to measure them.
        for (size_t i = 0; i < c.pieceBytes.size(); ++i)
            EXPECT_EQ(cad::toAnsi(lines[i]).size(), c.pieceBytes[i]) << c.what << " piece " << i;
        EXPECT_EQ(lines.back(), L"next") << c.what;
    }
}

TEST_F(CTextFileUtilTest, ErrorReportGoesToTheApplicationFolderAndOpens)
{
    // The library's application folder, the test's own (tests/own-app-folder.sh).
    const char* appFolder = std::getenv("WCS_APP_DIR");
    ASSERT_NE(appFolder, nullptr);
    const fs::path app(appFolder);
    ASSERT_TRUE(fs::exists(app / "Sys18" / "VrelCommonLib_x64.so"));
    const fs::path report = app / "错误报告.txt";
    // A report left from an earlier run would spoil the next check, which expects that an empty
    // list of errors writes no file.
    fs::remove(report);

    // Capturing has to begin before the report is opened, as the printed path is the only trace of
    // that step.
    testing::internal::CaptureStdout();
    CTextFileUtil::ShowErrorFile({});
    EXPECT_FALSE(fs::exists(report));
    CTextFileUtil::ShowErrorFile({L"设备 D-1 没有连线", L"line 2"});
    const std::string printed = testing::internal::GetCapturedStdout();

    // Read in binary mode so that the CR LF line ends arrive unchanged.
    std::ifstream in(report, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(cad::decodeText(bytes), L"设备 D-1 没有连线\r\nline 2\r\n");
    // Without a graphical terminal the shell's open prints the file's path.
    EXPECT_NE(printed.find("错误报告.txt"), std::string::npos) << printed;
    fs::remove(report);
}
