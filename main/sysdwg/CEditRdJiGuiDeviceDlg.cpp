/*
 * Shows cabinets and their devices in two grids and, in select mode, returns the sequence number
 * of the device picked. The caller sets data and text options before the dialog opens, because
 * initialisation fills the grids and the style list from those members. OK reads the controls
 * back, takes the selected row in select mode and stores the style name; the getters then hand the
 * members out. Cabinets and devices are copies, so the caller's lists stay as they were until
 * GetData.
 */
#include "main/sysdwg/CEditRdJiGuiDeviceDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kJiGuiCabinetGrid = 599;
constexpr int kJiGuiDeviceGrid = 400;
constexpr int kJiGuiNameEdit = 434;
constexpr int kJiGuiTextHeightEdit = 386;
constexpr int kJiGuiWidthFactorEdit = 615;
constexpr int kJiGuiStyleCombo = 614;
constexpr int kJiGuiCabinetButtons[] = {601, 602, 603};
// Contains the three cabinet buttons as well, so select mode disables them even when the cabinet
// list itself stays enabled.
constexpr int kJiGuiEditButtons[] = {601, 550, 602, 603, 551, 552};

void InitJiGuiGrid(cad::Grid& grid, const std::vector<std::wstring>& headers)
{
    CGridCtrlUtil::InitGridHeader(headers, grid, 1, false);
    grid.setEditable(false);
    grid.autoSizeColumns();
}

} // namespace

CEditRdJiGuiDeviceDlg::CEditRdJiGuiDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kJiGuiDeviceGrid, cad::UiEvent::dblClick, [this](cad::Notification& notification) {
        // Row 0 is the header. With three devices rowCount() is 4 and rows 1 to 3 count as a
        // choice; a double click on one acts like OK.
        if (notification.row >= 1 && notification.row < m_deviceGrid.rowCount())
            onOK();
    });
}

CEditRdJiGuiDeviceDlg::~CEditRdJiGuiDeviceDlg() = default;

void CEditRdJiGuiDeviceDlg::SetData(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices,
                                    int nMode, bool bShowAll)
{
    m_cabinets = cabinets;
    m_devices = devices;
    m_nMode = nMode;
    m_bShowAll = bShowAll;
}

void CEditRdJiGuiDeviceDlg::GetData(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const
{
    cabinets = m_cabinets;
    devices = m_devices;
}

void CEditRdJiGuiDeviceDlg::SetTextOptions(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                                           const cad::ObjectId& textStyleId)
{
    m_strName = strName;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
    // Cleared first so that the name from an earlier call cannot remain if the lookup finds none.
    m_strStyleName.clear();
    CTextStyleUtil::GetName(textStyleId, m_strStyleName);
}

void CEditRdJiGuiDeviceDlg::GetTextOptions(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                                           cad::ObjectId& textStyleId) const
{
    strName = m_strName;
    dTextHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
    // The dialog keeps the style by name, since the combo box offers names; the id is found again
    // from whatever name OK stored.
    textStyleId = CTextStyleUtil::GetAt(m_strStyleName, cad::workingDatabase());
}

void CEditRdJiGuiDeviceDlg::GetCabinetDevices(int nCabinetSequence, std::vector<CDevice>& devices) const
{
    // Earlier content is dropped, so a cabinet without devices gives an empty list.
    devices.clear();
    for (const CDevice& device : m_devices)
        if (device.CabinetSequence == nCabinetSequence)
            devices.push_back(device);
}

bool CEditRdJiGuiDeviceDlg::onInitDialog()
{
    // The base attaches the controls and loads them from the members.
    cad::Dialog::onInitDialog();
    InitJiGuiGrid(m_deviceGrid, {L"序号", L"编号", L"名称", L"规格型号", L"单位", L"备注"});
    InitJiGuiGrid(m_cabinetGrid, {L"机柜序号", L"机柜名称"});
    m_cabinetGrid.setListMode(true);
    m_cabinetGrid.setSingleRowSelection(true);
    // The cabinets must come before the devices: filling them selects the first cabinet, and the
    // device grid reads that selection.
    FillCabinetGrid();
    FillDeviceGrid();
    EnableButtons();
    SelectTextStyle();
    if (m_nMode == kModeSelect) {
        std::wstring title = caption();
        // Just the two characters of the verb are exchanged, so "修改机柜设备" becomes "选用机柜设备"; a
        // caption without them stays as it is.
        if (const auto at = title.find(L"修改"); at != std::wstring::npos)
            title.replace(at, 2, L"选用");
        setCaption(title);
    }
    return true;
}

void CEditRdJiGuiDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kJiGuiCabinetGrid, m_cabinetGrid);
    dx.control(kJiGuiDeviceGrid, m_deviceGrid);
    // The combo box is attached here but its text is not exchanged; SelectTextStyle sets it and
    // onOK reads it.
    dx.control(kJiGuiStyleCombo, m_styleCombo);
    dx.text(kJiGuiNameEdit, m_strName);
    dx.number(kJiGuiTextHeightEdit, m_dTextHeight);
    dx.number(kJiGuiWidthFactorEdit, m_dWidthFactor);
}

void CEditRdJiGuiDeviceDlg::FillCabinetGrid()
{
    for (const CRoomJiGui& cabinet : m_cabinets) {
        // The row count before the insertion is the index of the appended row: with the header
        // alone it is 1, which is where the first cabinet goes.
        const int row = m_cabinetGrid.rowCount();
        CGridCtrlUtil::InsertRow(m_cabinetGrid, std::to_wstring(cabinet.sequence), -1);
        m_cabinetGrid.setItemText(row, 1, cabinet.name);
    }
    m_cabinetGrid.autoSizeColumns();
    // Row 1 is the first cabinet, below the header. Without cabinets there is no such row to
    // select.
    if (!m_cabinets.empty())
        m_cabinetGrid.setSelectedRange(1, 0, 1, 1);
}

// Lists all devices or those of the selected cabinet. With no cabinet selected the index fails the
// range check and the grid keeps its header alone. Rows are appended without clearing, so a second
// call would list the devices again.
void CEditRdJiGuiDeviceDlg::FillDeviceGrid()
{
    std::vector<CDevice> shown;
    if (m_bShowAll) {
        shown = m_devices;
    } else if (const int cabinet = CEditDialogUtil::GetSelectedDataIndex(&m_cabinetGrid);
               cabinet >= 0 && cabinet < static_cast<int>(m_cabinets.size())) {
        GetCabinetDevices(m_cabinets[cabinet].sequence, shown);
    }
    for (const CDevice& device : shown) {
        const int row = m_deviceGrid.rowCount();
        // Column 0 carries the room device sequence, which onOK reads back as the result of a
        // selection; the two must stay in step.
        CGridCtrlUtil::InsertRow(m_deviceGrid, std::to_wstring(device.identity.GetRoomDeviceSequence()), -1);
        m_deviceGrid.setItemData(row, 0, static_cast<std::uintptr_t>(device.DeviceID));
        const std::wstring texts[] = {device.GetNumber(), device.Name, device.Spec, device.Unit, device.Remark};
        // Column 0 is already filled, so column 1 takes texts[0] and column 5 takes texts[4].
        for (int column = 1; column <= 5; ++column)
            m_deviceGrid.setItemText(row, column, texts[column - 1]);
    }
    m_deviceGrid.autoSizeColumns();
}

// The two conditions add up: showing all devices makes the cabinet choice pointless, and select
// mode switches off editing whichever devices are shown.
void CEditRdJiGuiDeviceDlg::EnableButtons()
{
    if (m_bShowAll) {
        for (int id : kJiGuiCabinetButtons)
            enableItem(id, false);
        enableItem(kJiGuiCabinetGrid, false);
    }
    if (m_nMode == kModeSelect)
        for (int id : kJiGuiEditButtons)
            enableItem(id, false);
}

void CEditRdJiGuiDeviceDlg::SelectTextStyle()
{
    CTextStyleUtil::FillList(m_styleCombo);
    m_styleCombo.selectString(-1, m_strStyleName);
}

void CEditRdJiGuiDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    if (m_nMode == kModeSelect) {
        const int index = CEditDialogUtil::GetSelectedDataIndex(&m_deviceGrid);
        // Without a selected device the dialog stays open, so an OK in select mode always comes
        // from a chosen row.
        if (index < 0) {
            cad::MessageBox::show(L"没有选择设备！");
            return;
        }
        // The data index does not count the header: the first device has index 0 and stands in row
        // 1.
        m_nSelectedSequence = CConvertUtil::ToLong(m_deviceGrid.itemText(index + 1, 0));
    }
    m_strStyleName = m_styleCombo.text();
    endDialog(kOk);
}
