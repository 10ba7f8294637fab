// Row and column numbers of a workbook file beyond the sheet's limits are
// refused with the spreadsheet application's error, saying which.
#include "fuzz/XlsxReaderCheck.h"

#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each test writes one workbook into a folder of its own process and removes the folder
// afterwards. The process id in the name keeps test programs that run side by side from deleting
// each other's book.
class XlsxLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder_); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The refusal's text for a sheet of these rows and merged blocks; empty
    // when the workbook opens.
    std::string refusal(const std::string& rows, const std::string& merges = "")
    {
        const std::filesystem::path file = folder_ / "book.xlsx";
        const std::string sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                  "<sheetData>" + rows + "</sheetData>" + merges + "</worksheet>";
        // An EXPECT, since the ASSERT macros return without a value and can't stand in a function
        // that returns a string.
        EXPECT_TRUE(xlsxfuzz::writeWorkbook(sheet, file));
        // A refusal arrives as a ComError; a fault in a workbook that did open arrives as a
        // non-empty text. The second fails the test here, so the empty string returned below still
        // means an opened workbook to the caller.
        try {
            EXPECT_EQ(xlsxfuzz::openedWorkbookFault(file.wstring()), "");
        } catch (const cad::ComError& e) {
            EXPECT_EQ(e.code(), cad::comcode::workbookError);
            return cad::toUtf8(e.description());
        }
        return std::string();
    }

    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("cadhost_xlsx_limits_" + std::to_string(::getpid()));
};

// An empty reference leaves out the r attribute, so the reader has to work out the column from the
// cell before. Cell("XFD7") gives <c r="XFD7" ...>, and a following Cell("") would then fall on
// column 16,385. The text is inline, so the workbook needs no shared string for it.
std::string Cell(const std::string& reference)
{
    return "<c" + (reference.empty() ? "" : " r=\"" + reference + "\"") + " t=\"inlineStr\"><is><t>x</t></is></c>";
}

} // namespace

TEST_F(XlsxLimitsTest, PlacesOutsideTheSheetAreRefusedByName)
{
    struct Case {
        const char* name;
        std::string rows;
        std::string merges;
        const char* named;
    };
    // The limits are 1,048,576 rows and column XFD, which is 24*676 + 6*26 + 4 = 16,384; XFE is
    // the first column outside. 2147483647 is the largest signed 32-bit number, so adding one for
    // the row after it would overflow. Where a row or cell has no number, the message names the
    // one before it.
    const Case cases[] = {
        {"the largest row number, then a row without one",
         "<row r=\"2147483647\">" + Cell("") + "</row><row>" + Cell("") + "</row>", "", "the row \"2147483647\""},
        {"a row after the last one", "<row r=\"1048576\">" + Cell("") + "</row><row>" + Cell("") + "</row>", "",
         "a row after \"1048576\""},
        {"row 0", "<row r=\"0\">" + Cell("") + "</row>", "", "the row \"0\""},
        {"a row number that is no number", "<row r=\"first\">" + Cell("") + "</row>", "", "the row \"first\""},
        {"a cell after column XFD", "<row r=\"7\">" + Cell("XFD7") + Cell("") + "</row>", "",
         "a cell after \"XFD7\""},
        {"a cell below the last row", "<row r=\"1\">" + Cell("A1048577") + "</row>", "", "the cell \"A1048577\""},
        {"a cell right of column XFD", "<row r=\"1\">" + Cell("XFE1") + "</row>", "", "the cell \"XFE1\""},
        {"a merged block past the limits", "<row r=\"1\">" + Cell("A1") + "</row>",
         "<mergeCells><mergeCell ref=\"A1:XFE2\"/></mergeCells>", "the merged block \"A1:XFE2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = refusal(c.rows, c.merges);
        // The message has to name the offending place as the file wrote it, not just report some
        // refusal.
        EXPECT_NE(text.find(std::string("The sheet 'Sheet1' has ") + c.named), std::string::npos) << text;
        EXPECT_NE(text.find("outside the sheet's limits of 1,048,576 rows and 16,384 columns"), std::string::npos);
    }
    // (A cell at A1 besides them would make a used range of the whole sheet,
    // far more cells than the file holds: WorkbookBombTest.)
    EXPECT_EQ(refusal("<row r=\"1048576\">" + Cell("XFD1048576") + "</row>" + "<row r=\"1048575\">" + Cell("") +
                          "</row>",
                      "<mergeCells><mergeCell ref=\"XFC1048575:XFD1048576\"/></mergeCells>"),
              "")
        << "the last row and column are the sheet's";
}
