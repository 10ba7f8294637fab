/*
 * Stores a table as rows of CTableCell, with row heights and column widths in separate lists. The
 * size, cell and merge methods ask the host for access through CanRead or CanWrite and check their
 * indices; a refused read returns 0, empty text or a default cell, and a refused write changes
 * nothing. The size has to be set before the cells are filled, because setting it rebuilds them
 * all.
 */
#include "common/table/OstrelDwgTable.h"

#include "common/drawing/TableDrawingHelpers.h"

#include "host/base/RxClass.h"

#include <algorithm>

CAD_RX_DEFINE_MEMBERS(OstrelDwgTable)

OstrelDwgTable::OstrelDwgTable()
    : m_nRowCount(0), m_nTitleRowCount(1), m_nColumnCount(0), m_nAnchorKind(0), m_dScaleFactor(1.0),
      m_nFenlanCount(1), m_bAutoRowSize(true), m_bAutoColumnSize(true), m_nLineColorIndex(3), m_nTextColorIndex(256),
      m_strLineBreakMarker(L"\n"), m_strVerticalStyleSuffix(L"-垂直"), m_dDefaultRowHeight(10.0),
      m_dDefaultColumnWidth(30.0), m_dBorderWidth(0.0), m_dRotation(0.0)
{
}

OstrelDwgTable::~OstrelDwgTable() = default;

bool OstrelDwgTable::CanRead() const
{
    return assertReadEnabled() == cad::Status::ok;
}

bool OstrelDwgTable::CanWrite()
{
    return assertWriteEnabled() == cad::Status::ok;
}

bool OstrelDwgTable::IsValidRow(int nRow) const
{
    // Checks the index alone; callers test access themselves.
    return nRow >= 0 && nRow < m_nRowCount;
}

bool OstrelDwgTable::IsValidColumn(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_nColumnCount;
}

bool OstrelDwgTable::IsvalidCell(int nRow, int nColumn) const
{
    return IsValidRow(nRow) && IsValidColumn(nColumn);
}

int OstrelDwgTable::GetRowCount() const
{
    return CanRead() ? m_nRowCount : 0;
}

int OstrelDwgTable::GetColumnCount() const
{
    return CanRead() ? m_nColumnCount : 0;
}

void OstrelDwgTable::SetRowColumnCount(int nRows, int nColumns)
{
    if (!CanWrite())
        return;
    // Negative counts become 0, and all earlier text, merges and sizes are discarded. A call with
    // (0, 5) keeps 5 columns but no widths, so a valid column does not guarantee a width entry.
    m_nRowCount = std::max(nRows, 0);
    m_nColumnCount = std::max(nColumns, 0);
    m_cells.assign(static_cast<size_t>(m_nRowCount), std::vector<CTableCell>(static_cast<size_t>(m_nColumnCount)));
    m_rowHeights.assign(static_cast<size_t>(m_nRowCount), m_dDefaultRowHeight);
    // The widths come with the first row, so a table without rows has none.
    m_columnWidths.assign(m_nRowCount > 0 ? static_cast<size_t>(m_nColumnCount) : 0, m_dDefaultColumnWidth);
}

CTableCell OstrelDwgTable::GetCellInfo(int nRow, int nColumn) const
{
    // The result is a copy, so changes to it reach the table only through SetCellInfo. A refused
    // call looks the same as a freshly made cell.
    if (!CanRead() || !IsvalidCell(nRow, nColumn))
        return CTableCell();
    return m_cells[nRow][nColumn];
}

void OstrelDwgTable::SetCellInfo(int nRow, int nColumn, const CTableCell& cell)
{
    // Replaces the whole cell, including merge type and spans, so a cell copied from a merged
    // block brings that state along.
    if (CanWrite() && IsvalidCell(nRow, nColumn))
        m_cells[nRow][nColumn] = cell;
}

std::wstring OstrelDwgTable::GetCellText(int nRow, int nColumn) const
{
    if (!CanRead() || !IsvalidCell(nRow, nColumn))
        return {};
    return m_cells[nRow][nColumn].GetTextString();
}

void OstrelDwgTable::SetCellText(int nRow, int nColumn, const std::wstring& strText)
{
    if (CanWrite() && IsvalidCell(nRow, nColumn))
        m_cells[nRow][nColumn].SetTextString(strText);
}

void OstrelDwgTable::MergeCell(int nRow, int nColumn, int nRowSpan, int nColumnSpan)
{
    // Comparing the span with the rows left avoids overflow in nRow + nRowSpan: from row 2 of 5,
    // spans up to 3 fit. A block that does not fit is refused, not trimmed.
    const bool fits = IsvalidCell(nRow, nColumn) && nRowSpan > 0 && nColumnSpan > 0 &&
                      nRowSpan <= m_nRowCount - nRow && nColumnSpan <= m_nColumnCount - nColumn;
    if (!CanWrite() || !fits)
        return;
    for (int row = nRow; row <= GetMergeBottomRow(nRow, nRowSpan); ++row)
        for (int column = nColumn; column <= GetMergeRightColumn(nColumn, nColumnSpan); ++column) {
            CTableCell& cell = m_cells[row][column];
            const bool origin = row == nRow && column == nColumn;
            cell.SetMergeType(origin ? CTableCell::kMergeOrigin : CTableCell::kMergeCovered);
            // Covered cells also store the full spans of the block, not 1 by 1; the merge type is
            // what tells them from the origin.
            cell.SetRowSpan(nRowSpan);
            cell.SetColumnSpan(nColumnSpan);
        }
}

int OstrelDwgTable::GetMergeBottomRow(int nRow, int nRowSpan) const
{
    // The last row is inclusive: row 2 with span 3 ends at row 4.
    return nRow + nRowSpan - 1;
}

int OstrelDwgTable::GetMergeRightColumn(int nColumn, int nColumnSpan) const
{
    return nColumn + nColumnSpan - 1;
}

void OstrelDwgTable::SetConstantMargin(double dFactor)
{
    // Needs no write access because the factor is not part of this table; it changes GetMargin for
    // cells of other tables too.
    SetTableConstantMargin(dFactor);
}

void OstrelDwgTable::SetConstantRowBlankSpacing(double dFactor)
{
    SetTableConstantRowBlankSpacing(dFactor);
}
