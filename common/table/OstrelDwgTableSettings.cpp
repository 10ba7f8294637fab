// The table's whole-table settings, the settings of all its cells and its
// row and column sizes.

#include "common/table/OstrelDwgTable.h"

#include "common/drawing/TableDrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Reads and changes the table's settings and works out its dimensions from m_rowHeights and
// m_columnWidths. Getters and setters meant for callers ask CanRead or CanWrite first and, when
// refused, return a fallback value or change nothing; helpers such as RowHeightAt and DrawnHeight
// use the members without asking. Setting a single row or column size also records its index as
// fixed, which automatic sizing respects until the record is cleared. The setters do not start a
// new sizing pass themselves.
std::wstring OstrelDwgTable::GetName() const
{
    return CanRead() ? m_strName : std::wstring();
}

void OstrelDwgTable::SetName(const wchar_t* szName)
{
    // A null name is stored as an empty one, since a string cannot be assigned from a null
    // pointer.
    if (CanWrite())
        m_strName = szName ? szName : L"";
}

cad::Point3d OstrelDwgTable::GetInsertPoint() const
{
    return CanRead() ? m_insertPoint : cad::Point3d();
}

void OstrelDwgTable::SetInsertPoint(const cad::Point3d& point)
{
    if (CanWrite())
        m_insertPoint = point;
}

cad::Point3d OstrelDwgTable::GetLeftTopPoint() const
{
    return CanRead() ? m_leftTopPoint : cad::Point3d();
}

double OstrelDwgTable::GetRotation() const
{
    return CanRead() ? m_dRotation : 0.0;
}

void OstrelDwgTable::SetRotation(double dRotation)
{
    if (CanWrite())
        m_dRotation = dRotation;
}

int OstrelDwgTable::GetTitleRowCount() const
{
    return CanRead() ? m_nTitleRowCount : 0;
}

void OstrelDwgTable::SetTitleRowCount(int nCount)
{
    if (CanWrite())
        m_nTitleRowCount = nCount;
}

int OstrelDwgTable::GetFenlanCount() const
{
    return CanRead() ? m_nFenlanCount : 0;
}

void OstrelDwgTable::SetFenlanCount(int nCount)
{
    if (CanWrite())
        m_nFenlanCount = nCount;
}

double OstrelDwgTable::GetBoderWidth() const
{
    return CanRead() ? m_dBorderWidth : 0.0;
}

void OstrelDwgTable::SetBoderWidth(double dWidth)
{
    if (CanWrite())
        m_dBorderWidth = dWidth;
}

int OstrelDwgTable::GetTextColorIndex() const
{
    return CanRead() ? m_nTextColorIndex : 256;
}

void OstrelDwgTable::SetTextColorIndex(int nColorIndex)
{
    if (CanWrite() && IsValidColorIndex(nColorIndex))
        m_nTextColorIndex = nColorIndex;
}

cad::ObjectId OstrelDwgTable::GetTextStyleId() const
{
    return CanRead() ? m_textStyleId : cad::ObjectId();
}

void OstrelDwgTable::SetTextStyleId(const cad::ObjectId& styleId)
{
    if (CanWrite())
        m_textStyleId = styleId;
}

void OstrelDwgTable::SetCellHorAlignment(int nRow, int nColumn, CTableCell::HorizonAlignment alignment)
{
    if (CanWrite() && IsvalidCell(nRow, nColumn))
        m_cells[nRow][nColumn].SetHorAlignment(alignment);
}

// Writes into the cells that exist now, those covered by a merge included. No table-wide value is
// kept, so a new row or column takes its alignment from its model cells.
void OstrelDwgTable::SetConstantHorAlignment(CTableCell::HorizonAlignment alignment)
{
    if (!CanWrite())
        return;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row)
            cell.SetHorAlignment(alignment);
}

void OstrelDwgTable::SetConstantVerAlignment(CTableCell::VerticalAlignment alignment)
{
    if (!CanWrite())
        return;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row)
            cell.SetVerAlignment(alignment);
}

void OstrelDwgTable::SetConstantTextHeight(double dHeight)
{
    if (!CanWrite())
        return;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row)
            cell.SetTextHeight(dHeight);
}

// Cells inserted later do not follow this value, because TableCellLaidOutLike leaves the width
// factor out.
void OstrelDwgTable::SetConstantWidthFactor(double dWidthFactor)
{
    if (!CanWrite())
        return;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row)
            cell.SetWidthFactor(dWidthFactor);
}

double OstrelDwgTable::GetRowHeight(int nRow) const
{
    return CanRead() ? RowHeightAt(nRow) : 0.0;
}

double OstrelDwgTable::GetColumnWidth(int nColumn) const
{
    return CanRead() ? ColumnWidthAt(nColumn) : 0.0;
}

// An index outside the table counts as height zero, so sums such as the one in DrawnHeight may run
// past the last row.
double OstrelDwgTable::RowHeightAt(int nRow) const
{
    return IsValidRow(nRow) && nRow < static_cast<int>(m_rowHeights.size()) ? m_rowHeights[nRow] : 0.0;
}

// The second check matters for a table without rows, which can have a column count but no widths
// yet.
double OstrelDwgTable::ColumnWidthAt(int nColumn) const
{
    return IsValidColumn(nColumn) && nColumn < static_cast<int>(m_columnWidths.size()) ? m_columnWidths[nColumn]
                                                                                        : 0.0;
}

// Marks the row as fixed as well as sizing it, so AutoRowNotChangeText and AutoRowChangeText skip
// it and TableSizeShareExcess does not enlarge it. SetRowHeightInterior changes the height without
// that mark.
void OstrelDwgTable::SetRowHeight(int nRow, double dHeight)
{
    if (!CanWrite())
        return;
    m_fixedRows.insert(nRow);
    SetRowHeightInterior(nRow, dHeight);
}

void OstrelDwgTable::SetColumnWidth(int nColumn, double dWidth)
{
    if (!CanWrite())
        return;
    m_fixedColumns.insert(nColumn);
    SetColumnWidthInterior(nColumn, dWidth);
}

void OstrelDwgTable::SetRowHeightInterior(int nRow, double dHeight)
{
    if (IsValidRow(nRow))
        m_rowHeights[nRow] = dHeight;
}

void OstrelDwgTable::SetColumnWidthInterior(int nColumn, double dWidth)
{
    if (IsValidColumn(nColumn) && nColumn < static_cast<int>(m_columnWidths.size()))
        m_columnWidths[nColumn] = dWidth;
}

// Gives the rows per part below the title rows, rounded up: 10 rows with 1 title row in 2 parts
// give 9 / 2 = 4.5, so 5. The part count must be at least 1, which DrawnHeight checks before
// calling.
int OstrelDwgTable::GetFenlanRowCount() const
{
    return static_cast<int>(
        std::ceil(static_cast<double>(m_nRowCount - m_nTitleRowCount) / static_cast<double>(m_nFenlanCount)));
}

// Sums the heights above nRow. An index equal to the number of rows is allowed and gives the
// bottom edge: heights 10, 20 and 30 give 30 for row 2 and 60 for row 3.
double OstrelDwgTable::GetCurRowTopDistance(int nRow) const
{
    if (nRow < 0 || nRow > static_cast<int>(m_rowHeights.size()))
        return 0.0;
    return std::accumulate(m_rowHeights.begin(), m_rowHeights.begin() + nRow, 0.0);
}

double OstrelDwgTable::GetCurColLeftDistance(int nColumn) const
{
    if (nColumn < 0 || nColumn > static_cast<int>(m_columnWidths.size()))
        return 0.0;
    return std::accumulate(m_columnWidths.begin(), m_columnWidths.begin() + nColumn, 0.0);
}

// The first cell of a merge answers for the whole merged area and covered cells give zero, so no
// height is counted twice. With heights 5, 10, 10 and 20, a cell in row 1 spanning three rows gets
// 40. Spanned rows outside the table add nothing.
double OstrelDwgTable::GetRowSumHeight(int nRow, int nColumn) const
{
    if (!IsvalidCell(nRow, nColumn) || m_cells[nRow][nColumn].GetMergeType() == CTableCell::kMergeCovered)
        return 0.0;
    double height = 0.0;
    for (int row = nRow; row < nRow + m_cells[nRow][nColumn].GetRowSpan(); ++row)
        height += IsValidRow(row) ? m_rowHeights[row] : 0.0;
    return height;
}

// The counterpart for widths. AutoRowChangeText uses it to break a merged cell's text at the width
// of all its columns together.
double OstrelDwgTable::GetColumnSumWidth(int nRow, int nColumn) const
{
    if (!IsvalidCell(nRow, nColumn) || m_cells[nRow][nColumn].GetMergeType() == CTableCell::kMergeCovered)
        return 0.0;
    double width = 0.0;
    for (int column = nColumn; column < nColumn + m_cells[nRow][nColumn].GetColumnSpan(); ++column)
        width += column < static_cast<int>(m_columnWidths.size()) ? m_columnWidths[column] : 0.0;
    return width;
}

// The width of one part; GetTableSumWidth multiplies the same sum by the number of parts.
double OstrelDwgTable::GetTableFenlanWidth() const
{
    return CanRead() ? std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0) : 0.0;
}

// The argument is ignored, so any value gives the same height as GetTableSumHeight.
double OstrelDwgTable::GetTableFenlanHeight(int) const
{
    return CanRead() ? DrawnHeight() : 0.0;
}

double OstrelDwgTable::GetTableSumWidth() const
{
    return CanRead() ? DrawnWidth() : 0.0;
}

double OstrelDwgTable::GetTableSumHeight() const
{
    return CanRead() ? DrawnHeight() : 0.0;
}

double OstrelDwgTable::DrawnWidth() const
{
    return m_nFenlanCount * std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
}

double OstrelDwgTable::DrawnHeight() const
{
    // Has to come before GetFenlanRowCount, which divides by this count.
    if (m_nFenlanCount < 1)
        return 0.0;
    double height = 0.0;
    // Covers the title rows and the first part below them: 10 rows, 1 title row and 2 parts sum
    // rows 0 to 5. Parts stand side by side, so the others add width and no height.
    const int rows = m_nTitleRowCount + GetFenlanRowCount();
    for (int row = 0; row < rows; ++row)
        height += RowHeightAt(row);
    return height;
}

// Cells are measured with the table's one text style, so this is the same setting as
// SetTextStyleId.
void OstrelDwgTable::SetConstantTextStyleId(const cad::ObjectId& styleId)
{
    SetTextStyleId(styleId);
}

void OstrelDwgTable::SetLineColorIndex(int nColorIndex)
{
    if (CanWrite() && IsValidColorIndex(nColorIndex))
        m_nLineColorIndex = nColorIndex;
}

double OstrelDwgTable::GetOutsideLineWeight() const
{
    return GetBoderWidth();
}

void OstrelDwgTable::SetOutsideLineWeight(double dWidth)
{
    SetBoderWidth(dWidth);
}

void OstrelDwgTable::SetConstantTextHeight(int nRow, double dHeight)
{
    if (!CanWrite() || !IsValidRow(nRow))
        return;
    for (CTableCell& cell : m_cells[nRow])
        cell.SetTextHeight(dHeight);
}

// Reads the first cell on behalf of all, which holds for the whole table only while the cells
// share one factor, as after SetConstantWidthFactor. Without cells or read access it gives a new
// cell's factor.
double OstrelDwgTable::GetConstantWidthFactor() const
{
    if (!CanRead() || m_cells.empty() || m_cells.front().empty())
        return CTableCell().GetWidthFactor();
    return m_cells.front().front().GetWidthFactor();
}

// Overwrites fixed rows too but leaves the set of fixed rows alone: a fixed row keeps this height
// through automatic sizing, while the others may be fitted again.
void OstrelDwgTable::SetConstantRowHeight(double dHeight)
{
    if (CanWrite())
        std::ranges::fill(m_rowHeights, dHeight);
}

void OstrelDwgTable::SetConstantColumnWidth(double dWidth)
{
    if (CanWrite())
        std::ranges::fill(m_columnWidths, dWidth);
}

// Row 0 alone stands for the title here, whatever m_nTitleRowCount says; GetFontHeight reads row
// 1, and SetFontHeight writes row 1 and all below it.
double OstrelDwgTable::GetTitleFontHeight() const
{
    return CanRead() && IsvalidCell(0, 0) ? m_cells[0][0].GetTextHeight() : 0.0;
}

void OstrelDwgTable::SetTitleFontHeight(double dHeight)
{
    SetConstantTextHeight(0, dHeight);
}

double OstrelDwgTable::GetFontHeight() const
{
    return CanRead() && IsvalidCell(1, 0) ? m_cells[1][0].GetTextHeight() : 0.0;
}

void OstrelDwgTable::SetFontHeight(double dHeight)
{
    if (!CanWrite())
        return;
    for (int row = 1; row < m_nRowCount; ++row)
        SetConstantTextHeight(row, dHeight);
}

// The sizes themselves stay as they are until the next automatic sizing, which may then change
// these rows and columns again.
void OstrelDwgTable::ClearFixedRowHeightsAndColWidths()
{
    if (!CanWrite())
        return;
    m_fixedRows.clear();
    m_fixedColumns.clear();
}

void OstrelDwgTable::UnifyRowHeights()
{
    if (!CanWrite())
        return;
    // The maximum of an empty range is undefined, hence the test for no rows. Heights of 5, 8 and
    // 6 all become 8.
    const double tallest = std::max(0.0, m_rowHeights.empty() ? 0.0 : std::ranges::max(m_rowHeights));
    // Going through SetRowHeight marks every row as fixed, so a later AutoSize does not undo the
    // common height.
    for (int row = 0; row < m_nRowCount; ++row)
        SetRowHeight(row, tallest);
}
