// The table in drawing files: a version, then every field in its order.
// Versions 2 to 5 added the name, the cells' data, the rotation, and the
// title row and split counts; a reader keeps what an older stream lacks.

#include "common/table/OstrelDwgTable.h"

#include "host/base/RxClass.h"
#include "host/filer/DwgFiler.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr std::uint16_t kDwgTableVersion = 5;

std::int32_t DwgTableReadInt(cad::DwgFiler* filer)
{
    std::int32_t value = 0;
    filer->readInt32(&value);
    return value;
}

double DwgTableReadDouble(cad::DwgFiler* filer)
{
    double value = 0.0;
    filer->readDouble(&value);
    return value;
}

std::wstring DwgTableReadString(cad::DwgFiler* filer)
{
    std::wstring value;
    if (filer->readString(&value) != cad::Status::ok)
        value.clear();
    return value;
}

void DwgTableWriteCell(cad::DwgFiler* filer, const CTableCell& cell)
{
    for (std::int32_t value : {cell.GetRowSpan(), cell.GetColumnSpan(), static_cast<int>(cell.GetMergeType()),
                               static_cast<int>(cell.GetHorAlignment()), static_cast<int>(cell.GetVerAlignment())})
        filer->writeInt32(value);
    filer->writeString(cell.GetTextString());
    filer->writeString(cell.GetItemData());
    filer->writeDouble(cell.GetTextHeight());
    filer->writeDouble(cell.GetWidthFactor());
    for (std::int32_t value : {cell.GetTopEdgeWeight(), cell.GetBottomEdgeWeight(), cell.GetLeftEdgeWeight(),
                               cell.GetRightEdgeWeight(), cell.GetDiagonalUp(), cell.GetDiagonalDown(),
                               cell.GetOrientation()})
        filer->writeInt32(value);
}

template <class Values> void DwgTableWriteDoubles(cad::DwgFiler* filer, const Values& values)
{
    filer->writeInt32(static_cast<std::int32_t>(values.size()));
    for (double value : values)
        filer->writeDouble(value);
}

void DwgTableWriteSet(cad::DwgFiler* filer, const std::set<std::int32_t>& values)
{
    filer->writeInt32(static_cast<std::int32_t>(values.size()));
    for (std::int32_t value : values)
        filer->writeInt32(value);
}

// The items one cell is filed as: five numbers, two texts (one before
// version 3), two reals and seven more numbers.
std::size_t DwgTableCellItemCount(std::uint16_t version)
{
    return version >= 3 ? 16 : 15;
}

// Counts are checked against the items left before anything is allocated
// or looped, so a damaged count is refused at once.
std::vector<double> DwgTableReadDoubles(cad::DwgFiler* filer)
{
    std::int32_t count = 0;
    filer->readEntryCount(&count);
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& value : values)
        value = DwgTableReadDouble(filer);
    return values;
}

std::set<std::int32_t> DwgTableReadSet(cad::DwgFiler* filer)
{
    std::int32_t count = 0;
    filer->readEntryCount(&count);
    std::set<std::int32_t> values;
    for (; count > 0; --count)
        values.insert(DwgTableReadInt(filer));
    return values;
}

} // namespace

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
    pFiler->writeString(m_strName);
    pFiler->writeInt32(m_nRowCount);
    pFiler->writeInt32(m_nColumnCount);
    pFiler->writeInt32(static_cast<std::int32_t>(m_cells.size()));
    for (const std::vector<CTableCell>& row : m_cells) {
        pFiler->writeInt32(static_cast<std::int32_t>(row.size()));
        for (const CTableCell& cell : row)
            DwgTableWriteCell(pFiler, cell);
    }
    DwgTableWriteDoubles(pFiler, m_rowHeights);
    DwgTableWriteDoubles(pFiler, m_columnWidths);
    DwgTableWriteSet(pFiler, m_fixedRows);
    DwgTableWriteSet(pFiler, m_fixedColumns);
    pFiler->writePoint3d(m_insertPoint);
    pFiler->writeInt32(m_nAnchorKind);
    pFiler->writeDouble(m_dScaleFactor);
    pFiler->writeBoolean(m_bAutoRowSize);
    pFiler->writeBoolean(m_bAutoColumnSize);
    pFiler->writeInt32(m_nLineColorIndex);
    pFiler->writeInt32(m_nTextColorIndex);
    pFiler->writeString(m_strLineBreakMarker);
    pFiler->writeString(m_strVerticalStyleSuffix);
    pFiler->writeDouble(m_dDefaultRowHeight);
    pFiler->writeDouble(m_dDefaultColumnWidth);
    pFiler->writeDouble(m_dBorderWidth);
    pFiler->writeHardPointerId(m_textStyleId);
    pFiler->writeDouble(m_dRotation);
    pFiler->writeInt32(m_nTitleRowCount);
    pFiler->writeInt32(m_nFenlanCount);
    return pFiler->filerStatus();
}

cad::Status OstrelDwgTable::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    if (const cad::Status status = cad::Entity::dwgInFields(pFiler); status != cad::Status::ok)
        return status;
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    if (version > kDwgTableVersion)
        return cad::Status::makeMeProxy;
    if (version == 0)
        return pFiler->filerStatus();
    m_strName = version >= 2 ? DwgTableReadString(pFiler) : std::wstring();
    m_nRowCount = DwgTableReadInt(pFiler);
    m_nColumnCount = DwgTableReadInt(pFiler);
    m_cells = DwgInCells(pFiler, version);
    m_rowHeights = DwgTableReadDoubles(pFiler);
    m_columnWidths = DwgTableReadDoubles(pFiler);
    m_fixedRows = DwgTableReadSet(pFiler);
    m_fixedColumns = DwgTableReadSet(pFiler);
    pFiler->readPoint3d(&m_insertPoint);
    m_nAnchorKind = DwgTableReadInt(pFiler);
    m_dScaleFactor = DwgTableReadDouble(pFiler);
    pFiler->readBoolean(&m_bAutoRowSize);
    pFiler->readBoolean(&m_bAutoColumnSize);
    m_nLineColorIndex = DwgTableReadInt(pFiler);
    m_nTextColorIndex = DwgTableReadInt(pFiler);
    m_strLineBreakMarker = DwgTableReadString(pFiler);
    m_strVerticalStyleSuffix = DwgTableReadString(pFiler);
    m_dDefaultRowHeight = DwgTableReadDouble(pFiler);
    m_dDefaultColumnWidth = DwgTableReadDouble(pFiler);
    m_dBorderWidth = DwgTableReadDouble(pFiler);
    pFiler->readHardPointerId(&m_textStyleId);
    if (version >= 4)
        m_dRotation = DwgTableReadDouble(pFiler);
    if (version >= 5) {
        m_nTitleRowCount = DwgTableReadInt(pFiler);
        m_nFenlanCount = DwgTableReadInt(pFiler);
    }
    if (pFiler->filerStatus() == cad::Status::ok && !HasConsistentShape())
        return cad::Status::invalidInput;
    return pFiler->filerStatus();
}

CTableCell OstrelDwgTable::DwgInCell(cad::DwgFiler* filer, std::uint16_t version)
{
    CTableCell cell;
    cell.SetRowSpan(DwgTableReadInt(filer));
    cell.SetColumnSpan(DwgTableReadInt(filer));
    cell.SetMergeType(static_cast<CTableCell::CellMergeType>(DwgTableReadInt(filer)));
    cell.SetHorAlignment(static_cast<CTableCell::HorizonAlignment>(DwgTableReadInt(filer)));
    cell.SetVerAlignment(static_cast<CTableCell::VerticalAlignment>(DwgTableReadInt(filer)));
    cell.SetTextString(DwgTableReadString(filer));
    if (version >= 3)
        cell.SetItemData(DwgTableReadString(filer).c_str());
    cell.SetTextHeight(DwgTableReadDouble(filer));
    cell.SetWidthFactor(DwgTableReadDouble(filer));
    cell.SetTopEdgeWeight(DwgTableReadInt(filer));
    cell.SetBottomEdgeWeight(DwgTableReadInt(filer));
    cell.SetLeftEdgeWeight(DwgTableReadInt(filer));
    cell.SetRightEdgeWeight(DwgTableReadInt(filer));
    cell.SetDiagonalUp(DwgTableReadInt(filer));
    cell.SetDiagonalDown(DwgTableReadInt(filer));
    cell.SetOrientation(DwgTableReadInt(filer));
    return cell;
}

std::vector<std::vector<CTableCell>> OstrelDwgTable::DwgInCells(cad::DwgFiler* filer, std::uint16_t version)
{
    std::vector<std::vector<CTableCell>> rows;
    std::int32_t rowCount = 0;
    filer->readEntryCount(&rowCount);
    for (; rowCount > 0 && filer->filerStatus() == cad::Status::ok; --rowCount) {
        std::int32_t cellCount = 0;
        if (filer->readEntryCount(&cellCount, DwgTableCellItemCount(version)) != cad::Status::ok)
            break;
        std::vector<CTableCell>& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(cellCount));
        for (; cellCount > 0; --cellCount)
            row.push_back(DwgInCell(filer, version));
    }
    return rows;
}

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
            if (cell.GetMergeType() != CTableCell::kMergeCovered &&
                (rowSpan > m_nRowCount - row || columnSpan > m_nColumnCount - column))
                return false;
        }
    return true;
}
