/*
 * Copies the lines into a grid when the dialog opens and copies the cell texts back into the same
 * lines at OK. Grid row r stands for m_items[r - 1] both ways, row 0 being the header.
 */
#include "plan/library/CSubwayMenJinGcslDlg.h"

#include "plan/library/CGcslGridUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kMenJinGcslGrid = 247;

} // namespace

CSubwayMenJinGcslDlg::CSubwayMenJinGcslDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSubwayMenJinGcslDlg::~CSubwayMenJinGcslDlg() = default;

bool CSubwayMenJinGcslDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Shaping comes before the loop, whose end is the grid's own row count.
    CGcslGridUtil::Shape(m_grid, {L"序号", L"名称", L"规格", L"单位", L"数量", L"备注"}, m_items.size());
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        const CGcslItem& line = m_items[row - 1];
        m_grid.setItemText(row, 1, line.m_strName);
        m_grid.setItemText(row, 2, line.m_strSpec);
        m_grid.setItemText(row, 3, line.m_strUnit);
        m_grid.setItemText(row, 4, CGcslGridUtil::QuantityText(line.m_dQuantity));
        m_grid.setItemText(row, 5, line.m_strRemark);
    }
    m_grid.autoSizeColumns();
    return true;
}

void CSubwayMenJinGcslDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kMenJinGcslGrid, m_grid); }

void CSubwayMenJinGcslDlg::onOK()
{
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        CGcslItem& line = m_items[row - 1];
        line.m_strName = m_grid.itemText(row, 1);
        line.m_strSpec = m_grid.itemText(row, 2);
        line.m_strUnit = m_grid.itemText(row, 3);
        // Read into a local, so a refused text leaves the line's earlier quantity in place.
        double dQuantity = 0.0;
        if (!CGcslGridUtil::ReadQuantity(m_grid, row, 4, dQuantity)) {
            cad::MessageBox::show(L"请输入有效的数量.");
            // Returning without endDialog keeps the dialog open for the user to correct the cell.
            return;
        }
        line.m_dQuantity = dQuantity;
        line.m_strRemark = m_grid.itemText(row, 5);
    }
    endDialog(kOk);
}

bool CSubwayMenJinGcslDlg::onKeepFocus() { return true; }
