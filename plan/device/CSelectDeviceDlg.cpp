/*
 * Lets the user pick a device from the catalogue by its preview picture, with a scale and an
 * elevation. Choosing a category or the sort order refills m_devices; m_page maps the cells of the
 * current page to entries of that list, and the previews, page buttons and label follow from it.
 * The selection, m_nCurSel, is a cell on the page rather than a device, so it has to be resolved
 * through DeviceOfCell each time. Settings are loaded when the dialog opens and saved only on OK.
 */
#include "plan/device/CSelectDeviceDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CTreeCtrlUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiText.h"
#include "plan/device/CRealText.h"
#include "plan/library/CDeviceCatalogUtil.h"

namespace {

constexpr int kCatalogTree = 472;
constexpr int kSortByLastUseCheck = 675;
constexpr int kMakeDeviceButton = 681;
constexpr int kPrevPageButton = 391;
constexpr int kNextPageButton = 392;
constexpr int kFirstCellId = 1024;
constexpr int kDeviceNameLabel = 368;
constexpr int kScaleEdit = 565;
constexpr int kElevationEdit = 217;
constexpr int kInputScaleCheck = 425;
constexpr int kAlignToCurveCheck = 225;

constexpr const wchar_t* kPickerSection = L"SelectDeviceDlg";

} // namespace

CSelectDeviceDlg::CSelectDeviceDlg(cad::Dialog* pParent) : CPreviewPickerDlg(IDD, pParent, kFirstCellId)
{
    bindClicked(kPrevPageButton, [this] { OnPrevPage(); });
    bindClicked(kNextPageButton, [this] { OnNextPage(); });
    bindClicked(kMakeDeviceButton, [this] { OnMakeDevice(); });
    bindClicked(kSortByLastUseCheck, [this] { UpdateDeviceList(); });
    bind(kCatalogTree, cad::UiEvent::selChanged, [this](cad::Notification&) { UpdateDeviceList(); });
}

CSelectDeviceDlg::~CSelectDeviceDlg() = default;

// The block file is named after the device's id: id 12 gives Block/Device/12.dwg under the parent
// of the module's directory.
std::wstring CSelectDeviceDlg::GetDeviceBlockFile(const CDevice& device)
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/Block/Device/" +
           std::to_wstring(device.DeviceID) + L".dwg";
}

// Without a device at the current cell the choice has an empty BlockFile, though the scale and the
// two flags are still filled in. The elevation typed by the user replaces the catalogue's in the
// returned copy only.
CDeviceChoice CSelectDeviceDlg::GetResult() const
{
    CDeviceChoice choice{{}, {}, m_nInputScale == 1, m_nAlignToCurve == 1, m_dScale};
    if (const CDevice* pSelected = DeviceOfCell(m_nCurSel)) {
        choice.Device = *pSelected;
        choice.Device.Elevation = m_dElevation;
        choice.BlockFile = GetDeviceBlockFile(choice.Device);
    }
    return choice;
}

bool CSelectDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    for (int icon : {267, 268, 264, 266})
        m_images.addResource(icon);
    m_tree.setImageList(&m_images);
    CDeviceCatalogUtil::FillCatalogTree(&m_tree);
    CreateCells(m_cells);
    // The order matters from here on. Selecting the tree node triggers UpdateDeviceList, which
    // reads the controls back, so the loaded settings have to be in the controls first or they
    // would be overwritten. It also fills the previews, so the cells must already exist.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    updateData(false);
    CTreeCtrlUtil::SelectNodeById(m_tree, m_nDeviceCatalogId);
    // The reload that the remembered category started has named the
    // device at the current cell.
    if (m_nCurSel >= 0 && m_nCurSel < kPageSize)
        m_cells[m_nCurSel].SetSelected(true);
    UpdatePageButtons();
    updateData(false);
    return true;
}

void CSelectDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kCatalogTree, m_tree);
    dx.check(kSortByLastUseCheck, m_nSortByLastTime);
    dx.check(kInputScaleCheck, m_nInputScale);
    dx.check(kAlignToCurveCheck, m_nAlignToCurve);
    dx.text(kDeviceNameLabel, m_strLabel);
    dx.number(kScaleEdit, m_dScale);
    dx.range(m_dScale, 0.00001, 100000.0);
    dx.number(kElevationEdit, m_dElevation);
    dx.range(m_dElevation, 0.0, 50.0);
}

// Built anew for each Load and Save but tied to the members, so both use the same names and
// formats. Scale and elevation keep as many decimals as they need: the smallest scale allowed,
// 0.00001, would become 0.00 with two.
CIniKeyTable CSelectDeviceDlg::Keys()
{
    CIniKeyTable keys(kPickerSection);
    keys.Integer(L"DeviceCatalogId", m_nDeviceCatalogId)
        .Integer(L"InputScale", m_nInputScale)
        .Integer(L"bAlignToCurve", m_nAlignToCurve)
        .Integer(L"CurSel", m_nCurSel)
        .Number(L"Scale", m_dScale, &CRealText::DecimalsToKeep)
        .Number(L"elevation", m_dElevation, &CRealText::DecimalsToKeep)
        .Integer(L"bSortByLastTime", m_nSortByLastTime);
    return keys;
}

void CSelectDeviceDlg::UpdateDeviceList()
{
    if (!updateData(true))
        return;
    const cad::TreeItem selected = m_tree.selectedItem();
    // An id above 0 lists one category and 0 lists all devices. With no node selected it is -1,
    // and the list stays as it was.
    const std::intptr_t catalogId =
        selected != cad::TreeView::kRoot ? static_cast<std::intptr_t>(m_tree.itemData(selected)) : -1;
    const bool byLastUse = m_nSortByLastTime == 1;
    if (catalogId > 0)
        CDeviceDbUtil::GetDevicesOfCatalog(static_cast<int>(catalogId), false, byLastUse, 1, m_devices);
    else if (catalogId == 0)
        CDeviceDbUtil::GetDevices(false, byLastUse, 1, m_devices);
    m_page.ShowFirst();
    UpdatePreviews();
    UpdatePageButtons();
    ShowCurrentDevice();
}

// Returns null for a cell without a device, which callers use as the test for an empty cell. The
// pointer leads into m_devices and must not be kept across a refill of the list.
const CDevice* CSelectDeviceDlg::DeviceOfCell(int nCell) const
{
    const std::optional<std::size_t> index = m_page.ItemAt(nCell, m_devices.size());
    return index ? &m_devices[*index] : nullptr;
}

void CSelectDeviceDlg::UpdatePreviews()
{
    for (int cell = 0; cell < kPageSize; ++cell) {
        const CDevice* pDevice = DeviceOfCell(cell);
        // The tile names its device under the picture.
        m_cells[cell].setText(pDevice ? pDevice->Name : std::wstring());
        // Cells past the end of the list are cleared explicitly, or a short last page would still
        // show pictures of the page before.
        if (!pDevice) {
            m_cells[cell].SetDwgFile(nullptr);
            continue;
        }
        const std::wstring file = GetDeviceBlockFile(*pDevice);
        if (CFileUtil::Exist(file)) {
            m_cells[cell].SetDwgFile(file.c_str());
        } else {
            // A missing block file clears the picture but keeps the name, and the user gets one
            // message for each such cell.
            m_cells[cell].SetDwgFile(nullptr);
            cad::MessageBox::show(file + L" 文件不存在!");
        }
    }
}

void CSelectDeviceDlg::UpdatePageButtons()
{
    enableItem(kPrevPageButton, m_page.HasPrevious());
    enableItem(kNextPageButton, m_page.HasNext(m_devices.size()));
}

void CSelectDeviceDlg::OnPrevPage()
{
    // The list is not read again; the same devices are mapped to other cells.
    m_page.Turn(-1);
    UpdatePreviews();
    UpdatePageButtons();
    ShowCurrentDevice();
}

void CSelectDeviceDlg::OnNextPage()
{
    m_page.Turn(1);
    UpdatePreviews();
    UpdatePageButtons();
    ShowCurrentDevice();
}

void CSelectDeviceDlg::ShowCurrentDevice()
{
    // The marked cell stays while its device changes: with cell 3 current, turning the page makes
    // the device now in cell 3 the current one, and its elevation replaces any typed value.
    const CDevice* pDevice = DeviceOfCell(m_nCurSel);
    m_strLabel = pDevice ? pDevice->Name : std::wstring();
    // An empty number field would stop every later read-back of the
    // controls, OK's refusal included; 0 is the elevation of no device.
    m_dElevation = pDevice ? pDevice->Elevation : 0.0;
    // Only these two: a scale typed but not yet read back stays as typed.
    setItemText(kDeviceNameLabel, m_strLabel);
    setItemText(kElevationEdit, cad::UiText::formatNumber(m_dElevation));
}

void CSelectDeviceDlg::OnMakeDevice()
{
    // Closes as cancelled, so no settings are saved and the caller gets no choice; the command is
    // sent after that.
    endDialog(kCancel);
    CDocumentUtil::SendCommandToCAD(L"ManageDevice");
}

void CSelectDeviceDlg::OnPreviewSelected()
{
    UpdateSelection();
}

void CSelectDeviceDlg::UpdateSelection()
{
    // Reading the controls first keeps a scale that was just typed, since updateData(false) at the
    // end writes all fields back. If the read fails, the previous selection stays.
    if (!updateData(true))
        return;
    // Cleared first, so marking an empty cell leaves no selection and an empty label; the
    // elevation keeps its value.
    m_nCurSel = -1;
    m_strLabel.clear();
    const int cell = MarkedPlace();
    if (const CDevice* pDevice = DeviceOfCell(cell)) {
        m_strLabel = pDevice->Name;
        m_dElevation = pDevice->Elevation;
        m_nCurSel = cell;
    }
    updateData(false);
}

void CSelectDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    const CDevice* pDevice = DeviceOfCell(m_nCurSel);
    if (!pDevice) {
        cad::MessageBox::show(L"尚未选择任何的前端设备.");
        return;
    }
    // The file is checked again here because UpdatePreviews only warns about a missing one and
    // leaves its cell selectable.
    if (!CFileUtil::Exist(GetDeviceBlockFile(*pDevice))) {
        cad::MessageBox::show(L"选择的设备后台图块不存在文件不存在!");
        return;
    }
    const cad::TreeItem selected = m_tree.selectedItem();
    // The remembered category is taken from the tree only now, just before saving, so browsing
    // without OK does not change it. No selected node is stored as 0.
    m_nDeviceCatalogId =
        selected != cad::TreeView::kRoot ? static_cast<int>(static_cast<std::intptr_t>(m_tree.itemData(selected))) : 0;
    CDeviceDbUtil::UpdateLastUseTime(pDevice->DeviceID);
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
