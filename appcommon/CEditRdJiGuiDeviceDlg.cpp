/*
 * Shows copies of a cabinet list and a device list and lets the user change the devices or choose
 * one. The caller fills the copies before the dialog opens, because the grids are filled from them
 * when it initialises. The device grid is rebuilt from the device list after each successful
 * change, and its column 0 carries the sequence by which a row is traced back to its device.
 * Adding, editing and deleting alter the copies at once, so GetItems returns those changes even
 * when the dialog ends without OK. The chosen sequence and the text style name are stored only on
 * OK.
 */
#include "appcommon/CEditRdJiGuiDeviceDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "common/base/CComboBoxUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kJiGuiCabinetGrid = 599;
constexpr int kJiGuiPlanDeviceGrid = 600;
constexpr int kJiGuiMainDeviceGrid = 400;
constexpr int kJiGuiAddButton = 550;
constexpr int kJiGuiEditButton = 551;
constexpr int kJiGuiDeleteButton = 552;
constexpr int kJiGuiNameEdit = 434;
constexpr int kJiGuiTextHeightEdit = 386;
constexpr int kJiGuiWidthFactorEdit = 615;
constexpr int kJiGuiStyleCombo = 614;
constexpr int kJiGuiCabinetButtons[] = {601, 602, 603};
// Holds the three cabinet buttons too, so the choose mode turns off cabinet and device editing in
// one pass.
constexpr int kJiGuiEditButtons[] = {601, kJiGuiAddButton, 602, 603, kJiGuiEditButton, kJiGuiDeleteButton};

void InitJiGuiGrid(cad::Grid& grid, const std::vector<std::wstring>& headers)
{
    CGridCtrlUtil::InitGridHeader(headers, grid, 1, false);
    grid.setEditable(false);
    grid.autoSizeColumns();
}

} // namespace

CEditRdJiGuiDeviceDlg::CEditRdJiGuiDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kJiGuiAddButton, [this] { AddDevice(); });
    bindClicked(kJiGuiEditButton, [this] { EditDevice(); });
    bindClicked(kJiGuiDeleteButton, [this] { DeleteDevice(); });
    // Both grid ids are bound because a template has one or the other, and DeviceGridId settles
    // which only later, during the data exchange.
    for (int id : {kJiGuiPlanDeviceGrid, kJiGuiMainDeviceGrid})
        bind(id, cad::UiEvent::dblClick, [this](cad::Notification& notification) {
            OnDeviceGridDoubleClick(notification);
        });
}

CEditRdJiGuiDeviceDlg::~CEditRdJiGuiDeviceDlg() = default;

void CEditRdJiGuiDeviceDlg::SetItems(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices,
                                     Mode mode, bool bSingleCabinet)
{
    m_cabinets = cabinets;
    m_devices = devices;
    m_mode = mode;
    m_bSingleCabinet = bSingleCabinet;
}

void CEditRdJiGuiDeviceDlg::GetItems(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const
{
    cabinets = m_cabinets;
    devices = m_devices;
}

void CEditRdJiGuiDeviceDlg::SetTextProperties(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                                              const cad::ObjectId& textStyleId)
{
    m_strName = strName;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
    // Cleared first so that no name from an earlier call can remain if the lookup writes nothing.
    m_strStyleName.clear();
    CTextStyleUtil::GetName(textStyleId, m_strStyleName);
}

void CEditRdJiGuiDeviceDlg::GetTextProperties(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                                              cad::ObjectId& textStyleId) const
{
    strName = m_strName;
    dTextHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
    // The style name changes only in onOK, so without OK this looks up the name of the style that
    // SetTextProperties received.
    textStyleId = CTextStyleUtil::GetAt(m_strStyleName, cad::workingDatabase());
}

std::vector<CDevice> CEditRdJiGuiDeviceDlg::GetCabinetDevices(int nCabinetSequence) const
{
    std::vector<CDevice> devices;
    std::copy_if(m_devices.begin(), m_devices.end(), std::back_inserter(devices),
                 [nCabinetSequence](const CDevice& device) { return device.CabinetSequence == nCabinetSequence; });
    return devices;
}

int CEditRdJiGuiDeviceDlg::DeviceGridId() const
{
    // Probes the loaded template: control 600 wins if it exists, otherwise 400 is taken without a
    // further test.
    return control(kJiGuiPlanDeviceGrid) ? kJiGuiPlanDeviceGrid : kJiGuiMainDeviceGrid;
}

bool CEditRdJiGuiDeviceDlg::onInitDialog()
{
    // The base attaches the controls and loads them from the members.
    cad::Dialog::onInitDialog();
    InitJiGuiGrid(m_deviceGrid, {L"序号", L"编号", L"名称", L"规格型号", L"单位", L"备注"});
    InitJiGuiGrid(m_cabinetGrid, {L"机柜序号", L"机柜名称"});
    m_cabinetGrid.setListMode(true);
    m_cabinetGrid.setSingleRowSelection(true);
    // The cabinet grid must come first, because filling it selects the first cabinet and
    // FillDeviceGrid reads that selection.
    FillCabinetGrid();
    FillDeviceGrid();
    EnableButtons();
    CTextStyleUtil::FillList(m_styleCombo);
    // The list has to be filled before a name can be selected in it.
    CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_strStyleName);
    if (m_mode == kModeChoose) {
        std::wstring title = caption();
        // Both words are two characters long, so exactly the old word is replaced; a caption
        // without it stays as it is.
        if (const auto at = title.find(L"修改"); at != std::wstring::npos)
            title.replace(at, 2, L"选用");
        setCaption(title);
    }
    return true;
}

void CEditRdJiGuiDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kJiGuiCabinetGrid, m_cabinetGrid);
    dx.control(DeviceGridId(), m_deviceGrid);
    dx.control(kJiGuiStyleCombo, m_styleCombo);
    dx.text(kJiGuiNameEdit, m_strName);
    dx.number(kJiGuiTextHeightEdit, m_dTextHeight);
    dx.number(kJiGuiWidthFactorEdit, m_dWidthFactor);
}

void CEditRdJiGuiDeviceDlg::FillCabinetGrid()
{
    for (const CRoomJiGui& cabinet : m_cabinets) {
        // The row count taken before the insertion is the index of the appended row: with only the
        // header it is 1, so the first cabinet lands in row 1.
        const int row = m_cabinetGrid.rowCount();
        CGridCtrlUtil::InsertRow(m_cabinetGrid, std::to_wstring(cabinet.sequence), -1);
        m_cabinetGrid.setItemText(row, 1, cabinet.name);
    }
    m_cabinetGrid.autoSizeColumns();
    // Selects both columns of row 1, which GetSelectedDataIndex reports as data index 0, the first
    // cabinet.
    if (!m_cabinets.empty())
        m_cabinetGrid.setSelectedRange(1, 0, 1, 1);
}

void CEditRdJiGuiDeviceDlg::FillDeviceGrid()
{
    std::vector<CDevice> shown;
    if (m_bSingleCabinet) {
        shown = m_devices;
    } else if (const int cabinet = CEditDialogUtil::GetSelectedDataIndex(&m_cabinetGrid);
               cabinet >= 0 && cabinet < static_cast<int>(m_cabinets.size())) {
        // Grid rows follow the order of m_cabinets, so the data index can be used on it directly.
        // The devices are matched by the cabinet's sequence, which need not equal that index. With
        // no cabinet selected the list stays empty.
        shown = GetCabinetDevices(m_cabinets[cabinet].sequence);
    }
    // Keeps the header row and drops the old data rows, so a refill does not pile up.
    m_deviceGrid.setRowCount(1);
    // Rows show the devices' positions, which deletions leave with gaps.
    for (const CDevice& device : shown) {
        const int row = m_deviceGrid.rowCount();
        CGridCtrlUtil::InsertRow(m_deviceGrid, std::to_wstring(device.identity.GetRoomDeviceSequence()), -1);
        m_deviceGrid.setItemData(row, 0, static_cast<std::uintptr_t>(device.DeviceID));
        // The order must match the headers given in onInitDialog, where column 0 is the sequence.
        const std::wstring texts[] = {device.GetNumber(), device.Name, device.Spec, device.Unit, device.Remark};
        for (int column = 1; column <= 5; ++column)
            m_deviceGrid.setItemText(row, column, texts[column - 1]);
    }
    m_deviceGrid.autoSizeColumns();
}

void CEditRdJiGuiDeviceDlg::EnableButtons()
{
    if (m_bSingleCabinet) {
        for (int id : kJiGuiCabinetButtons)
            enableItem(id, false);
        enableItem(kJiGuiCabinetGrid, false);
    }
    if (m_mode == kModeChoose)
        for (int id : kJiGuiEditButtons)
            enableItem(id, false);
}

void CEditRdJiGuiDeviceDlg::OnDeviceGridDoubleClick(const cad::Notification& notification)
{
    // Editing needs no row test here, because SelectedDevice gives null for the header. In the
    // other cases a double click on a data row counts as OK, and one on the header does nothing.
    if (m_mode == kModeEdit && CanEditDevices())
        EditDevice();
    else if (notification.row >= 1 && notification.row < m_deviceGrid.rowCount())
        onOK();
}

CDevice* CEditRdJiGuiDeviceDlg::SelectedDevice()
{
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_deviceGrid);
    if (index < 0)
        return nullptr;
    // The row is traced by its sequence and not by its index, since the grid may show only one
    // cabinet's devices. If the rows show sequences 4 and 7, selecting the second gives index 1,
    // row 2 and sequence 7, wherever that device stands in m_devices. The returned pointer goes
    // into that vector and holds only until it grows or shrinks.
    const int sequence = CConvertUtil::ToLong(m_deviceGrid.itemText(index + 1, 0));
    const auto found = std::find_if(m_devices.begin(), m_devices.end(), [sequence](const CDevice& device) {
        return device.identity.GetRoomDeviceSequence() == sequence;
    });
    return found == m_devices.end() ? nullptr : &*found;
}

void CEditRdJiGuiDeviceDlg::AddDevice()
{
    // The editors are tested first because calling an empty std::function throws.
    if (CanEditDevices() && m_editors.add(*this, m_devices))
        FillDeviceGrid();
}

void CEditRdJiGuiDeviceDlg::EditDevice()
{
    CDevice* device = CanEditDevices() ? SelectedDevice() : nullptr;
    if (device && m_editors.editNumber(*this, *device))
        FillDeviceGrid();
}

void CEditRdJiGuiDeviceDlg::DeleteDevice()
{
    CDevice* device = CanEditDevices() ? SelectedDevice() : nullptr;
    if (!device || cad::MessageBox::show(L"确认要删除指定设备?", L"", cad::MessageBox::yesNo) != kYes)
        return;
    // The pointer's distance from the start of the vector is the device's index. The other devices
    // keep their sequences.
    m_devices.erase(m_devices.begin() + (device - m_devices.data()));
    FillDeviceGrid();
}

void CEditRdJiGuiDeviceDlg::onOK()
{
    // When the exchange fails the dialog stays open, as it does in the choose mode without a
    // selected device.
    if (!updateData(true))
        return;
    if (m_mode == kModeChoose) {
        const int index = CEditDialogUtil::GetSelectedDataIndex(&m_deviceGrid);
        if (index < 0) {
            cad::MessageBox::show(L"没有选择设备！");
            return;
        }
        m_nSelectedSequence = CConvertUtil::ToLong(m_deviceGrid.itemText(index + 1, 0));
    }
    // The data exchange only attaches the combo box, so the chosen style name is read here by
    // hand.
    m_strStyleName = m_styleCombo.text();
    endDialog(kOk);
}
