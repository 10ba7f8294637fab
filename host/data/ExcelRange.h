#pragma once

#include "host/CadApi.h"
#include "host/data/SheetData.h"
#include "host/data/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cad {

class ExcelBorders;
class ExcelFont;
class ExcelWorksheet;

// A block of cells of a worksheet. Reading a property gives the block's
// first cell's; setting one sets it on every cell of the block. A block
// that would leave the sheet throws cad::ComError.
class CAD_API ExcelRange {
public:
    ExcelRange(std::shared_ptr<ExcelWorksheet> sheet, CellArea area);

    const std::shared_ptr<ExcelWorksheet>& worksheet() const { return sheet_; }
    const CellArea& area() const { return area_; }
    int32_t row() const { return area_.row; }
    int32_t column() const { return area_.column; }
    int32_t rowCount() const { return area_.rows; }
    int32_t columnCount() const { return area_.columns; }
    // "$A$1" or "$B$5:$D$6".
    std::wstring address() const;

    // The cell at (row, column) counted from this block's first cell (1, 1);
    // it may lie beyond the block.
    ExcelRange item(int32_t row, int32_t column) const;
    // A block of the given size starting at this block's first cell.
    ExcelRange resize(int32_t rows, int32_t columns) const;

    // The first cell's value: empty, text, number (double), boolean or date.
    Variant value() const;
    // Sets every cell as typing the value would: a text that reads as a
    // number becomes that number ("007" becomes 7), "TRUE" and "FALSE"
    // booleans, a leading apostrophe keeps the rest as text; other numbers
    // become doubles; empty and null clear the value.
    void setValue(const Variant& value) const;

    // Merges the block into one cell (each row on its own when across); the
    // first cell keeps its value, the others are cleared. Merged blocks that
    // overlap it are undone first.
    void merge(bool across = false) const;
    bool mergeCells() const;
    // The merged block holding the first cell, or that cell.
    ExcelRange mergeArea() const;

    int32_t horizontalAlignment() const;
    void setHorizontalAlignment(int32_t alignment) const;
    int32_t verticalAlignment() const;
    void setVerticalAlignment(int32_t alignment) const;
    bool wrapText() const;
    void setWrapText(bool wrap) const;

    // Of the block's first row and column; setting covers all its rows or
    // columns. Heights are points, widths characters.
    double rowHeight() const;
    void setRowHeight(double height) const;
    double columnWidth() const;
    void setColumnWidth(double width) const;

    ExcelFont font() const;
    ExcelBorders borders() const;

private:
    friend class ExcelBorder;
    friend class ExcelBorders;
    friend class ExcelFont;

    const CellFormat& firstFormat() const;
    // Applies a change to the format of every cell of the block.
    void format(const std::function<void(int32_t row, int32_t column, CellFormat&)>& change) const;

    std::shared_ptr<ExcelWorksheet> sheet_;
    CellArea area_;
};

} // namespace cad
