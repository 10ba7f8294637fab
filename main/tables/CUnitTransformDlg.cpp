/*
 * Lets the user type conversion rows into a grid whose row 0 is the header, and turns them into
 * CUnitTransformItem values when OK is pressed. Until then m_items is empty, so GetItems has rows
 * to give only after doModal has returned kOk.
 */
#include "main/tables/CUnitTransformDlg.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kUnitGrid = 247;
constexpr int kAddUnitRowButton = 194;
constexpr int kDeleteUnitRowButton = 181;

} // namespace

CUnitTransformDlg::CUnitTransformDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kAddUnitRowButton, [this] { OnAddRow(); });
    bindClicked(kDeleteUnitRowButton, [this] { OnDeleteRow(); });
}

CUnitTransformDlg::~CUnitTransformDlg() = default;

void CUnitTransformDlg::GetItems(std::vector<CUnitTransformItem>& items) const
{
    items = m_items;
}

bool CUnitTransformDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_grid.setRowCount(1);
    CGridCtrlUtil::InitGridHeader({L"原单位", L"新单位", L"转换系数"}, m_grid, 1, false);
    m_grid.autoSize();
    return true;
}

void CUnitTransformDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kUnitGrid, m_grid);
}

void CUnitTransformDlg::OnAddRow()
{
    m_grid.insertRow(L"");
}

void CUnitTransformDlg::OnDeleteRow()
{
    const int nRow = CGridCtrlUtil::GetMinSelectedRow(m_grid);
    // The bounds keep the header, row 0, from being deleted, as well as an index outside the grid.
    if (nRow >= 1 && nRow < m_grid.rowCount())
        CGridCtrlUtil::DeleteRow(m_grid, nRow);
}

void CUnitTransformDlg::onOK()
{
    // When the exchange fails the dialog stays open and m_items keeps what it had.
    if (!updateData(true))
        return;
    m_items.clear();
    // Starts behind the header, so a grid of three rows gives two items.
    for (int r = 1; r < m_grid.rowCount(); ++r)
        m_items.push_back({m_grid.itemText(r, 0), m_grid.itemText(r, 1),
                           CConvertUtil::ToDouble(m_grid.itemText(r, 2))});
    endDialog(kOk);
}

bool CUnitTransformDlg::onKeepFocus()
{
    return true;
}
