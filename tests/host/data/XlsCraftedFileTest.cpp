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
#include "host/data/ExcelWorksheets.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <fstream>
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
}

TEST(XlsFuzzRegressionTest, FoundFilesAreRefusedOrStayInsideTheSheet)
{
    const fs::path scratch = fs::temp_directory_path() / ("cadhost_xls_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    fuzzcorpus::expectEveryInputHolds("xls-fuzz",
                                      [&](std::string_view bytes) { return xlsfuzz::xlsReaderFault(bytes, scratch); });
    fs::remove_all(scratch);
}
