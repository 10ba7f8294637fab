// Reading a drawn table back: a quantity table of 200 rows and 10 columns
// drawn as grid lines and about 2,300 single-line texts (one cell in seven
// holds a second text, a unit typed just after the first), read as the
// quantity-table command does: the texts' intervals and tolerance, the cell
// grid (merging, sorting and one index query per cell) and the cell texts;
// then each step alone.
//
// Counters: ns_cell is nanoseconds per cell; rows and columns what the grid
// came out as (200 and 10).

#include "appcommon/CExtractTableUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using cad::Point3d;

namespace {

constexpr int kRows = 200;
constexpr int kColumns = 10;
constexpr double kCellWidth = 30.0;
constexpr double kCellHeight = 8.0;

// The table in a drawing of its own, the working database while it lives.
class TableDrawing {
public:
    static TableDrawing& shared()
    {
        static TableDrawing drawing;
        cad::setWorkingDatabase(drawing.db_.get());
        return drawing;
    }
    const cad::ObjectIdArray& texts() const { return texts_; }

private:
    TableDrawing()
    {
        cad::setWorkingDatabase(db_.get());
        for (int row = 0; row <= kRows; ++row)
            append(new cad::Line(corner(row, 0), corner(row, kColumns)));
        for (int column = 0; column <= kColumns; ++column)
            append(new cad::Line(corner(0, column), corner(kRows, column)));
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                addCellTexts(row, column);
    }

    void addCellTexts(int row, int column)
    {
        const Point3d at = corner(row, column) + cad::Vector3d(2, -6, 0);
        if (row == 0) {
            texts_.push_back(append(new cad::Text(at, L"列" + std::to_wstring(column), cad::ObjectId(), 3.0)));
            return;
        }
        auto* text = new cad::Text(at, L"R" + std::to_wstring(row) + L"C" + std::to_wstring(column),
                                   cad::ObjectId(), 3.0);
        texts_.push_back(append(text));
        // Every seventh cell holds a unit typed as a text of its own just
        // after the first.
        cad::Extents3d extents;
        if ((row * kColumns + column) % 7 == 0 && readExtents(texts_.back(), extents))
            texts_.push_back(append(new cad::Text(Point3d(extents.maxPoint().x + 0.3, at.y, 0), L"米",
                                                  cad::ObjectId(), 3.0)));
    }
    static bool readExtents(cad::ObjectId id, cad::Extents3d& extents)
    {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        return entity && entity->getGeomExtents(extents) == cad::Status::ok;
    }
    static Point3d corner(int row, int column) { return Point3d(column * kCellWidth, -row * kCellHeight, 0); }

    cad::ObjectId append(cad::Entity* entity) { return AppendToModelSpace(db_.get(), entity); }

    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
    cad::ObjectIdArray texts_;
};

void ExtractDrawnTable(benchmark::State& state)
{
    const TableDrawing& drawing = TableDrawing::shared();
    CExtractTableUtil::TextRows rows;
    for (auto _ : state) {
        double tolerance = 20.0;
        std::vector<cad::Interval> columns, rowIntervals;
        CExtractTableUtil::GetTextIntervals(drawing.texts(), tolerance, columns, rowIntervals);
        CExtractTableUtil::CellGrid grid;
        CExtractTableUtil::BuildCellGrid(drawing.texts(), columns, rowIntervals, tolerance, grid);
        rows.clear();
        CExtractTableUtil::GetCellTexts(grid, rows, true);
        benchmark::DoNotOptimize(rows.data());
    }
    const double cells = static_cast<double>(rows.size() * (rows.empty() ? 0 : rows.front().size()));
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["columns"] = rows.empty() ? 0.0 : static_cast<double>(rows.front().size());
    state.counters["ns_cell"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(ExtractDrawnTable)->Unit(benchmark::kMillisecond);

// The three steps apart, so that a slow one shows.
void TextIntervals(benchmark::State& state)
{
    const TableDrawing& drawing = TableDrawing::shared();
    for (auto _ : state) {
        double tolerance = 20.0;
        std::vector<cad::Interval> columns, rows;
        CExtractTableUtil::GetTextIntervals(drawing.texts(), tolerance, columns, rows);
        benchmark::DoNotOptimize(columns.data());
    }
}
BENCHMARK(TextIntervals)->Unit(benchmark::kMillisecond);

void CellGrid(benchmark::State& state)
{
    const TableDrawing& drawing = TableDrawing::shared();
    double tolerance = 20.0;
    std::vector<cad::Interval> columns, rows;
    CExtractTableUtil::GetTextIntervals(drawing.texts(), tolerance, columns, rows);
    for (auto _ : state) {
        std::vector<cad::Interval> mergedColumns = columns, mergedRows = rows;
        CExtractTableUtil::CellGrid grid;
        CExtractTableUtil::BuildCellGrid(drawing.texts(), mergedColumns, mergedRows, tolerance, grid);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(CellGrid)->Unit(benchmark::kMillisecond);

void CellTexts(benchmark::State& state)
{
    const TableDrawing& drawing = TableDrawing::shared();
    double tolerance = 20.0;
    std::vector<cad::Interval> columns, rowIntervals;
    CExtractTableUtil::GetTextIntervals(drawing.texts(), tolerance, columns, rowIntervals);
    CExtractTableUtil::CellGrid grid;
    CExtractTableUtil::BuildCellGrid(drawing.texts(), columns, rowIntervals, tolerance, grid);
    for (auto _ : state) {
        CExtractTableUtil::TextRows rows;
        CExtractTableUtil::GetCellTexts(grid, rows, true);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(CellTexts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
