// The drawing table entity on tables of 1,000 and 4,000 rows (5 columns,
// each row's long description and remark broken over several lines):
// automatic rows alone (texts broken to the column widths), a whole
// drawing of the table, and its explode into plain entities. Each should
// grow linearly with the rows.
//
// Counters: us_row is microseconds per table row.

#include "common/table/OstrelDwgTable.h"

#include "host/database/Database.h"
#include "host/graphics/GiExtentsCollector.h"
#include "host/geometry/Extents3d.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A drawing as the working database, shared by every run.
cad::Database& SharedDrawing()
{
    static cad::Database db;
    cad::setWorkingDatabase(&db);
    return db;
}

// Rows of a material list: a number, a name, a long description, a count
// and a remark, the long texts breaking over several lines of their
// columns; the title row merged over the table.
std::unique_ptr<OstrelDwgTable> MaterialTable(int nRows)
{
    SharedDrawing();
    auto table = std::make_unique<OstrelDwgTable>();
    table->SetRowColumnCount(nRows, 5);
    table->SetCellText(0, 0, L"弱电系统主要设备材料表");
    table->MergeCell(0, 0, 1, 5);
    for (int row = 1; row < nRows; ++row) {
        table->SetCellText(row, 0, std::to_wstring(row));
        table->SetCellText(row, 1, L"网络摄像机" + std::to_wstring(row % 17));
        table->SetCellText(row, 2, L"室内半球型彩色网络摄像机，400万像素，红外距离30米，POE供电，含安装支架及配套电源适配器，"
                                   L"按设计图纸位置安装调试 " + std::to_wstring(row));
        table->SetCellText(row, 3, std::to_wstring(row % 40 + 1) + L"台");
        table->SetCellText(row, 4, L"与土建及装修专业配合预留预埋，线缆经弱电线槽及穿管敷设至弱电间");
    }
    const double widths[] = {15, 40, 90, 20, 60};
    for (int column = 0; column < 5; ++column)
        table->SetColumnWidth(column, widths[column]);
    table->SetConstantTextHeight(3.5);
    return table;
}

void Report(benchmark::State& state, double ns)
{
    state.counters["us_row"] = ns / 1000.0 / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
}

void AutoSizeRows(benchmark::State& state)
{
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = MaterialTable(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        const auto start = Clock::now();
        table->AutoSize(true, false);
        ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        benchmark::DoNotOptimize(table->GetRowHeight(1));
    }
    Report(state, ns);
}
BENCHMARK(AutoSizeRows)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A table sized once as the commands leave it.
std::unique_ptr<OstrelDwgTable> SizedTable(int nRows)
{
    auto table = MaterialTable(nRows);
    table->AutoSize(true, false);
    return table;
}

void DrawTable(benchmark::State& state)
{
    const auto table = SizedTable(static_cast<int>(state.range(0)));
    double ns = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        cad::Extents3d drawn;
        cad::GiExtentsCollector::extentsOf(table.get(), drawn);
        ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        benchmark::DoNotOptimize(drawn);
    }
    Report(state, ns);
}
BENCHMARK(DrawTable)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void ExplodeTable(benchmark::State& state)
{
    const auto table = SizedTable(static_cast<int>(state.range(0)));
    double ns = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        cad::EntityArray pieces;
        table->explode(pieces);
        ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        state.counters["pieces"] = static_cast<double>(pieces.size());
        for (cad::Entity* piece : pieces)
            delete piece;
    }
    Report(state, ns);
}
BENCHMARK(ExplodeTable)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
