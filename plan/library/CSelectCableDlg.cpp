/*
 * Shows the cable types in a grid with a check column and returns the ticked ones. m_cables serves
 * both directions: it holds the caller's choice while the grid is filled, and onOK replaces it
 * with the ticked rows. Cancelling leaves it as the caller set it.
 */
#include "plan/library/CSelectCableDlg.h"

#include "appcommon/projectdb/CCableDbUtil.h"

#include "common/base/CGridCtrlUtil.h"

#include "host/ui/DataExchange.h"

#include <algorithm>

namespace floorplan {

namespace {

constexpr int kCablePickerGrid = 247;
constexpr int kCablePickColumn = 1;

} // namespace

CSelectCableDlg::CSelectCableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSelectCableDlg::~CSelectCableDlg() = default;

// Compares by CableID alone, so differing names or sizes in the caller's copies do not matter.
bool CSelectCableDlg::IsChosen(int nCableId) const
{
    return std::any_of(m_cables.begin(), m_cables.end(),
                       [nCableId](const CCable& cable) { return cable.CableID == nCableId; });
}

bool CSelectCableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"序号", L"添加", L"线缆类型", L"规格", L"单位", L"备注"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    std::vector<CCable> cables;
    CCableDbUtil::GetCables(false, cables);
    m_grid.setRowCount(static_cast<int>(cables.size()) + 1);
    for (int i = 0; i < static_cast<int>(cables.size()); ++i) {
        const CCable& cable = cables[i];
        const int row = i + 1;
        m_grid.setItemText(row, 0, std::to_wstring(row));
        // onOK takes the CableID from here, as the id is not shown in a column.
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(cable.CableID));
        const bool chosen = IsChosen(cable.CableID);
        CGridCtrlUtil::SetCellCheckType(chosen, m_grid, row, kCablePickColumn);
        // A row chosen beforehand is ticked and locked; the others stay free to tick.
        CGridCtrlUtil::SetCellReadOnlyState(m_grid, row, kCablePickColumn, chosen);
        const std::wstring texts[] = {cable.Name, cable.Spec, cable.Unit, cable.Remark};
        // Text c goes to column c + 2, after the row number and the check: the name lands in
        // column 2 and the remark in column 5, where onOK reads them.
        for (int c = 0; c < 4; ++c)
            CGridCtrlUtil::AddValueToCell(texts[c], m_grid, row, c + 2, true);
    }
    m_grid.autoSize();
    return true;
}

void CSelectCableDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kCablePickerGrid, m_grid); }

void CSelectCableDlg::onOK()
{
    // Rows chosen beforehand are still ticked and are collected again below, so keeping the old
    // entries would duplicate them.
    m_cables.clear();
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        if (!CGridCtrlUtil::GetCellChecked(m_grid, row, kCablePickColumn))
            continue;
        // Built from the grid, so only the id and the four shown texts are filled; other fields of
        // CCable keep their defaults.
        CCable cable;
        cable.CableID = static_cast<int>(m_grid.itemData(row, 0));
        cable.Name = m_grid.itemText(row, 2);
        cable.Spec = m_grid.itemText(row, 3);
        cable.Unit = m_grid.itemText(row, 4);
        cable.Remark = m_grid.itemText(row, 5);
        m_cables.push_back(cable);
    }
    endDialog(kOk);
}

bool CSelectCableDlg::onKeepFocus() { return true; }

} // namespace floorplan
