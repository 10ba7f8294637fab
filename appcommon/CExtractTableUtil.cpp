#include "appcommon/CExtractTableUtil.h"

#include "common/drawing/CTextUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace table_extraction {

// Texts of a drawn table with their mean height below this count as none.
constexpr double kLeastTextHeight = 1e-10;
// Share of the mean text height that still joins two extents.
constexpr double kToleranceShareOfHeight = 0.2;
// About this many entities share one cell of the lookup index.
constexpr int kEntitiesPerIndexCell = 10;
constexpr double kSamePiecePositionTol = 1e-7;

double TextHeightOf(const cad::Entity& entity)
{
    if (const auto* text = cad::Text::cast(&entity))
        return text->height();
    if (const auto* mtext = cad::MText::cast(&entity))
        return mtext->textHeight();
    return 0.0;
}

CExtractTableUtil::CellPiece PieceOf(const cad::Entity& entity)
{
    CExtractTableUtil::CellPiece piece;
    if (const auto* text = cad::Text::cast(&entity)) {
        piece.position = text->position();
        piece.text = CTextUtil::GetTextString(text);
    } else if (const auto* mtext = cad::MText::cast(&entity)) {
        piece.position = mtext->location();
        piece.text = CTextUtil::GetMTextString(mtext);
    }
    return piece;
}

bool PieceComesFirst(const CExtractTableUtil::CellPiece& a, const CExtractTableUtil::CellPiece& b)
{
    if (CGePointUtil::IsEqual(a.position, b.position, kSamePiecePositionTol))
        return a.position.y > b.position.y;
    return a.position.x < b.position.x;
}

} // namespace table_extraction

CExtractTableUtil::~CExtractTableUtil() = default;

void CExtractTableUtil::GetTextIntervals(const cad::ObjectIdArray& ids, double& tolerance,
                                         std::vector<cad::Interval>& columns, std::vector<cad::Interval>& rows)
{
    double heightSum = 0.0;
    int heightCount = 0;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        // An entity without extents would give an interval spanning
        // everything and join the whole table into one cell.
        if (!entity || entity->getGeomExtents(extents) != cad::Status::ok)
            continue;
        const double height = table_extraction::TextHeightOf(*entity.object());
        if (height > table_extraction::kLeastTextHeight) {
            heightSum += height;
            ++heightCount;
        }
        columns.push_back(cad::Interval().set(extents.minPoint().x, extents.maxPoint().x));
        rows.push_back(cad::Interval().set(extents.minPoint().y, extents.maxPoint().y));
    }
    if (heightCount > 0)
        tolerance = table_extraction::kToleranceShareOfHeight * heightSum / heightCount;
}

bool CExtractTableUtil::BuildCellGrid(cad::ObjectIdArray ids, std::vector<cad::Interval>& columns,
                                      std::vector<cad::Interval>& rows, double tolerance, CellGrid& grid)
{
    // Without ids every cell is empty; the index would otherwise take the
    // whole model space.
    CEntitySpatialIndex index;
    const bool indexed = !ids.empty() && index.CreateByBlockCount(ids, table_extraction::kEntitiesPerIndexCell);

    std::set<int> removedColumns, removedRows;
    MergeOverlappingIntervals(columns, tolerance, removedColumns);
    MergeOverlappingIntervals(rows, tolerance, removedRows);
    SortIntervalsByUpperBound(columns);
    SortIntervalsByUpperBound(rows);

    const std::size_t firstNewRow = grid.size();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        std::vector<Cell> cells;
        cells.reserve(columns.size());
        for (const cad::Interval& column : columns) {
            Cell cell;
            if (indexed)
                index.GetEntitiesInRectangle(cad::Point2d(column.lowerBound(), row->lowerBound()),
                                             cad::Point2d(column.upperBound(), row->upperBound()), cell);
            cells.push_back(std::move(cell));
        }
        grid.push_back(std::move(cells));
    }
    return grid.size() > firstNewRow && !grid[firstNewRow].empty();
}

bool CExtractTableUtil::GetCellTexts(const CellGrid& grid, TextRows& texts, bool dropEmptyLastRow)
{
    if (grid.empty() || grid.front().empty())
        return false;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        std::vector<std::wstring> row;
        row.reserve(grid[i].size());
        for (const Cell& cell : grid[i])
            row.push_back(GetCellText(cell));
        const bool lastRow = i + 1 == grid.size();
        if (dropEmptyLastRow && lastRow && !row.empty() && row.front().empty())
            break;
        texts.push_back(std::move(row));
    }
    return true;
}

std::wstring CExtractTableUtil::GetCellText(const Cell& cell)
{
    std::vector<CellPiece> pieces;
    for (const cad::ObjectId& id : cell) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            pieces.push_back(table_extraction::PieceOf(*entity.object()));
    }
    SortCellPieces(pieces);
    std::wstring text;
    for (const CellPiece& piece : pieces)
        text += piece.text;
    return text;
}

bool CExtractTableUtil::MergeOverlappingIntervals(std::vector<cad::Interval>& intervals, double tolerance,
                                                  std::set<int>& removed)
{
    const std::size_t count = intervals.size();
    std::vector<char> gone(count, 0);
    for (int i : removed)
        if (i >= 0 && static_cast<std::size_t>(i) < count)
            gone[static_cast<std::size_t>(i)] = 1;
    // Sorted by lower bound, every chain of intervals within the tolerance
    // of each other is one run, so one sweep joins it whole; merging pair by
    // pair in drawing order could leave two overlapping columns, and a text
    // read into both.
    std::vector<std::size_t> order;
    order.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        if (!gone[k])
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&intervals](std::size_t a, std::size_t b) {
        return intervals[a].lowerBound() < intervals[b].lowerBound();
    });
    std::vector<std::size_t> run;
    for (std::size_t position = 0; position < order.size(); ++position) {
        run.push_back(order[position]);
        const bool runEnds = position + 1 == order.size() ||
                             !MergeIfOverlapping(intervals[order[position]], intervals[order[position + 1]], tolerance);
        if (runEnds) {
            KeepFirstOfRun(intervals, run, gone, removed);
            run.clear();
        }
    }
    std::vector<cad::Interval> kept;
    kept.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        if (!gone[k])
            kept.push_back(intervals[k]);
    intervals = std::move(kept);
    return !intervals.empty();
}

void CExtractTableUtil::KeepFirstOfRun(std::vector<cad::Interval>& intervals, const std::vector<std::size_t>& run,
                                       std::vector<char>& gone, std::set<int>& removed)
{
    // The sweep carries the growing interval forward in the run's last
    // member; the earliest position in the drawing keeps it.
    const std::size_t first = *std::min_element(run.begin(), run.end());
    intervals[first] = intervals[run.back()];
    for (std::size_t k : run)
        if (k != first) {
            gone[k] = 1;
            removed.insert(static_cast<int>(k));
        }
}

bool CExtractTableUtil::MergeIfOverlapping(const cad::Interval& a, cad::Interval& b, double tolerance)
{
    if (a.lowerBound() - b.upperBound() > tolerance || b.lowerBound() - a.upperBound() > tolerance)
        return false;
    b.set(std::min(a.lowerBound(), b.lowerBound()), std::max(a.upperBound(), b.upperBound()));
    return true;
}

void CExtractTableUtil::SortIntervalsByUpperBound(std::vector<cad::Interval>& intervals)
{
    std::stable_sort(intervals.begin(), intervals.end(), [](const cad::Interval& a, const cad::Interval& b) {
        return a.upperBound() < b.upperBound();
    });
}

void CExtractTableUtil::SortCellPieces(std::vector<CellPiece>& pieces)
{
    // The order is no strict weak order (points within the tolerance chain),
    // so the pieces are merged, which never reads past the ends as a
    // quicksort may.
    std::stable_sort(pieces.begin(), pieces.end(), table_extraction::PieceComesFirst);
}
