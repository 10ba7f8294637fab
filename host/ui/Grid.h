#pragma once

#include "host/ui/Control.h"
#include "host/ui/ColorRef.h"
#include "host/ui/GridCell.h"
#include "host/ui/GridCellId.h"
#include "host/ui/GridCellRange.h"
#include "host/ui/GridItem.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace cad {

// The grid control with merged cells. Rows and columns are 0-based and
// count the fixed (header) ones. Kept rules of the grid the system was
// written for: read-only is state bit 8; setItem takes a mask; an empty
// selection reports the range (row count, column count, -1, -1); the
// numeric compare reads leading integers.
class CAD_API Grid : public Control {
public:
    using CellFactory = std::function<std::unique_ptr<GridCell>()>;
    // < 0, 0, > 0 as the first cell sorts before, with, after the second.
    using CompareFunction = std::function<int(const GridCell&, const GridCell&)>;
    // Virtual mode: fills item.text (and other masked fields) of a data row.
    using DispInfoCallback = std::function<void(GridItem& item)>;

    static constexpr int kDefaultRowHeight = 20;
    static constexpr int kDefaultColumnWidth = 64;
    // Auto-size styles.
    static constexpr int kAutoSizeHeader = 1;
    static constexpr int kAutoSizeData = 2;
    static constexpr int kAutoSizeBoth = 3;

    Grid();
    ~Grid() override;

    static int textCompare(const GridCell& a, const GridCell& b);
    static int numericCompare(const GridCell& a, const GridCell& b);

    // Shape.
    bool setRowCount(int rows);
    bool setColumnCount(int columns);
    bool setFixedRowCount(int rows);
    bool setFixedColumnCount(int columns);
    int rowCount() const { return static_cast<int>(rowHeights_.size()); }
    int columnCount() const { return static_cast<int>(columnWidths_.size()); }
    int fixedRowCount() const { return fixedRows_; }
    int fixedColumnCount() const { return fixedColumns_; }
    bool isValid(int row, int col) const { return isValidRow(row) && isValidColumn(col); }
    bool isValidRow(int row) const { return row >= 0 && row < rowCount(); }
    bool isValidColumn(int col) const { return col >= 0 && col < columnCount(); }
    // Returns the new row's index (-1 appends), or -1 on failure. The
    // heading is the text of column 0. Selection is cleared.
    int insertRow(const std::wstring& heading, int row = -1);
    int insertColumn(const std::wstring& heading, unsigned format = 0, int col = -1);
    bool deleteRow(int row);
    bool deleteColumn(int col);
    bool deleteNonFixedRows();
    void deleteAllItems();

    // Cells. In virtual mode cell() answers a temporary filled through the
    // callback, valid until the next call.
    GridCell* cell(int row, int col) const;
    bool setCellType(int row, int col, const CellFactory& factory);
    template <class T>
    bool setCellType(int row, int col)
    {
        return setCellType(row, col, [] { return std::make_unique<T>(); });
    }
    void setDefaultCellType(CellFactory factory) { defaultFactory_ = std::move(factory); }
    bool setItem(const GridItem& item);
    bool getItem(GridItem& item) const;
    std::wstring itemText(int row, int col) const;
    bool setItemText(int row, int col, const std::wstring& text);
    std::uintptr_t itemData(int row, int col) const;
    bool setItemData(int row, int col, std::uintptr_t data);
    unsigned itemState(int row, int col) const;
    bool setItemState(int row, int col, unsigned state);
    bool setItemBkColor(int row, int col, ColorRef color);
    ColorRef itemBkColor(int row, int col) const;
    bool setItemFgColor(int row, int col, ColorRef color);
    ColorRef itemFgColor(int row, int col) const;
    bool setItemFormat(int row, int col, unsigned format);
    bool setItemImage(int row, int col, int image);

    void setEditable(bool editable) { editable_ = editable; }
    bool isEditable() const { return editable_; }
    bool isCellEditable(int row, int col) const;
    bool isCellFixed(int row, int col) const { return row < fixedRows_ || col < fixedColumns_; }

    // Colours and lines.
    void setTextBkColor(ColorRef color) { textBkColor_ = color; }
    ColorRef textBkColor() const { return textBkColor_; }
    void setTextColor(ColorRef color) { textColor_ = color; }
    ColorRef textColor() const { return textColor_; }
    void setFixedBkColor(ColorRef color) { fixedBkColor_ = color; }
    ColorRef fixedBkColor() const { return fixedBkColor_; }
    void setGridLines(int lines) { gridLines_ = lines; }
    int gridLines() const { return gridLines_; }

    // Merged cells.
    bool mergeCells(const GridCellRange& range);
    bool unmergeCells(const GridCellRange& range);
    // The top-left cell of the block covering a cell (the cell itself when
    // it is not covered).
    GridCellId mergeOrigin(int row, int col) const;
    const std::vector<GridCellRange>& merges() const { return merges_; }

    // Sizes in pixels.
    int rowHeight(int row) const;
    int columnWidth(int col) const;
    bool setRowHeight(int row, int height);
    bool setColumnWidth(int col, int width);
    void setAutoSizeStyle(int style) { autoSizeStyle_ = style; }
    int autoSizeStyle() const { return autoSizeStyle_; }
    // Columns and rows fitted to their content (style 0: the current style).
    void autoSize(int style = 0);
    void autoSizeColumns(int style = 0);
    void autoSizeRows();
    bool autoSizeColumn(int col, int style = 0);
    void enableColumnHide(bool enable) { columnHide_ = enable; }
    bool isColumnHideEnabled() const { return columnHide_; }
    void refresh() {}

    // What the window shows: the fixed rows and columns, then the rows and
    // columns from the scroll position while they fit the control.
    int topRow() const { return topRow_; }
    int leftColumn() const { return leftColumn_; }
    bool isCellVisible(int row, int col) const;
    void ensureVisible(int row, int col);
    UiRect cellRect(int row, int col) const;
    // The cell under a point of the control, or an invalid id.
    GridCellId cellFromPoint(UiPoint point) const;

    // Selection and focus.
    GridCellRange selectedCellRange() const;
    void setSelectedRange(const GridCellRange& range, bool forceRepaint = false, bool selectCells = true);
    void setSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint = false,
                          bool selectCells = true);
    void selectAllCells();
    void clearSelection();
    bool isCellSelected(int row, int col) const;
    int selectedCount() const { return static_cast<int>(selected_.size()); }
    GridCellId focusCell() const { return focus_; }
    void setFocusCell(int row, int col);
    bool isRowSelected(unsigned row) const;
    void setRowSelected(int row);
    void setListMode(bool on) { listMode_ = on; }
    bool listMode() const { return listMode_; }
    void setSingleRowSelection(bool on) { singleRow_ = on; }
    bool singleRowSelection() const { return singleRow_; }
    void setFixedRowSelection(bool on) { fixedRowSelection_ = on; }
    void setFixedColumnSelection(bool on) { fixedColumnSelection_ = on; }

    // Sorting.
    void setHeaderSort(bool on) { headerSort_ = on; }
    bool headerSort() const { return headerSort_; }
    void setCompareFunction(CompareFunction compare) { compare_ = std::move(compare); }
    // Sorts the non-fixed rows by a column (stable).
    bool sortItems(int col, bool ascending);
    int sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return sortAscending_; }
    void setFixSequenceColWhenSort(bool on) { fixSequence_ = on; }
    bool fixSequenceColWhenSort() const { return fixSequence_; }
    // The header click: ascending, or toggled when it is the column sorted
    // last; then the sequence column is renumbered when asked for.
    void sortByHeader(int col);

    // For every row whose cell in the column is shown differently from
    // `visible`, scrolls that cell into view.
    void setColumnVisible(int col, int visible);

    // Virtual mode: no cells are stored; texts come from the callback for
    // the data row that the row-order table gives.
    void setVirtualMode(bool on);
    bool virtualMode() const { return virtual_; }
    void setDispInfoCallback(DispInfoCallback callback) { dispInfo_ = std::move(callback); }
    const std::vector<int>& rowOrder() const { return rowOrder_; }
    void addSubVirtualRow(int row, int step);

    // In-place edit end, from GridCell::endEdit: the dialog may refuse the
    // text (endLabelEdit result < 0) or, accepting, put another text in its
    // place (the notification's text), as a handler that sets the cell's
    // text while the edit ends.
    void finishEdit(int row, int col, const std::wstring& text);

    // User input. Each returns false, with the reason, when refused.
    bool userEdit(int row, int col, const std::wstring& text, std::wstring& reason);
    bool userCheck(int row, int col, bool checked, std::wstring& reason);
    bool userSelect(const GridCellRange& range, std::wstring& reason);
    bool userClick(int row, int col, std::wstring& reason);
    bool userDoubleClick(int row, int col, std::wstring& reason);
    bool userRightClick(int row, int col, std::wstring& reason);
    bool userBeginDrag(int row, int col, std::wstring& reason);

    void onLButtonDown(UiPoint point) override;
    void onLButtonDblClk(UiPoint point) override;
    void onRButtonDown(UiPoint point) override;
    void onKeyDown(int key) override;

    std::wstring describe() const override;

private:
    using Row = std::vector<std::unique_ptr<GridCell>>;
    std::unique_ptr<GridCell> newCell(int row, int col) const;
    void updateFixedStates();
    void applyMerges();
    void shiftRows(int from, int delta);
    void shiftColumns(int from, int delta);
    // textAfter receives the notification's text as the handler left it.
    long notifyCell(UiEvent event, int row, int col, const std::wstring& text = {},
                    std::wstring* textAfter = nullptr);
    bool checkCell(int row, int col, std::wstring& reason) const;
    int dataRow(int row) const;

    std::vector<Row> cells_;
    std::vector<int> rowHeights_;
    std::vector<int> columnWidths_;
    int fixedRows_ = 0, fixedColumns_ = 0;
    CellFactory defaultFactory_;
    bool editable_ = true;
    ColorRef textBkColor_ = 0xFFFFFFu;
    ColorRef textColor_ = 0;
    ColorRef fixedBkColor_ = 0;
    int gridLines_ = 3;
    std::vector<GridCellRange> merges_;
    int autoSizeStyle_ = kAutoSizeBoth;
    bool columnHide_ = false;
    int topRow_ = 0, leftColumn_ = 0;
    std::set<std::pair<int, int>> selected_;
    GridCellId focus_;
    bool listMode_ = false, singleRow_ = false;
    bool fixedRowSelection_ = false, fixedColumnSelection_ = false;
    bool headerSort_ = false;
    CompareFunction compare_;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool fixSequence_ = false;
    bool virtual_ = false;
    DispInfoCallback dispInfo_;
    std::vector<int> rowOrder_;
    mutable std::unique_ptr<GridCell> virtualCell_;
    bool editAccepted_ = false;
};

} // namespace cad
