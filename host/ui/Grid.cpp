/*
 * Holds a table of cells with fixed header lines, merged blocks, selection, focus, scrolling and
 * sorting, and carries out the user's actions on it. In normal mode the cells are objects in
 * cells_; in virtual mode cell() builds a scratch cell and asks dispInfo_ for its text, by way of
 * rowOrder_. Inserting or deleting a line changes the storage first, then merges_, which
 * applyMerges copies into the cells, then selection and focus. The user methods check the cell,
 * tell the dialog through notifyCell, where a negative answer can refuse, and return false with a
 * reason when they cannot act.
 */
#include "host/ui/Grid.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/Keys.h"
#include "host/ui/SystemColors.h"
#include "host/ui/UiText.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace cad {

namespace {

// Rows or columns: inserting and deleting move merges and the focus alike
// along either.
struct GridAxis {
    // Pointers to members let one routine edit either the row or the column fields, as in
    // m.*axis.min.
    int GridCellRange::*min;
    int GridCellRange::*max;
    int GridCellId::*focus;
};

constexpr GridAxis kRowAxis{&GridCellRange::minRow, &GridCellRange::maxRow, &GridCellId::row};
constexpr GridAxis kColumnAxis{&GridCellRange::minCol, &GridCellRange::maxCol, &GridCellId::col};

// The merged blocks after delta (1 or -1) lines are inserted or deleted at
// from: a block shrinks with a deleted line and goes when one cell is left.
std::vector<GridCellRange> shiftedMerges(const std::vector<GridCellRange>& merges, const GridAxis& axis, int from,
                                         int delta)
{
    std::vector<GridCellRange> kept;
    for (GridCellRange m : merges) {
        int& min = m.*axis.min;
        int& max = m.*axis.max;
        if (delta > 0) {
            if (min >= from)
                min += delta;
            if (max >= from)
                max += delta;
        } else if (max >= from) {
            if (min > from)
                --min;
            --max;
        }
        if (m.isValid() && m.count() > 1)
            kept.push_back(m);
    }
    return kept;
}

// The focus after the same change; none when its line was deleted.
GridCellId shiftedFocus(GridCellId focus, const GridAxis& axis, int from, int delta)
{
    int& line = focus.*axis.focus;
    if (line >= from)
        line = (delta < 0 && line == from) ? -1 : line + delta;
    return line < 0 ? GridCellId{} : focus;
}

// A cell's state with the fixed bits its place gives it.
unsigned withFixedBits(unsigned state, bool fixedRow, bool fixedColumn)
{
    // All three bits are cleared first, so a cell that has left the fixed area loses them. kFixed
    // is set when either direction is fixed.
    state &= ~(GridCell::kFixed | GridCell::kFixedRow | GridCell::kFixedCol);
    if (fixedRow)
        state |= GridCell::kFixed | GridCell::kFixedRow;
    if (fixedColumn)
        state |= GridCell::kFixed | GridCell::kFixedCol;
    return state;
}

} // namespace

Grid::Grid() : Control(ControlKind::grid), fixedBkColor_(SystemColors::get(SystemColor::buttonFace)) {}

Grid::~Grid() = default;

// Compares character by character, so "10" sorts before "9"; numericCompare puts them in number
// order.
int Grid::textCompare(const GridCell& a, const GridCell& b) { return a.text().compare(b.text()); }

int Grid::numericCompare(const GridCell& a, const GridCell& b)
{
    // Compares the two values instead of subtracting them, since a difference could overflow and
    // turn the sign.
    const long x = UiText::leadingInteger(a.text()), y = UiText::leadingInteger(b.text());
    return x < y ? -1 : x > y ? 1 : 0;
}

std::unique_ptr<GridCell> Grid::newCell(int row, int col) const
{
    // A default factory has to return a cell, as the result is used unchecked. The const_cast is
    // needed because the const method cell() builds its scratch cell here while setGrid takes a
    // non-const grid.
    auto cell = defaultFactory_ ? defaultFactory_() : std::make_unique<GridCell>();
    cell->setGrid(const_cast<Grid*>(this));
    cell->setState(withFixedBits(cell->state(), row < fixedRows_, col < fixedColumns_));
    return cell;
}

void Grid::updateFixedStates()
{
    // Recomputes the bits of every stored cell from its position. Needed whenever lines move or
    // the fixed counts change; with no stored cells it does nothing.
    for (int r = 0; r < int(cells_.size()); ++r)
        for (int c = 0; c < int(cells_[r].size()); ++c) {
            GridCell& cell = *cells_[r][c];
            cell.setState(withFixedBits(cell.state(), r < fixedRows_, c < fixedColumns_));
        }
}

bool Grid::setRowCount(int rows)
{
    if (rows < 0)
        return false;
    // Read before rowHeights_ is resized; it marks where the new rows begin.
    const int old = rowCount();
    rowHeights_.resize(rows, kDefaultRowHeight);
    if (virtual_) {
        // Each new row at first shows the data row with its own number.
        rowOrder_.resize(rows);
        for (int r = old; r < rows; ++r)
            rowOrder_[r] = r;
    } else {
        cells_.resize(rows);
        for (int r = old; r < rows; ++r)
            for (int c = 0; c < columnCount(); ++c)
                cells_[r].push_back(newCell(r, c));
    }
    fixedRows_ = std::min(fixedRows_, rows);
    // A block that reaches past the new end is dropped whole, not cut. This must come before
    // applyMerges, which indexes cells_ with the block's corners.
    std::erase_if(merges_, [&](const GridCellRange& m) { return m.maxRow >= rows; });
    applyMerges();
    clearSelection();
    if (focus_.row >= rows)
        focus_ = {};
    return true;
}

bool Grid::setColumnCount(int columns)
{
    if (columns < 0)
        return false;
    columnWidths_.resize(columns, kDefaultColumnWidth);
    if (!virtual_)
        for (int r = 0; r < int(cells_.size()); ++r) {
            // The old width is taken per row, because rows created while the grid had no columns
            // are still empty; only the added places, null after the resize, get a cell.
            const int old = static_cast<int>(cells_[r].size());
            cells_[r].resize(columns);
            for (int c = old; c < columns; ++c)
                cells_[r][c] = newCell(r, c);
        }
    fixedColumns_ = std::min(fixedColumns_, columns);
    std::erase_if(merges_, [&](const GridCellRange& m) { return m.maxCol >= columns; });
    applyMerges();
    clearSelection();
    if (focus_.col >= columns)
        focus_ = {};
    return true;
}

bool Grid::setFixedRowCount(int rows)
{
    if (rows < 0)
        return false;
    // Asking for more fixed rows than exist grows the grid; a smaller count never removes rows.
    if (rows > rowCount())
        setRowCount(rows);
    fixedRows_ = rows;
    // Scrolling starts below the fixed rows, so topRow_ may not be less than their count.
    topRow_ = std::max(topRow_, fixedRows_);
    updateFixedStates();
    return true;
}

bool Grid::setFixedColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (columns > columnCount())
        setColumnCount(columns);
    fixedColumns_ = columns;
    leftColumn_ = std::max(leftColumn_, fixedColumns_);
    updateFixedStates();
    return true;
}

void Grid::shiftRows(int from, int delta)
{
    // The caller must already have added or removed the line in cells_: applyMerges writes the
    // shifted blocks into the cells at their new places.
    merges_ = shiftedMerges(merges_, kRowAxis, from, delta);
    applyMerges();
    clearSelection();
    focus_ = shiftedFocus(focus_, kRowAxis, from, delta);
}

void Grid::shiftColumns(int from, int delta)
{
    merges_ = shiftedMerges(merges_, kColumnAxis, from, delta);
    applyMerges();
    clearSelection();
    focus_ = shiftedFocus(focus_, kColumnAxis, from, delta);
}

// Inserts before the given row, or appends for -1, and returns the row's index or -1 on a bad
// argument. The fixed count does not grow: inserting at 0 with one fixed row makes the new row the
// header and the former header an ordinary row.
int Grid::insertRow(const std::wstring& heading, int row)
{
    // The heading goes into column 0, so a grid without columns cannot take a row.
    if (columnCount() == 0 || row < -1 || row > rowCount())
        return -1;
    if (row == -1)
        row = rowCount();
    rowHeights_.insert(rowHeights_.begin() + row, kDefaultRowHeight);
    if (virtual_) {
        // Makes room for a new data row of the same number. With order {0, 2, 1}, inserting at 1
        // first gives {0, 3, 2} and then {0, 1, 3, 2}.
        for (int& entry : rowOrder_)
            if (entry >= row)
                ++entry;
        rowOrder_.insert(rowOrder_.begin() + row, row);
    } else {
        Row cells;
        for (int c = 0; c < columnCount(); ++c)
            cells.push_back(newCell(row, c));
        cells_.insert(cells_.begin() + row, std::move(cells));
        cells_[row][0]->setText(heading);
        // The rows below have moved down, and one of them may have crossed the fixed boundary.
        updateFixedStates();
    }
    shiftRows(row, 1);
    return row;
}

// The counterpart of insertRow for columns, with -1 again meaning the end. The format goes to each
// new cell, the heading only to row 0; virtual mode stores neither.
int Grid::insertColumn(const std::wstring& heading, unsigned format, int col)
{
    if (col < -1 || col > columnCount())
        return -1;
    if (col == -1)
        col = columnCount();
    columnWidths_.insert(columnWidths_.begin() + col, kDefaultColumnWidth);
    if (!virtual_) {
        for (int r = 0; r < rowCount(); ++r) {
            cells_[r].insert(cells_[r].begin() + col, newCell(r, col));
            cells_[r][col]->setFormat(format);
        }
        if (rowCount() > 0)
            cells_[0][col]->setText(heading);
        updateFixedStates();
    }
    shiftColumns(col, 1);
    return col;
}

bool Grid::deleteRow(int row)
{
    if (!isValidRow(row))
        return false;
    rowHeights_.erase(rowHeights_.begin() + row);
    if (virtual_)
        addSubVirtualRow(row, -1);
    else
        cells_.erase(cells_.begin() + row);
    // Deleting a header row shrinks the fixed area, so the row that moves up does not become a
    // header.
    if (row < fixedRows_)
        --fixedRows_;
    updateFixedStates();
    shiftRows(row, -1);
    // Keeps the first scrolled row inside the grid: with 10 rows, one fixed and topRow_ at 9, a
    // deletion leaves 8 as the highest value. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowCount() - 1));
    return true;
}

bool Grid::deleteColumn(int col)
{
    if (!isValidColumn(col))
        return false;
    columnWidths_.erase(columnWidths_.begin() + col);
    if (!virtual_)
        for (auto& r : cells_)
            r.erase(r.begin() + col);
    if (col < fixedColumns_)
        --fixedColumns_;
    updateFixedStates();
    shiftColumns(col, -1);
    return true;
}

bool Grid::deleteNonFixedRows()
{
    // Goes from the bottom up, so the rows still to be deleted keep their indices.
    for (int r = rowCount() - 1; r >= fixedRows_; --r)
        deleteRow(r);
    return true;
}

// Empties the table and resets fixed counts, scrolling, selection and focus. The virtual mode, the
// compare function and the last sort column stay as they were.
void Grid::deleteAllItems()
{
    cells_.clear();
    rowHeights_.clear();
    columnWidths_.clear();
    rowOrder_.clear();
    merges_.clear();
    fixedRows_ = fixedColumns_ = 0;
    topRow_ = leftColumn_ = 0;
    selected_.clear();
    focus_ = {};
}

// Maps a shown row to the data row behind it. rowOrder_ is filled only in virtual mode, so in
// normal mode a row maps to itself.
int Grid::dataRow(int row) const { return row >= 0 && row < int(rowOrder_.size()) ? rowOrder_[row] : row; }

GridCell* Grid::cell(int row, int col) const
{
    if (!isValid(row, col))
        return nullptr;
    if (!virtual_)
        return cells_[row][col].get();
    // One scratch cell serves all positions: the next call replaces it, so a pointer obtained in
    // virtual mode must not be kept across calls. Without dispInfo_ the text is that of a fresh
    // GridItem.
    virtualCell_ = newCell(row, col);
    GridItem item;
    item.mask = GridItem::kText;
    item.row = dataRow(row);
    item.col = col;
    if (dispInfo_)
        dispInfo_(item);
    virtualCell_->setText(item.text);
    return virtualCell_.get();
}

bool Grid::setCellType(int row, int col, const CellFactory& factory)
{
    if (!isValid(row, col) || virtual_ || !factory)
        return false;
    // The new cell is built and checked before the old one is touched, so a factory returning null
    // leaves the grid unchanged. On success the old cell is destroyed, and pointers to it with it.
    auto replacement = factory();
    if (!replacement)
        return false;
    replacement->copyFrom(*cells_[row][col]);
    // Set after copyFrom, so the cell ends up linked to this grid whatever was copied.
    replacement->setGrid(this);
    cells_[row][col] = std::move(replacement);
    return true;
}

bool Grid::setItem(const GridItem& item)
{
    // Refused in virtual mode, where a change to the scratch cell would be lost at the next call.
    GridCell* c = virtual_ ? nullptr : cell(item.row, item.col);
    if (!c)
        return false;
    if (item.mask & GridItem::kText)
        c->setText(item.text);
    if (item.mask & GridItem::kImage)
        c->setImage(item.image);
    if (item.mask & GridItem::kData)
        c->setData(item.data);
    if (item.mask & GridItem::kState)
        c->setState(item.state);
    if (item.mask & GridItem::kBkColor)
        c->setBkColor(item.bkColor);
    if (item.mask & GridItem::kFgColor)
        c->setFgColor(item.fgColor);
    if (item.mask & GridItem::kFormat)
        c->setFormat(item.format);
    if (item.mask & GridItem::kMargin)
        c->setMargin(item.margin);
    return true;
}

// Row, column and mask are input; fields whose bit is not in the mask keep their values. In
// virtual mode only the text comes from dispInfo_, the rest from a newly built cell.
bool Grid::getItem(GridItem& item) const
{
    const GridCell* c = cell(item.row, item.col);
    if (!c)
        return false;
    if (item.mask & GridItem::kText)
        item.text = c->text();
    if (item.mask & GridItem::kImage)
        item.image = c->image();
    if (item.mask & GridItem::kData)
        item.data = c->data();
    if (item.mask & GridItem::kState)
        item.state = c->state();
    if (item.mask & GridItem::kBkColor)
        item.bkColor = c->bkColor();
    if (item.mask & GridItem::kFgColor)
        item.fgColor = c->fgColor();
    if (item.mask & GridItem::kFormat)
        item.format = c->format();
    if (item.mask & GridItem::kMargin)
        item.margin = c->margin();
    return true;
}

std::wstring Grid::itemText(int row, int col) const
{
    const GridCell* c = cell(row, col);
    return c ? c->text() : std::wstring();
}

namespace {

template <class Setter>
bool setOnCell(GridCell* cell, bool isVirtual, Setter set)
{
    // The cell has already been looked up by the caller, so in virtual mode dispInfo_ runs even
    // though the change is refused.
    if (!cell || isVirtual)
        return false;
    set(*cell);
    return true;
}

} // namespace

bool Grid::setItemText(int row, int col, const std::wstring& text)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setText(text); });
}

// Returns 0 for a cell that does not exist, the same as for stored data of 0.
std::uintptr_t Grid::itemData(int row, int col) const
{
    const GridCell* c = cell(row, col);
    return c ? c->data() : 0;
}

bool Grid::setItemData(int row, int col, std::uintptr_t data)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setData(data); });
}

unsigned Grid::itemState(int row, int col) const
{
    const GridCell* c = cell(row, col);
    return c ? c->state() : 0;
}

bool Grid::setItemState(int row, int col, unsigned state)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setState(state); });
}

bool Grid::setItemBkColor(int row, int col, ColorRef color)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setBkColor(color); });
}

ColorRef Grid::itemBkColor(int row, int col) const
{
    const GridCell* c = cell(row, col);
    return c ? c->bkColor() : kDefaultColor;
}

bool Grid::setItemFgColor(int row, int col, ColorRef color)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setFgColor(color); });
}

ColorRef Grid::itemFgColor(int row, int col) const
{
    const GridCell* c = cell(row, col);
    return c ? c->fgColor() : kDefaultColor;
}

bool Grid::setItemFormat(int row, int col, unsigned format)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setFormat(format); });
}

bool Grid::setItemImage(int row, int col, int image)
{
    return setOnCell(cell(row, col), virtual_, [&](GridCell& c) { c.setImage(image); });
}

bool Grid::isCellEditable(int row, int col) const
{
    const GridCell* c = cell(row, col);
    // The grid's editable flag, its enabled state, the cell's own read-only state and the fixed
    // area can each forbid editing.
    return c && editable_ && isEnabled() && !c->isReadOnly() && !isCellFixed(row, col);
}

void Grid::applyMerges()
{
    if (virtual_)
        return;
    // merges_ is the authority and the marks in the cells are derived from it. They are wiped
    // first, because cells may have moved or blocks gone since the last run.
    for (auto& r : cells_)
        for (auto& c : r) {
            c->setMergeRange({});
            c->setMergedWith({});
        }
    for (const auto& m : merges_)
        for (int r = m.minRow; r <= m.maxRow; ++r)
            for (int c = m.minCol; c <= m.maxCol; ++c) {
                // The top left cell carries the whole range; the others only point back to it.
                if (r == m.minRow && c == m.minCol)
                    cells_[r][c]->setMergeRange(m);
                else
                    cells_[r][c]->setMergedWith({m.minRow, m.minCol});
            }
}

bool Grid::mergeCells(const GridCellRange& range)
{
    // A range of one cell is no merge, and its far corner must lie in the grid.
    if (virtual_ || !range.isValid() || !isValid(range.maxRow, range.maxCol) || range.count() < 2)
        return false;
    // Overlap is refused, so a cell belongs to one block at most and mergeOrigin can stop at the
    // first hit.
    if (std::any_of(merges_.begin(), merges_.end(), [&](const GridCellRange& m) { return m.intersects(range); }))
        return false;
    merges_.push_back(range);
    applyMerges();
    return true;
}

bool Grid::unmergeCells(const GridCellRange& range)
{
    // Removes each block the range touches, whole, even if only one cell overlaps.
    const auto removed = std::erase_if(merges_, [&](const GridCellRange& m) { return m.intersects(range); });
    applyMerges();
    return removed > 0;
}

GridCellId Grid::mergeOrigin(int row, int col) const
{
    // A cell outside all blocks is its own origin, so callers need no special case.
    for (const auto& m : merges_)
        if (m.contains(row, col))
            return {m.minRow, m.minCol};
    return {row, col};
}

int Grid::rowHeight(int row) const { return isValidRow(row) ? rowHeights_[row] : 0; }

int Grid::columnWidth(int col) const { return isValidColumn(col) ? columnWidths_[col] : 0; }

bool Grid::setRowHeight(int row, int height)
{
    // Height 0 is allowed and hides the row, as isCellVisible then answers false for its cells.
    if (!isValidRow(row) || height < 0)
        return false;
    rowHeights_[row] = height;
    return true;
}

bool Grid::setColumnWidth(int col, int width)
{
    if (!isValidColumn(col) || width < 0)
        return false;
    columnWidths_[col] = width;
    return true;
}

bool Grid::autoSizeColumn(int col, int style)
{
    if (!isValidColumn(col))
        return false;
    // Style 0 means the grid's own setting; the bits choose whether header rows, data rows or both
    // are measured.
    const int s = style == 0 ? autoSizeStyle_ : style;
    int width = 0;
    for (int r = 0; r < rowCount(); ++r) {
        const bool header = r < fixedRows_;
        if ((header && !(s & kAutoSizeHeader)) || (!header && !(s & kAutoSizeData)))
            continue;
        const GridCell* c = cell(r, col);
        // Merged cells are left out: their content may spread over several columns and would make
        // this one too wide.
        if (c->mergedWith().isValid() || c->isMerged())
            continue;
        width = std::max(width, c->extent().x);
    }
    // If nothing was measured, the column keeps its width instead of collapsing to 0.
    if (width > 0)
        columnWidths_[col] = width;
    return true;
}

void Grid::autoSizeColumns(int style)
{
    for (int c = 0; c < columnCount(); ++c)
        autoSizeColumn(c, style);
}

void Grid::autoSizeRows()
{
    for (int r = 0; r < rowCount(); ++r) {
        int height = 0;
        // cell() cannot return null here, since both indices stay within the grid.
        for (int c = 0; c < columnCount(); ++c)
            height = std::max(height, cell(r, c)->extent().y);
        if (height > 0)
            rowHeights_[r] = height;
    }
}

// Columns go first, then rows are measured on their own.
void Grid::autoSize(int style)
{
    autoSizeColumns(style);
    autoSizeRows();
}

bool Grid::isCellVisible(int row, int col) const
{
    if (!isValid(row, col) || rowHeights_[row] == 0 || columnWidths_[col] == 0)
        return false;
    const UiRect r = cellRect(row, col);
    // Only the top left corner has to lie in the client area, so a cell cut off at the right or
    // bottom edge counts as visible.
    return r.top < rect().height() && r.left < rect().width() && r.top >= 0 && r.left >= 0;
}

UiRect Grid::cellRect(int row, int col) const
{
    if (!isValid(row, col))
        return {};
    // Gives a line's start in client pixels, with scrolled lines counted from the end of the fixed
    // ones. With all heights 20, one fixed row and topRow_ 3, row 5 starts at 20 + 40 = 60, and
    // row 1, scrolled away, at 20 - 40 = -20.
    auto offset = [](const std::vector<int>& sizes, int fixed, int first, int index) {
        int at = std::accumulate(sizes.begin(), sizes.begin() + std::min(fixed, index), 0);
        if (index >= fixed) {
            for (int i = first; i < index; ++i)
                at += sizes[i];
            for (int i = index; i < first; ++i)
                at -= sizes[i];
        }
        return at;
    };
    const int top = offset(rowHeights_, fixedRows_, topRow_, row);
    const int left = offset(columnWidths_, fixedColumns_, leftColumn_, col);
    return {left, top, left + columnWidths_[col], top + rowHeights_[row]};
}

GridCellId Grid::cellFromPoint(UiPoint point) const
{
    // Goes up from row and column 0, so a fixed cell wins over a scrolled one whose rectangle
    // overlaps it. A hit inside a merged block gives the block's origin, and a miss an unset id.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (isCellVisible(r, c) && cellRect(r, c).contains(point))
                return mergeOrigin(r, c);
    return {};
}

void Grid::ensureVisible(int row, int col)
{
    if (!isValid(row, col))
        return;
    // Fixed rows do not scroll, so only a row below them can move topRow_.
    if (row >= fixedRows_) {
        if (row < topRow_)
            topRow_ = row;
        // Scrolls one row at a time until the bottom edge fits. It stops at the latest when the
        // row is topmost, so a row taller than the client area does not loop forever.
        while (topRow_ < row && cellRect(row, col).bottom > rect().height())
            ++topRow_;
    }
    if (col >= fixedColumns_) {
        if (col < leftColumn_)
            leftColumn_ = col;
        while (leftColumn_ < col && cellRect(row, col).right > rect().width())
            ++leftColumn_;
    }
}

GridCellRange Grid::selectedCellRange() const
{
    // Starts inside out, so the first selected cell sets all four edges. The result is the box
    // around the selection and may include cells that are not selected; with no selection the
    // maxima stay -1.
    GridCellRange range{rowCount(), columnCount(), -1, -1};
    for (const auto& [r, c] : selected_) {
        range.minRow = std::min(range.minRow, r);
        range.minCol = std::min(range.minCol, c);
        range.maxRow = std::max(range.maxRow, r);
        range.maxCol = std::max(range.maxCol, c);
    }
    return range;
}

// Replaces the selection, keeping selected_ and the kSelected bits of stored cells in step. The
// second parameter is unnamed and has no effect. An invalid range, or selectCells false, only
// clears.
void Grid::setSelectedRange(const GridCellRange& range, bool, bool selectCells)
{
    for (const auto& [r, c] : selected_)
        if (isValid(r, c) && !virtual_)
            cells_[r][c]->setState(cells_[r][c]->state() & ~GridCell::kSelected);
    selected_.clear();
    if (!selectCells || !range.isValid())
        return;
    // The range is clipped to the grid, so callers may pass one that reaches past its edges.
    for (int r = std::max(range.minRow, 0); r <= std::min(range.maxRow, rowCount() - 1); ++r)
        for (int c = std::max(range.minCol, 0); c <= std::min(range.maxCol, columnCount() - 1); ++c) {
            selected_.insert({r, c});
            if (!virtual_)
                cells_[r][c]->setState(cells_[r][c]->state() | GridCell::kSelected);
        }
}

void Grid::setSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint, bool selectCells)
{
    setSelectedRange(GridCellRange{minRow, minCol, maxRow, maxCol}, forceRepaint, selectCells);
}

void Grid::selectAllCells() { setSelectedRange(0, 0, rowCount() - 1, columnCount() - 1); }

void Grid::clearSelection() { setSelectedRange(GridCellRange{}, false, false); }

bool Grid::isCellSelected(int row, int col) const { return selected_.count({row, col}) != 0; }

void Grid::setFocusCell(int row, int col)
{
    // The old focus may point outside the grid after a resize, hence the validity test before its
    // cell is touched.
    if (focus_.isValid() && isValid(focus_.row, focus_.col) && !virtual_)
        cells_[focus_.row][focus_.col]->setState(cells_[focus_.row][focus_.col]->state() & ~GridCell::kFocused);
    // A position outside the grid takes the focus away.
    focus_ = isValid(row, col) ? GridCellId{row, col} : GridCellId{};
    if (focus_.isValid() && !virtual_)
        cells_[row][col]->setState(cells_[row][col]->state() | GridCell::kFocused);
}

// One selected cell is enough for its row to count as selected.
bool Grid::isRowSelected(unsigned row) const
{
    // The cells are ordered by row first: the row's first cell, if any, is
    // the first not before (row, smallest column).
    if (row > static_cast<unsigned>(std::numeric_limits<int>::max()))
        return false;
    const auto cell = selected_.lower_bound({static_cast<int>(row), std::numeric_limits<int>::min()});
    return cell != selected_.end() && cell->first == static_cast<int>(row);
}

void Grid::setRowSelected(int row)
{
    if (!isValidRow(row))
        return;
    setSelectedRange(row, 0, row, columnCount() - 1);
}

bool Grid::sortItems(int col, bool ascending)
{
    if (!isValidColumn(col))
        return false;
    // Falls back to comparing text when no compare function is set.
    const CompareFunction compare = compare_ ? compare_ : CompareFunction(&Grid::textCompare);
    const int first = fixedRows_;
    std::vector<int> order(std::max(rowCount() - first, 0));
    // Only the rows below the fixed ones take part, and order holds their absolute numbers: with
    // one fixed row and texts "b", "a" below it, {1, 2} becomes {2, 1}.
    std::iota(order.begin(), order.end(), first);
    std::vector<std::unique_ptr<GridCell>> keys;
    for (int r = 0; r < rowCount(); ++r) {
        auto key = std::make_unique<GridCell>();
        // The sort needs its own copies, since in virtual mode each cell() call replaces the
        // previous cell. The fixed rows get keys as well, so a row number indexes keys directly.
        key->copyFrom(*cell(r, col));
        keys.push_back(std::move(key));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = compare(*keys[a], *keys[b]);
        // Descending order tests for greater instead of negating the ascending test; negation
        // would call equal keys "less", which breaks the ordering stable_sort requires and the
        // order of equal rows.
        return ascending ? result < 0 : result > 0;
    });
    if (virtual_) {
        // The new order is applied on top of the present one, so repeated sorts still lead to the
        // right data rows. No data moves.
        std::vector<int> newOrder(rowOrder_.begin(), rowOrder_.begin() + first);
        for (int r : order)
            newOrder.push_back(rowOrder_[r]);
        rowOrder_ = newOrder;
    } else {
        std::vector<Row> sorted;
        std::vector<int> heights(rowHeights_.begin(), rowHeights_.begin() + first);
        for (int r = 0; r < first; ++r)
            sorted.push_back(std::move(cells_[r]));
        for (int r : order) {
            sorted.push_back(std::move(cells_[r]));
            // In normal mode a row takes its height along.
            heights.push_back(rowHeights_[r]);
        }
        cells_ = std::move(sorted);
        rowHeights_ = heights;
        // Blocks stay at their positions while the cells move, so the marks must be written anew.
        applyMerges();
    }
    sortColumn_ = col;
    sortAscending_ = ascending;
    return true;
}

void Grid::sortByHeader(int col)
{
    // A second click on the same column turns the direction round; another column starts
    // ascending. This is read before sortItems stores the new column.
    const bool ascending = col == sortColumn_ ? !sortAscending_ : true;
    sortItems(col, ascending);
    // Numbers column 0 again as 1, 2, 3 from row 1 down, so the sequence follows the screen order
    // and not the sorted rows.
    if (fixSequence_ && !virtual_)
        for (int r = 1; r < rowCount(); ++r)
            setItemText(r, 0, std::to_wstring(r));
}

void Grid::setColumnVisible(int col, int visible)
{
    if (!isValidColumn(col))
        return;
    for (int r = 0; r < rowCount(); ++r)
        if (int(isCellVisible(r, col)) != (visible != 0))
            ensureVisible(r, col);
}

void Grid::setVirtualMode(bool on)
{
    if (on == virtual_)
        return;
    // The sizes must be saved before deleteAllItems zeroes them. Cell contents, merges and fixed
    // counts are not carried over.
    const int rows = rowCount(), columns = columnCount();
    deleteAllItems();
    // Switched after the old storage is gone and before the sizes are set again, since the two
    // setters build storage for the current mode.
    virtual_ = on;
    setRowCount(rows);
    setColumnCount(columns);
}

void Grid::addSubVirtualRow(int row, int step)
{
    if (!virtual_)
        return;
    for (int& entry : rowOrder_)
        if (entry > row)
            entry += step;
    if (step > 0)
        rowOrder_.insert(rowOrder_.begin() + std::clamp(row, 0, int(rowOrder_.size())), row);
    else if (row >= 0 && row < int(rowOrder_.size()))
        rowOrder_.erase(rowOrder_.begin() + row);
}

// Sends a cell event to the dialog with the cell's centre as the point and returns the answer.
// textAfter, when given, receives the text as it stands after notify, so a handler's change can be
// picked up.
long Grid::notifyCell(UiEvent event, int row, int col, const std::wstring& text, std::wstring* textAfter)
{
    Notification n;
    n.event = event;
    n.row = row;
    n.column = col;
    n.text = text;
    n.point = cellRect(row, col).center();
    const long result = notify(n);
    if (textAfter)
        *textAfter = n.text;
    return result;
}

// Takes the text of a closing editor: the dialog is asked first, and a negative answer leaves the
// cell as it was. editAccepted_ carries the outcome back to userEdit.
void Grid::finishEdit(int row, int col, const std::wstring& text)
{
    std::wstring stored;
    editAccepted_ = notifyCell(UiEvent::endLabelEdit, row, col, text, &stored) >= 0;
    if (!editAccepted_)
        return;
    // Looked up only after the handler has run, since that may have changed the grid; the cell may
    // be gone by then.
    if (GridCell* c = cell(row, col)) {
        c->setText(stored);
        c->setState(c->state() | GridCell::kModified);
    }
}

bool Grid::checkCell(int row, int col, std::wstring& reason) const
{
    if (!isValid(row, col)) {
        reason = L"no cell " + std::to_wstring(row) + L"," + std::to_wstring(col);
        return false;
    }
    if (!isEnabled()) {
        reason = L"the grid is disabled";
        return false;
    }
    return true;
}

bool Grid::userEdit(int row, int col, const std::wstring& text, std::wstring& reason)
{
    if (!checkCell(row, col, reason))
        return false;
    // An edit anywhere in a merged block goes to its top left cell.
    const GridCellId origin = mergeOrigin(row, col);
    row = origin.row;
    col = origin.col;
    if (!isCellEditable(row, col)) {
        reason = L"the cell is read-only";
        return false;
    }
    setFocusCell(row, col);
    if (notifyCell(UiEvent::beginLabelEdit, row, col) < 0) {
        reason = L"the dialog refused to edit the cell";
        return false;
    }
    // Fetched after beginLabelEdit, whose handler may have replaced the cell.
    GridCell* c = cell(row, col);
    // Both are required: edit has to succeed and leave an editor open.
    if (!c->edit(row, col, cellRect(row, col), {}, id(), 0) || !c->isEditing()) {
        reason = L"the cell opens no editor";
        return false;
    }
    if (!c->validateEdit(text)) {
        // The editor is already open and must be closed, or the cell would stay in editing state
        // after the refusal.
        c->cancelEdit();
        reason = L"the cell's editor does not take \"" + text + L"\"";
        return false;
    }
    c->setEditText(text);
    // Reset just before endEdit: only finishEdit sets it to true, so an edit that never gets there
    // counts as refused.
    editAccepted_ = false;
    c->endEdit();
    if (!editAccepted_)
        reason = L"the dialog refused the text";
    return editAccepted_;
}

bool Grid::userCheck(int row, int col, bool checked, std::wstring& reason)
{
    if (!checkCell(row, col, reason))
        return false;
    // The cast picks out check box cells; any other type, or no cell, is refused.
    auto* c = dynamic_cast<GridCellCheck*>(cell(row, col));
    if (!c) {
        reason = L"the cell has no check box";
        return false;
    }
    if (c->isReadOnly()) {
        reason = L"the cell is read-only";
        return false;
    }
    // onClick is called only if the state differs from the one wanted, so asking for a state the
    // cell already has does not toggle it. The click event goes out either way.
    if ((c->check() == 1) != checked)
        c->onClick({});
    notifyCell(UiEvent::click, row, col);
    return true;
}

bool Grid::userSelect(const GridCellRange& range, std::wstring& reason)
{
    if (!checkCell(range.minRow, range.minCol, reason) || !checkCell(range.maxRow, range.maxCol, reason))
        return false;
    // Asked before anything changes, so a refusal leaves focus, selection and scrolling alone.
    if (notifyCell(UiEvent::selChanging, range.minRow, range.minCol) < 0) {
        reason = L"the dialog kept the selection";
        return false;
    }
    GridCellRange chosen = range;
    const bool rowHeaderClicked = range.minCol < fixedColumns_ && fixedColumnSelection_;
    // List mode, or a click in a fixed column when that is enabled, widens the choice to whole
    // rows. With 4 columns, rows 2 to 3 of column 1 become columns 0 to 3; single row mode then
    // keeps only row 2.
    if (listMode_ || rowHeaderClicked) {
        chosen.minCol = 0;
        chosen.maxCol = columnCount() - 1;
    }
    if (singleRow_)
        chosen.maxRow = chosen.minRow;
    // The focus goes to the cell first chosen, or its block's origin, not to column 0 of a widened
    // selection.
    const GridCellId origin = mergeOrigin(range.minRow, range.minCol);
    setFocusCell(origin.row, origin.col);
    setSelectedRange(chosen);
    ensureVisible(origin.row, origin.col);
    notifyCell(UiEvent::selChanged, origin.row, origin.col);
    return true;
}

bool Grid::userClick(int row, int col, std::wstring& reason)
{
    if (!checkCell(row, col, reason))
        return false;
    // Sorting takes precedence over column selection when both are on. Neither header path runs
    // userSelect, so no selChanging or selChanged is sent.
    if (row < fixedRows_ && headerSort_ && col >= fixedColumns_) {
        sortByHeader(col);
    } else if (row < fixedRows_ && fixedRowSelection_) {
        setSelectedRange(fixedRows_, col, rowCount() - 1, col);
    } else if (!userSelect({row, col, row, col}, reason)) {
        return false;
    } else if (GridCell* c = cell(row, col); c && !dynamic_cast<GridCellCheck*>(c)) {
        // Check box cells are left out: a plain click selects them, and userCheck is the way to
        // toggle them.
        c->onClick({});
    }
    notifyCell(UiEvent::click, row, col);
    return true;
}

bool Grid::userDoubleClick(int row, int col, std::wstring& reason)
{
    if (!checkCell(row, col, reason))
        return false;
    // The first click of the two selects the cell, as a click does.
    if (row >= fixedRows_ && !userSelect({row, col, row, col}, reason))
        return false;
    // Cells in fixed rows get here without a selection step.
    notifyCell(UiEvent::dblClick, row, col);
    return true;
}

bool Grid::userRightClick(int row, int col, std::wstring& reason)
{
    if (!checkCell(row, col, reason))
        return false;
    // Only reports the event; selection and focus stay where they are.
    notifyCell(UiEvent::rClick, row, col);
    return true;
}

bool Grid::userBeginDrag(int row, int col, std::wstring& reason)
{
    if (!checkCell(row, col, reason))
        return false;
    notifyCell(UiEvent::beginDrag, row, col);
    return true;
}

void Grid::onLButtonDown(UiPoint point)
{
    const GridCellId at = cellFromPoint(point);
    std::wstring ignored;
    // A point outside the cells does nothing, and a mouse click has nobody to give the reason to.
    if (at.isValid())
        userClick(at.row, at.col, ignored);
}

void Grid::onLButtonDblClk(UiPoint point)
{
    const GridCellId at = cellFromPoint(point);
    notifyCell(UiEvent::dblClick, at.row, at.col);
}

void Grid::onRButtonDown(UiPoint point)
{
    const GridCellId at = cellFromPoint(point);
    notifyCell(UiEvent::rClick, at.row, at.col);
}

void Grid::onKeyDown(int key)
{
    Notification n;
    n.event = UiEvent::keyDown;
    n.key = key;
    // The key is reported for the focus cell; without a focus, row and column are those of an
    // unset id.
    n.row = focus_.row;
    n.column = focus_.col;
    notify(n);
}

// Lists the grid as text, one line per row, with "*" after the number of a row that has a selected
// cell.
std::wstring Grid::describe() const
{
    std::wstring out;
    for (int r = 0; r < rowCount(); ++r) {
        out += L"\n    " + std::to_wstring(r) + (isRowSelected(r) ? L"*" : L" ") + L": ";
        for (int c = 0; c < columnCount(); ++c) {
            GridCell* cellAt = cell(r, c);
            std::wstring shown;
            if (cellAt->mergedWith().isValid()) {
                // Stands for a cell covered by a merged block, whose content appears at the
                // block's origin.
                shown = L"<";
            } else {
                CellCanvas canvas;
                // Each cell draws itself into a canvas of its own and the summary is printed, so a
                // cell type with its own drawing is described by what it shows and not by its
                // stored text.
                cellAt->draw(canvas, r, c, cellRect(r, c), false);
                shown = canvas.summary() + (cellAt->isReadOnly() ? L" (ro)" : L"");
            }
            out += (c ? L" | " : L"") + shown;
        }
    }
    return out;
}

} // namespace cad
