/*
 * Shows the devices given to SetDevices in a grid and lets the user choose one. SetDevices has to
 * be called before onInitDialog, which fills the grid once from the stored copy. The OK button and
 * a double click on the grid both lead to onOK, which closes the dialog only when a row is
 * selected.
 */
#include "appcommon/CSelectRdDeviceEntItemDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kDeviceEntryPickerGrid = 247;

} // namespace

CSelectRdDeviceEntItemDlg::CSelectRdDeviceEntItemDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kDeviceEntryPickerGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSelectRdDeviceEntItemDlg::~CSelectRdDeviceEntItemDlg() = default;

bool CSelectRdDeviceEntItemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    CGridCtrlUtil::SetGridProperty(m_grid);
    CGridCtrlUtil::InitGridHeader({L"序号", L"设备名称", L"编号"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    for (size_t i = 0; i < m_devices.size(); ++i) {
        // Row 0 holds the column titles, so device 0 goes into row 1, which is also the number
        // shown.
        const int row = static_cast<int>(i) + 1;
        CGridCtrlUtil::InsertRow(m_grid, std::to_wstring(row), -1);
        CGridCtrlUtil::AddValueToCell(m_devices[i].Name, m_grid, row, 1, true);
        CGridCtrlUtil::AddValueToCell(m_devices[i].GetNumber(), m_grid, row, 2, true);
    }
    m_grid.refresh();
    m_grid.autoSizeColumns();
    return true;
}

void CSelectRdDeviceEntItemDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDeviceEntryPickerGrid, m_grid);
}

void CSelectRdDeviceEntItemDlg::onOK()
{
    m_nSelectedIndex = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    // The dialog stays open here, so the user can select a row and try again.
    if (m_nSelectedIndex < 0) {
        cad::MessageBox::show(L"请选中一行");
        return;
    }
    endDialog(kOk);
}
