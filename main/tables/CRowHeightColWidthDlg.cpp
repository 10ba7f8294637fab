/*
 * Shows two lists of sizes in two editable grids and reads them back on OK. SetSizes has to run
 * before the dialog opens, because onInitDialog fills the grids from the member vectors. onOK
 * parses the grid texts into those same vectors, and GetSizes copies them out from there.
 */
#include "main/tables/CRowHeightColWidthDlg.h"

#include "common/base/CConvertUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCell.h"

#include <algorithm>
#include <string>

namespace {
constexpr int kSizesRowGrid = 266;
constexpr int kSizesColumnGrid = 267;
constexpr int kSizesDecimals = 3;
}  // namespace

CRowHeightColWidthDlg::CRowHeightColWidthDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CRowHeightColWidthDlg::~CRowHeightColWidthDlg() = default;

void CRowHeightColWidthDlg::SetSizes(const std::vector<double>& rowHeights, const std::vector<double>& columnWidths)
{
    m_rowHeights = rowHeights;
    m_columnWidths = columnWidths;
}

void CRowHeightColWidthDlg::GetSizes(std::vector<double>& rowHeights, std::vector<double>& columnWidths) const
{
    rowHeights = m_rowHeights;
    columnWidths = m_columnWidths;
}

bool CRowHeightColWidthDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillGrid(m_rowGrid, L"行号", L"高度", m_rowHeights);
    FillGrid(m_columnGrid, L"列号", L"宽度", m_columnWidths);
    return true;
}

void CRowHeightColWidthDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSizesRowGrid, m_rowGrid);
    dx.control(kSizesColumnGrid, m_columnGrid);
}

void CRowHeightColWidthDlg::onOK()
{
    // The grids are read before the base class closes the dialog, while their cells still hold
    // what the user typed.
    ReadGrid(m_rowGrid, m_rowHeights);
    ReadGrid(m_columnGrid, m_columnWidths);
    cad::Dialog::onOK();
}

bool CRowHeightColWidthDlg::onKeepFocus() { return true; }

void CRowHeightColWidthDlg::FillGrid(cad::Grid& grid, const wchar_t* szNumberHeader, const wchar_t* szSizeHeader,
                                     const std::vector<double>& sizes)
{
    grid.setEditable(true);
    // One row more than there are sizes, for the header: three sizes give four rows, with sizes[0]
    // in row 1 and sizes[2] in row 3.
    grid.setRowCount(static_cast<int>(sizes.size()) + 1);
    grid.setColumnCount(2);
    grid.setFixedRowCount(1);
    grid.setItemText(0, 0, szNumberHeader);
    grid.setItemText(0, 1, szSizeHeader);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.setItemText(row, 0, std::to_wstring(row));
        // The flag is or-ed into the cell's present state so its other flags stay. Only the number
        // cell is locked; the size beside it can be edited.
        grid.setItemState(row, 0, grid.itemState(row, 0) | cad::GridCell::kReadOnly);
        grid.setItemText(row, 1, CConvertUtil::ToString(sizes[i], kSizesDecimals, false));
    }
    grid.autoSize();
}

void CRowHeightColWidthDlg::ReadGrid(const cad::Grid& grid, std::vector<double>& sizes)
{
    // The smaller of the two counts bounds the loop, so neither the vector nor the grid is read
    // past its end. A grid with no rows gives max(-1, 0) = 0; without the max, the cast to an
    // unsigned type would turn -1 into a huge count. The vector keeps its length.
    const std::size_t rows = std::min(sizes.size(), static_cast<std::size_t>(std::max(grid.rowCount() - 1, 0)));
    for (std::size_t i = 0; i < rows; ++i)
        sizes[i] = CConvertUtil::ToDouble(grid.itemText(static_cast<int>(i) + 1, 1));
}
