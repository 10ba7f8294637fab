#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Interval.h"
#include "host/geometry/Point3d.h"

#include <set>
#include <string>
#include <vector>

// Tables drawn as lines and loose texts, read back as rows of strings. The
// lines are never looked at: columns and rows come from the extents of the
// texts, which a merged heading joins, and a cell holds whatever meets its
// rectangle (block references standing in a legend's cells too).
//
// A caller measures the texts (GetTextIntervals), builds the grid over the
// entities whose cells it wants (BuildCellGrid) and reads the cells
// (GetCellTexts). Entities that cannot be opened are skipped everywhere.
class CExtractTableUtil {
public:
    // The entities meeting one cell's rectangle.
    using Cell = cad::ObjectIdArray;
    // Rows top first, each with one cell per column, left first.
    using CellGrid = std::vector<std::vector<Cell>>;
    using TextRows = std::vector<std::vector<std::wstring>>;

    // What one entity of a cell adds to the cell's text.
    struct CellPiece {
        cad::Point3d position;
        std::wstring text;
    };

    CExtractTableUtil() = default;
    virtual ~CExtractTableUtil();

    // Appends each entity's extent in x to the columns and in y to the rows.
    // The tolerance becomes a fifth of the mean height of the texts and
    // multiline texts among them; without any it keeps the caller's value.
    // Entities without extents add nothing.
    static void GetTextIntervals(const cad::ObjectIdArray& ids, double& tolerance, std::vector<cad::Interval>& columns,
                                 std::vector<cad::Interval>& rows);
    // Merges and sorts the intervals in place, then appends one grid row per
    // row interval, the highest first. True when the grid has a cell.
    static bool BuildCellGrid(cad::ObjectIdArray ids, std::vector<cad::Interval>& columns,
                              std::vector<cad::Interval>& rows, double tolerance, CellGrid& grid);
    // Appends one text row per grid row; with dropEmptyLastRow a last row
    // whose first cell reads empty is left out. False for an empty grid.
    static bool GetCellTexts(const CellGrid& grid, TextRows& texts, bool dropEmptyLastRow);
    // The strings of the cell's texts, left to right, joined with nothing.
    static std::wstring GetCellText(const Cell& cell);

    // Joins every chain of intervals lying within the tolerance of each
    // other into its first position; the other positions go into removed and
    // out of the vector. True when an interval remains.
    static bool MergeOverlappingIntervals(std::vector<cad::Interval>& intervals, double tolerance,
                                          std::set<int>& removed);
    static void KeepFirstOfRun(std::vector<cad::Interval>& intervals, const std::vector<std::size_t>& run,
                               std::vector<char>& gone, std::set<int>& removed);
    // Widens b to cover a when they lie within the tolerance of each other.
    static bool MergeIfOverlapping(const cad::Interval& a, cad::Interval& b, double tolerance);
    static void SortIntervalsByUpperBound(std::vector<cad::Interval>& intervals);
    // Left to right; pieces at one point (within 1e-7) top first.
    static void SortCellPieces(std::vector<CellPiece>& pieces);
};
