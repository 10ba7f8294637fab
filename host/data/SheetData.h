#pragma once

#include "host/data/CellFormat.h"
#include "host/data/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cad {

// A block of cells, 1-based.
struct CellArea {
    int32_t row = 1;
    int32_t column = 1;
    int32_t rows = 1;
    int32_t columns = 1;

    int32_t lastRow() const { return row + rows - 1; }
    int32_t lastColumn() const { return column + columns - 1; }
    bool contains(int32_t r, int32_t c) const { return r >= row && r <= lastRow() && c >= column && c <= lastColumn(); }
    bool intersects(const CellArea& o) const
    {
        return row <= o.lastRow() && o.row <= lastRow() && column <= o.lastColumn() && o.column <= lastColumn();
    }
    bool operator==(const CellArea&) const = default;
};

struct SheetCell {
    Variant value;
    CellFormat format;
};

// What one worksheet holds, as the readers and the writer see it.
struct SheetData {
    std::wstring name;
    std::map<std::pair<int32_t, int32_t>, SheetCell> cells; // by (row, column)
    std::vector<CellArea> merges;
    std::map<int32_t, double> rowHeights;
    std::map<int32_t, double> columnWidths;
    double defaultRowHeight = 15;
    double defaultColumnWidth = 8.43;

    // The block from the first to the last row and column that a cell or a
    // merged block takes (A1 alone when there is none).
    CellArea usedArea() const;
};

// Reads one sheet's cells, merged blocks and sizes from its file.
using SheetReader = std::function<SheetData()>;

// The sheets of a workbook file and which one was active. A file whose
// sheets are read when first used gives one reader a sheet, and sheets
// that hold only their names; otherwise readers is empty.
struct WorkbookData {
    std::vector<SheetData> sheets;
    std::vector<SheetReader> readers;
    size_t activeSheet = 0;
};

} // namespace cad
