/*
 * Shows the extracted cell texts in a grid and turns the corrected grid into quantity items.
 * SetCellTexts must come before the dialog opens, since onInitDialog fills the grid from those
 * texts; onOK reads the grid back row by row through RowItem, and GetItems has nothing to give
 * before that.
 */
#include "main/tables/CExtractTextTableDlg.h"

#include "main/tables/CMaterialItem.h"

#include "common/base/CConvertUtil.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kExtractGrid = 247;

std::wstring ColumnText(const std::vector<std::wstring>& row, std::size_t nColumn)
{
    // A row of five texts thus yields an empty quantity text and an empty remark instead of a read
    // past its end.
    return nColumn < row.size() ? row[nColumn] : std::wstring();
}

} // namespace

CExtractTextTableDlg::CExtractTextTableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CExtractTextTableDlg::~CExtractTextTableDlg() = default;

CMaterialItem CExtractTextTableDlg::RowItem(const std::vector<std::wstring>& row)
{
    CMaterialItem item;
    // Column 0, the running number, is not taken over, so m_nSequence keeps its 0.
    item.m_strLegend = ColumnText(row, 1);
    item.m_strName = ColumnText(row, 2);
    item.m_strSpec = ColumnText(row, 3);
    item.m_strUnit = ColumnText(row, 4);
    item.m_dQuantity = CConvertUtil::ToDouble(ColumnText(row, 5));
    item.m_strRemark = ColumnText(row, 6);
    return item;
}

bool CExtractTextTableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    const int nRows = static_cast<int>(m_texts.size());
    // The header row sets the width: texts of a longer row beyond it are not shown, and a shorter
    // row leaves its last cells blank. Without texts the grid has no fixed row or column either.
    const int nColumns = nRows > 0 ? static_cast<int>(m_texts.front().size()) : 0;
    m_grid.setRowCount(nRows);
    m_grid.setColumnCount(nColumns);
    m_grid.setFixedRowCount(nRows > 0 ? 1 : 0);
    m_grid.setFixedColumnCount(nColumns > 0 ? 1 : 0);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns && c < static_cast<int>(m_texts[r].size()); ++c)
            m_grid.setItemText(r, c, m_texts[r][c]);
    m_grid.autoSize();
    return true;
}

void CExtractTextTableDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kExtractGrid, m_grid);
}

void CExtractTextTableDlg::onOK()
{
    m_items.clear();
    // Reads the grid rather than m_texts, so the user's corrections count. Row 0 is the header; a
    // blank body row still gives an item.
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        std::vector<std::wstring> row;
        for (int c = 0; c < m_grid.columnCount(); ++c)
            row.push_back(m_grid.itemText(r, c));
        m_items.push_back(RowItem(row));
    }
    cad::Dialog::onOK();
}

bool CExtractTextTableDlg::onKeepFocus() { return true; }
