/*
 * Shows a cabinet's devices in a grid, either to edit the list or to choose one device. The caller
 * sets items and text properties before the dialog opens, and onInitDialog fills the controls from
 * these copies. Add, edit and delete change m_devices at once and refill the grid, so GetItems
 * reflects them even after a cancel; the caller must check the dialog's result. Grid rows are tied
 * to records by the sequence number in their first cell, which is therefore data and not just
 * display.
 */
#include "plan/device/CEditRdJiGuiDeviceDlg.h"

#include "plan/device/CAppendDeviceToRdDeviceEntCmd.h"
#include "plan/device/CEditRoomDeviceDlg.h"
#include "plan/device/CSelectJiGuiDeviceDlg.h"
#include "plan/shell/PlanRecordGrid.h"

#include "appcommon/CEditDialogUtil.h"
#include "common/base/CComboBoxUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kCabinetGrid = 599;
constexpr int kCabinetButtons[] = {601, 602, 603};
constexpr int kDeviceGrid = 600;
constexpr int kDeviceAddButton = 550;
constexpr int kDeviceEditButton = 551;
constexpr int kDeviceDeleteButton = 552;
constexpr int kCabinetNameEdit = 434;
constexpr int kCabinetTextHeightEdit = 386;
constexpr int kCabinetWidthFactorEdit = 615;
constexpr int kCabinetStyleCombo = 614;

// The position shown in the first cell of a data row of the device grid.
int SequenceOfRow(const cad::Grid& grid, int dataIndex)
{
    // Text that is no number, or one too large for int, makes stoi throw; 0 then stands for no
    // position.
    try {
        // Row 0 is the header, so data index 0 reads grid row 1.
        return std::stoi(grid.itemText(dataIndex + 1, 0));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

CEditRdJiGuiDeviceDlg::CEditRdJiGuiDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kDeviceAddButton, [this] { AddDevice(); });
    bindClicked(kDeviceEditButton, [this] { EditDevice(); });
    bindClicked(kDeviceDeleteButton, [this] { DeleteDevice(); });
    bind(kDeviceGrid, cad::UiEvent::dblClick, [this](cad::Notification&) {
        // The disabled edit button does not stop a double click, so choose mode has to be excluded
        // here too.
        if (m_nMode == kModeEdit)
            EditDevice();
    });
}

CEditRdJiGuiDeviceDlg::~CEditRdJiGuiDeviceDlg() = default;

void CEditRdJiGuiDeviceDlg::SetItems(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices,
                                     int nMode, bool bSingleCabinet)
{
    m_cabinets = cabinets;
    m_devices = devices;
    m_nMode = nMode;
    m_bSingleCabinet = bSingleCabinet;
}

void CEditRdJiGuiDeviceDlg::SetTextProperties(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                                              const cad::ObjectId& textStyleId)
{
    m_strName = strName;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
    // Cleared first so that a name from an earlier call cannot remain if the lookup yields none.
    m_strStyleName.clear();
    CTextStyleUtil::GetName(textStyleId, m_strStyleName);
}

void CEditRdJiGuiDeviceDlg::GetItems(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const
{
    cabinets = m_cabinets;
    devices = m_devices;
}

void CEditRdJiGuiDeviceDlg::GetTextProperties(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                                              cad::ObjectId& textStyleId) const
{
    strName = m_strName;
    dTextHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
    // The style is kept by name while the dialog runs and turned back into an id of the working
    // database here.
    textStyleId = CTextStyleUtil::GetAt(m_strStyleName, cad::workingDatabase());
}

bool CEditRdJiGuiDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // This first exchange ties the grid and combo members to their controls, so it has to come
    // before the grids are set up and filled.
    updateData(false);
    InitPlanRecordGrid(m_deviceGrid, {L"序号", L"编号", L"名称", L"规格型号", L"单位", L"备注"});
    InitPlanRecordGrid(m_cabinetGrid, {L"机柜序号", L"机柜名称"});
    FillCabinetGrid();
    FillDeviceGrid();
    // With a single cabinet there is nothing to switch between, so its grid and buttons are
    // disabled.
    if (m_bSingleCabinet) {
        for (int id : kCabinetButtons)
            control(id)->enable(false);
        control(kCabinetGrid)->enable(false);
    }
    if (m_nMode == kModeChoose) {
        for (int id : {kDeviceAddButton, kDeviceEditButton, kDeviceDeleteButton})
            control(id)->enable(false);
        std::wstring title = caption();
        // The word replaced is 2 characters long; a caption without it is kept as it is.
        if (const auto at = title.find(L"修改"); at != std::wstring::npos)
            title.replace(at, 2, L"选用");
        setCaption(title);
    }
    // The list has to be filled before the current style can be selected in it.
    CTextStyleUtil::FillList(m_styleCombo);
    CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_strStyleName);
    return true;
}

void CEditRdJiGuiDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDeviceGrid, m_deviceGrid);
    dx.control(kCabinetGrid, m_cabinetGrid);
    dx.control(kCabinetStyleCombo, m_styleCombo);
    dx.text(kCabinetNameEdit, m_strName);
    dx.number(kCabinetTextHeightEdit, m_dTextHeight);
    dx.number(kCabinetWidthFactorEdit, m_dWidthFactor);
}

void CEditRdJiGuiDeviceDlg::FillCabinetGrid()
{
    std::vector<std::pair<int, std::vector<std::wstring>>> records;
    for (const CRoomJiGui& cabinet : m_cabinets)
        records.emplace_back(cabinet.sequence, std::vector<std::wstring>{cabinet.name});
    FillPlanRecordGrid(m_cabinetGrid, records);
    // Grid rows start at 1 and the vector at 0, hence row - 1. The first cell gets the cabinet's
    // own sequence.
    for (int row = 1; row <= static_cast<int>(m_cabinets.size()); ++row)
        m_cabinetGrid.setItemText(row, 0, std::to_wstring(m_cabinets[row - 1].sequence));
    // The first cabinet starts out selected, across both columns; an empty list has no row to
    // select.
    if (!m_cabinets.empty())
        m_cabinetGrid.setSelectedRange(1, 0, 1, 1);
}

void CEditRdJiGuiDeviceDlg::FillDeviceGrid()
{
    std::vector<std::pair<int, std::vector<std::wstring>>> records;
    for (const CDevice& device : m_devices)
        records.emplace_back(device.DeviceID, std::vector<std::wstring>{device.GetNumber(), device.Name, device.Spec,
                                                                        device.Unit, device.Remark});
    FillPlanRecordGrid(m_deviceGrid, records);
    // Rows show the devices' positions, which deletions leave with gaps.
    for (int row = 1; row <= static_cast<int>(m_devices.size()); ++row)
        m_deviceGrid.setItemText(row, 0, std::to_wstring(m_devices[row - 1].identity.GetRoomDeviceSequence()));
    m_deviceGrid.autoSizeColumns();
}

CDevice* CEditRdJiGuiDeviceDlg::SelectedDevice()
{
    // A negative index means that no data row is selected; callers get null and do nothing.
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_deviceGrid);
    if (index < 0)
        return nullptr;
    // The record is found by the shown sequence, not by the row. With positions 1, 2 and 4, the
    // third row looks for 4.
    const int sequence = SequenceOfRow(m_deviceGrid, index);
    const auto found = std::find_if(m_devices.begin(), m_devices.end(), [sequence](const CDevice& device) {
        return device.identity.GetRoomDeviceSequence() == sequence;
    });
    // The pointer leads into m_devices and holds only until that vector grows or shrinks.
    return found == m_devices.end() ? nullptr : &*found;
}

void CEditRdJiGuiDeviceDlg::AddDevice()
{
    CSelectJiGuiDeviceDlg picker(this);
    CDevice device;
    // Only a device the library still holds is mounted; an empty record
    // would count as a device in every list of the cabinet.
    if (picker.doModal() != kOk || !picker.GetSelectedDevice(device))
        return;
    // The new position is worked out from the list before the device joins it.
    device.identity.SetRoomDeviceSequence(CAppendDeviceToRdDeviceEntCmd::GetNextSequence(m_devices));
    m_devices.push_back(device);
    FillDeviceGrid();
}

void CEditRdJiGuiDeviceDlg::EditDevice()
{
    CDevice* device = SelectedDevice();
    if (!device)
        return;
    CEditRoomDeviceDlg editor(this);
    editor.SetNumberText(device->GetNumber());
    if (editor.doModal() != kOk)
        return;
    // The whole edited text goes into the prefix and the number is marked custom.
    // CDeviceNumberRearrangementCmd::GetSeries leaves custom numbers out, so a later rearrangement
    // does not renumber this device.
    editor.GetNumberText(device->number.prefix);
    device->number.SetCustom();
    FillDeviceGrid();
}

void CEditRdJiGuiDeviceDlg::DeleteDevice()
{
    CDevice* device = SelectedDevice();
    // The null test comes first, so no question is asked without a selected device.
    if (!device || cad::MessageBox::show(L"确认要删除指定设备?", L"", cad::MessageBox::yesNo) != kYes)
        return;
    // Subtracting the start of the vector's storage turns the pointer into an index: the third
    // element gives 2. The pointer is stale after the erase, and the refill does not use it.
    m_devices.erase(m_devices.begin() + (device - m_devices.data()));
    FillDeviceGrid();
}

void CEditRdJiGuiDeviceDlg::onOK()
{
    // When the exchange fails the dialog stays open and no result is taken.
    if (!updateData(true))
        return;
    if (m_nMode == kModeChoose) {
        const int index = CEditDialogUtil::GetSelectedDataIndex(&m_deviceGrid);
        // Choose mode cannot end with OK without a selected row; the user gets a message and the
        // dialog stays open.
        if (index < 0) {
            cad::MessageBox::show(L"没有选择设备！");
            return;
        }
        // The result is the device's position in the cabinet, not its grid row, so gaps left by
        // deletions do not shift it.
        m_nSelectedSequence = SequenceOfRow(m_deviceGrid, index);
    }
    // The exchange only attaches the combo box and does not copy its text, so the style name is
    // read here, before the dialog closes and the control goes away.
    m_strStyleName = m_styleCombo.text();
    endDialog(kOk);
}
