// ListQuantities in its workbook form on drawings built in memory: the
// fitted 2D polylines measured along their samples, and what a boundary
// that is not closed leaves.

#include "CommandTestSupport.h"

#include "common/base/CExcelUtil.h"
#include "common/commands/CListQuantitiesCmd.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"

#include <filesystem>

// Runs ListQuantities on polylines inside, across and outside a boundary and checks the workbook
// it saves, or that it saves none. SetUp points the spreadsheet output at a temporary folder of
// the test's own, the command writes there, and sheetRows finds the file and reads it back as
// text. The folder has to be set before the command runs, and it is deleted in TearDown.
class CListQuantitiesCmdTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The test name in the path keeps the two tests apart; the open-boundary test relies on
        // finding its folder empty.
        output_ = std::filesystem::temp_directory_path() /
                  ("quantities-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(output_);
        cad::ExcelApplication::setOutputFolder(output_.wstring());
    }
    void TearDown() override
    {
        std::filesystem::remove_all(output_);
        CommandTest::TearDown();
    }
    cad::ObjectId addFitted(const cad::Point3dArray& points, const wchar_t* layerName) const
    {
        // The layer is made before the polyline is put on it; a second call with the same name
        // reuses it.
        addLayer(layerName);
        auto* pl = new cad::Polyline2d(cad::Polyline2d::Type::fitCurvePoly, points);
        pl->setLayer(layerName);
        return add(pl);
    }
    // Columns 1 and 2 of the first rows of the workbook the command showed
    // (saved into the output folder), read back from its file.
    std::vector<std::wstring> sheetRows(int count) const
    {
        std::vector<std::wstring> rows;
        std::filesystem::path book;
        for (const auto& entry : std::filesystem::directory_iterator(output_))
            if (entry.path().extension() == ".xlsx")
                book = entry.path();
        const std::shared_ptr<cad::ExcelApplication> app = cad::ExcelApplication::create();
        std::shared_ptr<cad::ExcelWorkbook> workbook;
        // With no workbook found or opened the result is an empty vector, so the comparison in the
        // test fails instead of reading a missing sheet.
        if (book.empty() || !CExcelUtil::OpenWorkBook(app, book.wstring(), workbook, true))
            return rows;
        std::shared_ptr<cad::ExcelWorksheet> sheet;
        CExcelUtil::GetActiveWorkSheet(workbook, sheet);
        for (int row = 1; row <= count; ++row) {
            std::wstring first, second;
            CExcelUtil::GetCellValue(sheet, row, 1, first);
            CExcelUtil::GetCellValue(sheet, row, 2, second);
            // A row with an empty second column gives its first text alone, so headings carry no
            // separator and a blank row becomes an empty string.
            rows.push_back(second.empty() ? first : first + L" : " + second);
        }
        app->quit();
        return rows;
    }

    std::filesystem::path output_;
};

TEST_F(CListQuantitiesCmdTest, FittedPolylinesAreMeasuredAlongTheirSamples)
{
    const cad::ObjectId boundary =
        add(CPolylineUtil::NewPolyline(cad::Point2dArray{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    // This one lies wholly inside and counts its full 40; with the 30 of the next line, layer FIT
    // adds up to 70.
    addFitted({{5, 60, 0}, {45, 60, 0}}, L"FIT");
    addFitted({{-20, 30, 0}, {30, 30, 0}}, L"FIT");      // half inside: 30
    addFitted({{5, 80, 0}, {5.5, 80, 0}}, L"SHORT");     // shorter than a sample step
    addFitted({{200, 200, 0}, {300, 200, 0}}, L"AWAY");  // outside the boundary's extents
    answers(L"E\n" + pick(boundary) + L"\n");
    CListQuantitiesCmd().Execute();
    // SHORT and AWAY get no row at all, not a zero one, and neither does the boundary itself: the
    // blank row follows FIT directly.
    EXPECT_EQ(sheetRows(6), (std::vector<std::wstring>{L"面积统计结果:", L"", L"长度统计结果:", L"FIT : 70", L"",
                                                       L"块参照统计结果:"}));
}

TEST_F(CListQuantitiesCmdTest, AnOpenBoundaryIsRefused)
{
    const cad::ObjectId open = add(CPolylineUtil::NewPolyline(cad::Point2dArray{{0, 0}, {10, 0}, {10, 10}}, false));
    answers(L"E\n" + pick(open) + L"\n");
    CListQuantitiesCmd().Execute();
    EXPECT_TRUE(printed(L"多段线必须闭合!"));
    // The polyline was built open, so this cannot mean its closed flag.
    EXPECT_TRUE(isClosed(open));
    // The refusal has to come before anything is saved.
    EXPECT_TRUE(std::filesystem::is_empty(output_));
}
