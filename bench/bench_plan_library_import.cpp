// Cost of DingEImport: a pricing-norm list of three sheets of 20,000 and
// 80,000 rows (1x and 4x) read from an .xlsx workbook and stored in place of
// the norms of a project database, in one transaction. The stored norm
// count is checked (counter mismatches).

#include "plan/library/CImportDingDbCmd.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include "common/base/CExcelUtil.h"

#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorksheets.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps simultaneous runs apart, while within one process the same name gives the
// same path again, so both sizes share "norms.db".
std::filesystem::path BenchFile(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("bench-dingeimport-" + std::to_string(::getpid()) + "-" + name);
}

// Three sheets, each a header and the rows: code, name, unit, three
// columns passed over, the price.
std::filesystem::path MakeNormWorkbook(int rowsPerSheet)
{
    std::shared_ptr<cad::ExcelApplication> app;
    CExcelUtil::RunExcelApp(app, false, false);
    std::shared_ptr<cad::ExcelWorkbook> workbook;
    CExcelUtil::NewWorkBook(app, workbook);
    cad::ExcelWorksheets sheets = workbook->worksheets();
    // Tops the new workbook up to three sheets, so that indexes 1 to 3 below all exist.
    while (sheets.count() < 3)
        sheets.add();
    for (int index = 1; index <= 3; ++index) {
        std::shared_ptr<cad::ExcelWorksheet> sheet;
        CExcelUtil::GetWorkSheet(workbook, index, sheet);
        const wchar_t* header[] = {L"编号", L"名称", L"单位", L"", L"", L"", L"单价"};
        for (int column = 1; column <= 7; ++column)
            CExcelUtil::SetCellValue(sheet, 1, column, header[column - 1]);
        // Row 1 holds the header, so the data runs from row 2 to rowsPerSheet + 1: 20,000 rows end
        // at row 20,001.
        for (int row = 2; row <= rowsPerSheet + 1; ++row) {
            // The sheet index in front keeps codes distinct across sheets: row 2 of sheet 3 gives
            // "3-000002", while its name is the same on all three.
            CExcelUtil::SetCellValue(sheet, row, 1, cad::format(L"%d-%06d", index, row));
            CExcelUtil::SetCellValue(sheet, row, 2, cad::format(L"敷设光缆 %d", row));
            CExcelUtil::SetCellValue(sheet, row, 3, L"m");
            CExcelUtil::SetCellValue(sheet, row, 4, L"不读");
            // The remainder by 997 is at most 996 and so fits the three decimals: row 1500 gives
            // "500.503", row 2 gives "2.002".
            CExcelUtil::SetCellValue(sheet, row, 7, cad::format(L"%d.%03d", row % 1000, row % 997));
        }
    }
    const std::filesystem::path path = BenchFile(std::to_string(rowsPerSheet) + ".xlsx");
    workbook->saveAs(cad::fromFsPath(path));
    workbook->close();
    app->quit();
    return path;
}

// Truncating the file drops what an earlier size left in it, so each size starts with both tables
// new and empty.
std::filesystem::path MakeNormDatabase()
{
    const std::filesystem::path path = BenchFile("norms.db");
    // The wrapper opens existing files only; an empty file is an empty
    // database.
    std::ofstream(path, std::ios::trunc).close();
    CSqliteDatabase database(cad::fromFsPath(path));
    database.Open();
    CSqliteStatement(L"CREATE TABLE DingE (DingEID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Number TEXT, "
                     L"Price REAL, Remark TEXT, Spec TEXT, Unit TEXT, DingECatalogID INTEGER)",
                     &database)
        .ExecuteNonQuery();
    CSqliteStatement(L"CREATE TABLE RDItemDingERelation (RDItemDingERelationID INTEGER PRIMARY KEY, "
                     L"DingEID INTEGER)",
                     &database)
        .ExecuteNonQuery();
    return path;
}

// Opens the database by the global path, which must therefore be set before the call.
int NormCount()
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return CSqliteStatement(L"Select Count(*) From DingE", &database).ExecuteScalar();
}

void BM_DingEImport(benchmark::State& state)
{
    const int rowsPerSheet = static_cast<int>(state.range(0));
    const std::filesystem::path workbook = MakeNormWorkbook(rowsPerSheet);
    const std::filesystem::path database = MakeNormDatabase();
    // Import is given only the workbook's path; the database is named through this global, so it
    // has to be set before the loop.
    g_strDatabasePath = cad::fromFsPath(database);
    int mismatches = 0;
    for (auto _ : state) {
        CImportDingDbCmd::Import(cad::fromFsPath(workbook));
        state.PauseTiming();
        // The expected count is the same after every pass because an import replaces the norms:
        // 60,000 for 20,000 rows a sheet. Rows added to the old ones would give 120,000 on the
        // second pass and count as a mismatch. The query runs with the timer paused.
        mismatches += NormCount() == 3 * rowsPerSheet ? 0 : 1;
        state.ResumeTiming();
    }
    state.counters["rows"] = 3 * rowsPerSheet;
    state.counters["mismatches"] = mismatches;
    std::filesystem::remove(workbook);
    std::filesystem::remove(database);
}

} // namespace

// With two fixed iterations, the first import meets an empty norm table and the second a full one,
// so the reported mean covers both cases.
BENCHMARK(BM_DingEImport)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
