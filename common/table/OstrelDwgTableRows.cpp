// Editing the table's rows and columns one at a time.

#include "common/table/OstrelDwgTable.h"

namespace {

// A blank cell laid out like its neighbour.
CTableCell TableCellLaidOutLike(const CTableCell& model)
{
    // Only the two alignments and the text height are carried over. Text, width factor, margin and
    // merge state stay as a new CTableCell has them, so a row or column inserted next to a merged
    // cell does not join the merge.
    CTableCell cell;
    cell.SetHorAlignment(model.GetHorAlignment());
    cell.SetVerAlignment(model.GetVerAlignment());
    cell.SetTextHeight(model.GetTextHeight());
    return cell;
}

} // namespace

// Does the work for AppendRow and InsertRowAt. It checks neither write access nor nRow, so callers
// must. nRow may equal the row count, which appends, and nModelRow is an index from before the
// insertion.
void OstrelDwgTable::InsertRowBefore(int nRow, int nModelRow)
{
    // AppendRow on an empty table passes -1 as the model. A model that IsValidRow rejects gives
    // blank default cells and the default height.
    const bool copied = IsValidRow(nModelRow);
    std::vector<CTableCell> cells(static_cast<std::size_t>(m_nColumnCount));
    if (copied)
        for (std::size_t column = 0; column < cells.size(); ++column)
            cells[column] = TableCellLaidOutLike(m_cells[nModelRow][column]);
    // Read before the inserts below: InsertRowAt passes the same index for both arguments, so
    // afterwards nModelRow would be the new row itself.
    const double height = copied ? m_rowHeights[nModelRow] : m_dDefaultRowHeight;
    m_cells.insert(m_cells.begin() + nRow, std::move(cells));
    m_rowHeights.insert(m_rowHeights.begin() + nRow, height);
    // A table without rows has no column widths; its first row brings them.
    if (m_nRowCount == 0)
        m_columnWidths.assign(static_cast<std::size_t>(m_nColumnCount), m_dDefaultColumnWidth);
    // Raised last because the test for the first row above needs the old count.
    ++m_nRowCount;
}

void OstrelDwgTable::InsertColumnBefore(int nColumn, int nModelColumn)
{
    const bool copied = IsValidColumn(nModelColumn);
    // The laid-out cell is built before insert shifts the row, so row[nModelColumn] is still the
    // model even when both indexes are equal.
    for (std::vector<CTableCell>& row : m_cells)
        row.insert(row.begin() + nColumn, copied ? TableCellLaidOutLike(row[nModelColumn]) : CTableCell());
    // Without rows there are no widths to extend. Only the count grows, and InsertRowBefore later
    // gives that many columns the default width.
    if (m_nRowCount > 0)
        m_columnWidths.insert(m_columnWidths.begin() + nColumn,
                              copied ? m_columnWidths[nModelColumn] : m_dDefaultColumnWidth);
    ++m_nColumnCount;
}

void OstrelDwgTable::AppendRow()
{
    if (CanWrite())
        InsertRowBefore(m_nRowCount, m_nRowCount - 1);
}

void OstrelDwgTable::InsertRowAt(int nRow)
{
    if (CanWrite() && IsValidRow(nRow))
        InsertRowBefore(nRow, nRow);
}

void OstrelDwgTable::RemoveRowAt(int nRow)
{
    if (!CanWrite() || !IsValidRow(nRow))
        return;
    m_cells.erase(m_cells.begin() + nRow);
    m_rowHeights.erase(m_rowHeights.begin() + nRow);
    --m_nRowCount;
}

void OstrelDwgTable::AppendColumn()
{
    if (CanWrite())
        InsertColumnBefore(m_nColumnCount, m_nColumnCount - 1);
}

void OstrelDwgTable::InsertColumnAt(int nColumn)
{
    if (CanWrite() && IsValidColumn(nColumn))
        InsertColumnBefore(nColumn, nColumn);
}

void OstrelDwgTable::RemoveColumnAt(int nColumn)
{
    if (!CanWrite() || !IsValidColumn(nColumn))
        return;
    for (std::vector<CTableCell>& row : m_cells)
        row.erase(row.begin() + nColumn);
    // A table without rows can have columns but no widths, so the index is checked against the
    // vector as well.
    if (nColumn < static_cast<int>(m_columnWidths.size()))
        m_columnWidths.erase(m_columnWidths.begin() + nColumn);
    --m_nColumnCount;
}
