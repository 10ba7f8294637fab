/*
 * Shows the cable types of one sub-system in a grid that cannot be edited and hands back the
 * picked one by its position in the list. Grid row n + 1 stands for entry n of m_cables, so the
 * list is loaded before the rows are filled and must keep its order while the dialog is open. The
 * caller sets the sub-system before opening and asks for the cable after OK.
 */
#include "main/topology/CSelectCableDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/projectdb/CCableRelationDbUtil.h"
#include "common/base/CGridCtrlUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <string>

namespace mainmodule {

namespace {
constexpr int kSubSystemCableGrid = 247;
}

CSelectCableDlg::CSelectCableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSelectCableDlg::~CSelectCableDlg() = default;

bool CSelectCableDlg::GetSelectedCable(CCable& cable) const
{
    // The index stays -1 until onOK accepts a row, so a cancelled dialog gives false and leaves
    // the caller's record untouched.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_cables.size()))
        return false;
    cable = m_cables[static_cast<std::size_t>(m_selected)];
    return true;
}

bool CSelectCableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CCableRelationDbUtil::GetCablesOfSubSystem(m_subSystemId, m_cables);
    CGridCtrlUtil::InitGridHeader({L"序号", L"线缆类型", L"规格", L"单位", L"备注"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    // One row more than there are cables, for header row 0: 3 cables take 4 rows.
    m_grid.setRowCount(static_cast<int>(m_cables.size()) + 1);
    for (std::size_t i = 0; i < m_cables.size(); ++i) {
        const CCable& cable = m_cables[i];
        const int row = static_cast<int>(i) + 1;
        m_grid.setItemText(row, 0, std::to_wstring(row));
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(cable.CableID));
        const std::wstring texts[] = {cable.Name, cable.Spec, cable.Unit, cable.Remark};
        // Column 0 holds the running number, so the four texts go to columns 1 to 4.
        for (int column = 0; column < 4; ++column)
            CGridCtrlUtil::AddValueToCell(texts[column], m_grid, row, column + 1, true);
    }
    m_grid.autoSize();
    m_grid.refresh();
    return true;
}

void CSelectCableDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kSubSystemCableGrid, m_grid); }

void CSelectCableDlg::onOK()
{
    const int selected = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    if (selected < 0 || selected >= static_cast<int>(m_cables.size())) {
        cad::MessageBox::show(L"选择的的线缆类型无效!");
        // The dialog stays open and the earlier selection is kept.
        return;
    }
    m_selected = selected;
    endDialog(kOk);
}

bool CSelectCableDlg::onKeepFocus() { return true; }

} // namespace mainmodule
