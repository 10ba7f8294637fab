/*
 * Describes a rectangular block of cells and answers containment, overlap and size questions,
 * treating a block with negative or reversed bounds as empty.
 */
#pragma once

namespace cad {

// A block of grid cells, inclusive on all sides.
struct GridCellRange {
    int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;

    bool isValid() const { return minRow >= 0 && minCol >= 0 && minRow <= maxRow && minCol <= maxCol; }
    bool contains(int row, int col) const
    {
        return isValid() && row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
    }
    int rowSpan() const { return isValid() ? maxRow - minRow + 1 : 0; }
    int colSpan() const { return isValid() ? maxCol - minCol + 1 : 0; }
    // Rows 1 to 2 and columns 0 to 2 give 2 * 3 = 6; an invalid range gives 0.
    int count() const { return rowSpan() * colSpan(); }
    bool intersects(const GridCellRange& o) const
    {
        // Ranges that share just one edge row or column still intersect, because bounds are
        // inclusive.
        return isValid() && o.isValid() && minRow <= o.maxRow && o.minRow <= maxRow && minCol <= o.maxCol &&
               o.minCol <= maxCol;
    }
    bool operator==(const GridCellRange&) const = default;
};

} // namespace cad
