// Reading a legend table for BatchImportDevices: a header and 2,000 or
// 8,000 rows (1x and 4x) of six columns, the first holding a symbol (a block
// reference), the others single-line texts; read as the command reads the
// selection: the texts' intervals, the cell grid over texts and symbols,
// the cell texts, then the header and the symbol column checked.
//
// Counters: rows is what the grid came out as (the legend's rows plus the
// header), bad_rows the rows whose symbol cell did not hold their own
// reference (0 when the reading is right), ns_row nanoseconds per row.

#include "plan/library/CBatchImportDevicesCmd.h"


#include "host/database/Database.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLegendCellWidth = 40.0;
constexpr double kLegendCellHeight = 10.0;
const wchar_t* const kLegendHeaderTexts[] = {L"图例", L"设备名称", L"单位", L"规格型号", L"备注", L"安装高度"};

// The legend in a drawing of its own, the working database while it lives.
class LegendDrawing {
public:
    static LegendDrawing& of(int rows)
    {
        static std::map<int, std::unique_ptr<LegendDrawing>> drawings;
        auto& drawing = drawings[rows];
        if (!drawing)
            drawing.reset(new LegendDrawing(rows));
        cad::setWorkingDatabase(drawing->db_.get());
        return *drawing;
    }
    const cad::ObjectIdArray& ids() const { return ids_; }
    const cad::ObjectIdArray& symbols() const { return symbols_; }

private:
    explicit LegendDrawing(int rows)
    {
        cad::setWorkingDatabase(db_.get());
        const cad::ObjectId block = AddCircleSymbol(L"SYMBOL", 3.0, db_.get());
        for (int column = 0; column < 6; ++column)
            addText(kLegendHeaderTexts[column], 0, column);
        for (int row = 1; row <= rows; ++row) {
            symbols_.push_back(append(new cad::BlockReference(cellCorner(row, 0) + cad::Vector3d(5, 2, 0), block)));
            ids_.push_back(symbols_.back());
            addText(L"设备" + std::to_wstring(row), row, 1);
            addText(L"只", row, 2);
            addText(L"JTY-" + std::to_wstring(row), row, 3);
            addText(L"吸顶安装", row, 4);
            addText(L"2.8", row, 5);
        }
    }
    static cad::Point3d cellCorner(int row, int column)
    {
        return cad::Point3d(column * kLegendCellWidth, -row * kLegendCellHeight, 0);
    }
    void addText(const std::wstring& text, int row, int column)
    {
        ids_.push_back(append(new cad::Text(cellCorner(row, column), text, cad::ObjectId(), 5.0)));
    }
    cad::ObjectId append(cad::Entity* entity) { return AppendToModelSpace(db_.get(), entity); }

    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
    cad::ObjectIdArray ids_;
    cad::ObjectIdArray symbols_;
};

void ReadLegendTable(benchmark::State& state)
{
    const LegendDrawing& drawing = LegendDrawing::of(static_cast<int>(state.range(0)));
    CExtractTableUtil::CellGrid grid;
    bool accepted = false;
    for (auto _ : state) {
        grid.clear();
        CExtractTableUtil::TextRows texts;
        CBatchImportDevicesCmd::ExtractTable(drawing.ids(), grid, texts);
        accepted = CBatchImportDevicesCmd::CheckTableHeader(texts) && CBatchImportDevicesCmd::CheckLegendColumn(grid);
        benchmark::DoNotOptimize(accepted);
    }
    int badRows = accepted ? 0 : 1;
    for (std::size_t row = 1; row < grid.size(); ++row)
        if (row > drawing.symbols().size() || grid[row].front().empty() ||
            grid[row].front().front() != drawing.symbols()[row - 1])
            ++badRows;
    state.counters["rows"] = static_cast<double>(grid.size());
    state.counters["bad_rows"] = static_cast<double>(badRows);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_row"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(ReadLegendTable)->Arg(2000)->Arg(8000)->ArgName("rows")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
