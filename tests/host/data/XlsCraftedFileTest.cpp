// .xls files that no spreadsheet program writes, built byte by byte: the
// reader opens what is sound and refuses, promptly and with the spreadsheet
// application's error, what would make the library loop or read past its
// buffers.
#include "CompoundFileBuilder.h"
#include "ComErrorCode.h"

#include "fuzz/FuzzCorpus.h"
#include "fuzz/XlsReaderCheck.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/data/ExcelRange.h"
#include "host/data/ExcelWorksheet.h"
#include "host/data/ExcelWorksheets.h"
#include "host/data/XlsRecordCheck.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

class XlsCraftedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("cad-xls-crafted-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The number of sheets the file opens with; -1 when it is refused with
    // the workbook error.
    int sheetsOf(const std::string& bytes)
    {
        const fs::path file = folder_ / "crafted.xls";
        std::ofstream(file, std::ios::binary) << bytes;
        const auto app = ExcelApplication::create();
        int sheets = -1;
        const int32_t code = comErrorCode([&] { sheets = app->workbooks().open(fromFsPath(file), true)->worksheets().count(); });
        app->quit();
        EXPECT_TRUE(code == 0 || code == comcode::workbookError) << code;
        return sheets;
    }

    // The text of the first sheet's A1; nothing when the file is refused.
    std::optional<std::wstring> firstCell(const std::string& bytes)
    {
        const fs::path file = folder_ / "crafted.xls";
        std::ofstream(file, std::ios::binary) << bytes;
        const auto app = ExcelApplication::create();
        std::optional<std::wstring> text;
        const int32_t code = comErrorCode([&] {
            text = app->workbooks().open(fromFsPath(file), true)->worksheets().item(1)->cells().item(1, 1).value().toText();
        });
        app->quit();
        EXPECT_TRUE(code == 0 || code == comcode::workbookError) << code;
        return text;
    }

    fs::path folder_;
};

TEST_F(XlsCraftedFile, SheetCountsAndDirectoryNamesAreChecked)
{
    using namespace compoundfile;
    // A sound file of three sheets opens.
    EXPECT_EQ(sheetsOf(compoundFile(workbookStream(3))), 3);
    // The library numbers sheets with 16 bits: 65,537 sheets once made the
    // sheet loop wrap around and never end.
    EXPECT_EQ(sheetsOf(compoundFile(workbookStream(65537))), -1);
    // A directory entry whose name is longer than its 64-byte field made the
    // library convert 65,535 bytes of a one-sector buffer.
    for (const uint16_t nameSize : {uint16_t(66), uint16_t(0xFFFE), uint16_t(0xFFFF)})
        EXPECT_EQ(sheetsOf(compoundFile(workbookStream(1), nameSize)), -1) << nameSize;
    EXPECT_EQ(sheetsOf(compoundFile(workbookStream(1), 64)), 1);

    // The library passes over a workbook entry whose stream starts at no
    // sector and reads the entries after it: the name of 65,535 bytes in the
    // next one was converted from the stack (found by the fuzz target).
    const std::string sound = compoundFile(workbookStream(1));
    const size_t directory = 2 * 512; // after the header and the one table sector
    const auto withEntries = [&](uint16_t nextNameSize) {
        std::string file = sound;
        file.replace(directory + 128, 128, directoryEntry(u"Workbook", 18, 2, 0xFFFFFFFF, 0xFFFFFFFF, 0));
        file.replace(directory + 256, 128, directoryEntry(u"X", nextNameSize, 2, 0xFFFFFFFF, 0, 0));
        file.replace(directory + 384, 128, sound.substr(directory + 128, 128));
        return file;
    };
    for (const uint16_t nameSize : {uint16_t(4), uint16_t(0xFFFF)})
        EXPECT_EQ(XlsRecordCheck::check(withEntries(nameSize)), nameSize > 64 ? XlsRecordCheck::Verdict::unsafe
                                                                                : XlsRecordCheck::Verdict::readable);
    EXPECT_EQ(sheetsOf(withEntries(4)), 1) << "the workbook after the one without a stream is read";
}

TEST_F(XlsCraftedFile, TextsLongerThanTheirRecordAreRefused)
{
    using namespace compoundfile;
    auto cellRecord = [](uint16_t type, std::string_view value) {
        std::string body(6, '\0'); // row 0, column 0, format 0
        body += value;
        std::string bytes;
        record(bytes, type, body);
        return bytes;
    };
    auto sharedStrings = [](std::string_view first, std::string_view continued) {
        std::string body, bytes;
        put32(body, 1);
        put32(body, 1);
        record(bytes, 0x00FC, body + std::string(first));
        record(bytes, 0x003C, continued);
        return bytes;
    };
    std::string sharedIndex(4, '\0');
    auto formatRecord = [](std::string_view value) {
        std::string body, bytes;
        put16(body, 164);
        record(bytes, 0x041E, body + std::string(value));
        return bytes;
    };
    // Sound texts read back, whole or continued in the next record.
    EXPECT_EQ(firstCell(compoundFile(workbookStream(1, {}, cellRecord(0x0204, text("AB", 2))))), L"AB");
    EXPECT_EQ(firstCell(compoundFile(workbookStream(1, formatRecord(text("0.0", 3)), cellRecord(0x0204, text("AB", 2))))),
              L"AB");
    EXPECT_EQ(firstCell(compoundFile(workbookStream(1, sharedStrings(text("abc", 6), std::string(1, '\0') + "def"),
                                                    cellRecord(0x00FD, sharedIndex)))),
              L"abcdef");
    // Lengths past the record made the library copy up to 131,070 bytes
    // from a record buffer of 8,224.
    EXPECT_EQ(firstCell(compoundFile(workbookStream(1, {}, cellRecord(0x0204, text("AB", 0xFFFF))))), std::nullopt);
    EXPECT_EQ(firstCell(compoundFile(workbookStream(1, formatRecord(text("0.0", 0xFFFF)), {}))), std::nullopt);
    std::string wide = text("ab", 0x7FFF);
    wide[2] = '\1'; // sixteen-bit characters
    EXPECT_EQ(firstCell(compoundFile(workbookStream(1, sharedStrings(wide, std::string("\1cdef", 5)),
                                                    cellRecord(0x00FD, sharedIndex)))),
              std::nullopt);
}

TEST(XlsFuzzRegressionTest, FoundFilesAreRefusedOrStayInsideTheSheet)
{
    const fs::path scratch = fs::temp_directory_path() / ("cadhost_xls_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    fuzzcorpus::expectEveryInputHolds("xls-fuzz",
                                      [&](std::string_view bytes) { return xlsfuzz::xlsReaderFault(bytes, scratch); });
    fs::remove_all(scratch);
}
