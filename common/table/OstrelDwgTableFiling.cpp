// The table in drawing files: a version, then every field in its order.
// Versions 2 to 5 added the name, the cells' data, the rotation, and the
// title row and split counts; a reader keeps what an older stream lacks.

#include "common/table/OstrelDwgTable.h"

#include "common/drawing/FiledFieldCounter.h"
#include "common/drawing/FiledFieldReader.h"
#include "common/drawing/FiledFieldWriter.h"
#include "host/base/RxClass.h"
#include "host/filer/DwgFiler.h"

#include <algorithm>
#include <vector>

namespace {

// Files the table through field lists shared by writing and reading. ForEachFiledField and
// ForEachFiledCellField give each field with the version that introduced it, and both the writer
// and the reader walk them, so the two directions keep one order. dwgOutFields puts this version
// number ahead of the fields; dwgInFields reads it first and hands it to the reader. After a good
// read, HasConsistentShape checks counts, sizes and spans against each other before the table is
// accepted.
constexpr std::uint16_t kDwgTableVersion = 5;

using TableRows = std::vector<std::vector<CTableCell>>;

// The cells are filed row by row, each row its count and then its cells'
// fields; the plain walks know every other field of the table.
class DwgTableWriter : public FiledFieldWriter {
public:
    using FiledFieldWriter::FiledFieldWriter;
    using FiledFieldWriter::operator();

    // The version goes unnamed because the writer files the rows whatever version added them.
    void operator()(std::uint16_t, const TableRows& rows) const;
};

// An overload for rows would hide the inherited ones for plain fields, hence the using declaration
// for operator() in both classes.
class DwgTableReader : public FiledFieldReader {
public:
    using FiledFieldReader::FiledFieldReader;
    using FiledFieldReader::operator();

    // A damaged count of rows or cells ends the rows read so far.
    void operator()(std::uint16_t since, TableRows& rows) const;
};

} // namespace

// The order of the calls is the stream's layout, so existing lines must keep their places. A new
// field needs a raised kDwgTableVersion and that number as its first argument; it need not come
// last, as the name from version 2 shows.
template <class Table, class Visit> void OstrelDwgTable::ForEachFiledField(Table& table, const Visit& visit)
{
    visit(2, table.m_strName);
    visit(1, table.m_nRowCount);
    visit(1, table.m_nColumnCount);
    visit(1, table.m_cells);
    visit(1, table.m_rowHeights);
    visit(1, table.m_columnWidths);
    visit(1, table.m_fixedRows);
    visit(1, table.m_fixedColumns);
    visit(1, table.m_insertPoint);
    visit(1, table.m_nAnchorKind);
    visit(1, table.m_dScaleFactor);
    visit(1, FiledBoolean32{table.m_bAutoRowSize});
    visit(1, FiledBoolean32{table.m_bAutoColumnSize});
    visit(1, table.m_nLineColorIndex);
    visit(1, table.m_nTextColorIndex);
    visit(1, table.m_strLineBreakMarker);
    visit(1, table.m_strVerticalStyleSuffix);
    visit(1, table.m_dDefaultRowHeight);
    visit(1, table.m_dDefaultColumnWidth);
    visit(1, table.m_dBorderWidth);
    visit(1, table.m_textStyleId);
    // A stream of version 3 ends before this field, so the table keeps the rotation it had.
    visit(4, table.m_dRotation);
    visit(5, table.m_nTitleRowCount);
    visit(5, table.m_nFenlanCount);
}

template <class Cell, class Visit> void OstrelDwgTable::ForEachFiledCellField(Cell& cell, const Visit& visit)
{
    visit(1, cell.m_nRowSpan);
    visit(1, cell.m_nColumnSpan);
    visit(1, cell.m_mergeType);
    visit(1, cell.m_horAlignment);
    visit(1, cell.m_verAlignment);
    visit(1, cell.m_strTextString);
    // Sits between older fields: in a version 2 stream the text height directly follows the text.
    visit(3, cell.m_strItemData);
    visit(1, cell.m_dTextHeight);
    visit(1, cell.m_dWidthFactor);
    visit(1, cell.m_nTopEdgeWeight);
    visit(1, cell.m_nBottomEdgeWeight);
    visit(1, cell.m_nLeftEdgeWeight);
    visit(1, cell.m_nRightEdgeWeight);
    visit(1, cell.m_nDiagonalUp);
    visit(1, cell.m_nDiagonalDown);
    visit(1, cell.m_nOrientation);
}

// Each row carries its own count beside the table's column count; HasConsistentShape compares the
// two after reading.
void DwgTableWriter::operator()(std::uint16_t, const TableRows& rows) const
{
    Filer()->writeInt32(static_cast<std::int32_t>(rows.size()));
    for (const std::vector<CTableCell>& row : rows) {
        Filer()->writeInt32(static_cast<std::int32_t>(row.size()));
        for (const CTableCell& cell : row)
            OstrelDwgTable::ForEachFiledCellField(cell, *this);
    }
}

void DwgTableReader::operator()(std::uint16_t since, TableRows& rows) const
{
    if (!Holds(since))
        return;
    // Walks the same field list for the stream's version, so the item number passed along with
    // each cell count follows the layout when fields are added.
    const FiledFieldCounter itemsPerCell(Version());
    const CTableCell anyCell;
    OstrelDwgTable::ForEachFiledCellField(anyCell, itemsPerCell);
    rows.clear();
    std::int32_t rowCount = 0;
    Filer()->readEntryCount(&rowCount);
    // Testing the status before each row also stops the loop after a failure inside a cell,
    // whatever number of rows is still claimed.
    for (; rowCount > 0 && Filer()->filerStatus() == cad::Status::ok; --rowCount) {
        std::int32_t cellCount = 0;
        if (Filer()->readEntryCount(&cellCount, itemsPerCell.Items()) != cad::Status::ok)
            break;
        // The cells start from their defaults, which remain in fields newer than the stream.
        std::vector<CTableCell>& row = rows.emplace_back(static_cast<std::size_t>(cellCount));
        for (CTableCell& cell : row)
            OstrelDwgTable::ForEachFiledCellField(cell, *this);
    }
}

void OstrelDwgTable::rxInit()
{
    cad::rxInitClass<OstrelDwgTable>(L"OstrelDwgTable", L"Entity", 29, 6, 1, L"OSTRELDWGTABLE", L"OstrelDwgTableDB");
}

cad::Status OstrelDwgTable::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    if (const cad::Status status = cad::Entity::dwgOutFields(pFiler); status != cad::Status::ok)
        return status;
    pFiler->writeUInt16(kDwgTableVersion);
    ForEachFiledField(*this, DwgTableWriter(pFiler));
    return pFiler->filerStatus();
}

cad::Status OstrelDwgTable::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    if (const cad::Status status = cad::Entity::dwgInFields(pFiler); status != cad::Status::ok)
        return status;
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    // A newer stream may hold fields unknown here, so the host is asked to keep the object as a
    // proxy.
    if (version > kDwgTableVersion)
        return cad::Status::makeMeProxy;
    // Also the variable's starting value, if the read stores nothing; the table's own fields stay
    // as they were.
    if (version == 0)
        return pFiler->filerStatus();
    // A table filed before tables had names has none, whatever this one had.
    if (version < 2)
        m_strName.clear();
    ForEachFiledField(*this, DwgTableReader(pFiler, version));
    // The shape is tested only after a clean read; otherwise the filer's own error is returned.
    if (pFiler->filerStatus() == cad::Status::ok && !HasConsistentShape())
        return cad::Status::invalidInput;
    return pFiler->filerStatus();
}

// HasBlocksInside indexes m_cells by the two counts, so it has to come after cellsFit in the
// condition. A table without rows may have any number of column widths, and one part.
bool OstrelDwgTable::HasConsistentShape() const
{
    const auto rows = static_cast<std::size_t>(m_nRowCount);
    const auto columns = static_cast<std::size_t>(m_nColumnCount);
    const bool cellsFit = m_nRowCount >= 0 && m_nColumnCount >= 0 && m_cells.size() == rows &&
                          std::ranges::all_of(m_cells, [&](const auto& row) { return row.size() == columns; });
    const bool partsFit = m_nTitleRowCount >= 0 && m_nFenlanCount >= 0 && m_nFenlanCount <= std::max(m_nRowCount, 1);
    return cellsFit && m_rowHeights.size() == rows && (rows == 0 || m_columnWidths.size() == columns) && partsFit &&
           HasBlocksInside();
}

// A covered cell carries its block's spans, so only a block's first cell
// (or a cell of none) must keep its block inside the table.
bool OstrelDwgTable::HasBlocksInside() const
{
    for (int row = 0; row < m_nRowCount; ++row)
        for (int column = 0; column < m_nColumnCount; ++column) {
            const CTableCell& cell = m_cells[row][column];
            const int rowSpan = cell.GetRowSpan();
            const int columnSpan = cell.GetColumnSpan();
            if (rowSpan < 1 || columnSpan < 1 || rowSpan > m_nRowCount || columnSpan > m_nColumnCount)
                return false;
            // In a table of 5 rows, a block starting at row 3 may span 5 - 3 = 2 rows, but not 3.
            if (cell.GetMergeType() != CTableCell::kMergeCovered &&
                (rowSpan > m_nRowCount - row || columnSpan > m_nColumnCount - column))
                return false;
        }
    return true;
}
