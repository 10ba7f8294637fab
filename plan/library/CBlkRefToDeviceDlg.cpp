/*
 * Lets the user pick a library device and adjust its values before a block is replaced by it.
 * Choosing a category fills the type list and the device grid; choosing a device loads it into
 * m_device and from there into the edits, the property grid and the preview. At OK the edits are
 * checked and written over m_device, so fields without a control keep the values loaded from the
 * library. GetDevice then hands out that changed copy together with the path of the library
 * symbol.
 */
#include "plan/library/CBlkRefToDeviceDlg.h"

#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/library/CDeviceNameRule.h"
#include "plan/shell/CUserInterfaceUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"

#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

namespace {

constexpr int kConvertCatalogCombo = 597;
constexpr int kConvertDeviceGrid = 571;
constexpr int kConvertNameEdit = 434;
constexpr int kConvertMaterialEdit = 435;
constexpr int kConvertElevationEdit = 217;
constexpr int kConvertSpecEdit = 394;
constexpr int kConvertUnitEdit = 440;
constexpr int kConvertRemarkEdit = 441;
constexpr int kConvertPrefixEdit = 460;
constexpr int kConvertTypeCombo = 582;
constexpr int kConvertPropertyGrid = 248;
constexpr int kConvertPreview = 538;

std::wstring LibrarySymbolPath(int deviceId)
{
    // Directory and file name are joined without a separator, so the directory has to end in one;
    // device 25 gives the name 25.dwg.
    return CAppDirectoryUtility::GetDeviceBlockDirectory() + std::to_wstring(deviceId) + L".dwg";
}

} // namespace

CBlkRefToDeviceDlg::CBlkRefToDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kConvertCatalogCombo, cad::UiEvent::selChange, [this](cad::Notification&) { OnCatalogChanged(); });
    bind(kConvertDeviceGrid, cad::UiEvent::selChanged, [this](cad::Notification&) { OnDeviceSelected(); });
}

CBlkRefToDeviceDlg::~CBlkRefToDeviceDlg() = default;

void CBlkRefToDeviceDlg::GetDevice(std::wstring& blockFile, CDevice& device) const
{
    // The path follows DeviceID, which the edits do not touch, so a renamed device still points to
    // its library symbol.
    blockFile = LibrarySymbolPath(m_device.DeviceID);
    device = m_device;
}

bool CBlkRefToDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称"}, m_deviceGrid, 1, false);
    m_deviceGrid.setFixedColumnCount(1);
    m_deviceGrid.setEditable(false);
    CUserInterfaceUtil::InitDevicePropertyGrid(m_propertyGrid);
    CDeviceCatalogUtil::FillCatalogCombo(m_catalogCombo, m_catalogs);
    // Called directly so that types and devices are listed for the category shown at the start;
    // the device grid has its header by then.
    OnCatalogChanged();
    m_preview.Init(ThisModuleInstance(), true);
    m_preview.SetDatabase(nullptr);
    return true;
}

void CBlkRefToDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kConvertCatalogCombo, m_catalogCombo);
    dx.control(kConvertTypeCombo, m_typeCombo);
    dx.control(kConvertDeviceGrid, m_deviceGrid);
    dx.control(kConvertPropertyGrid, m_propertyGrid);
    dx.control(kConvertPreview, m_preview);
    dx.text(kConvertNameEdit, m_strName);
    dx.text(kConvertMaterialEdit, m_strMaterialName);
    dx.number(kConvertElevationEdit, m_dElevation);
    dx.range(m_dElevation, -1000.0, 10000000.0);
    dx.text(kConvertSpecEdit, m_strSpec);
    dx.text(kConvertUnitEdit, m_strUnit);
    dx.text(kConvertRemarkEdit, m_strRemark);
    dx.text(kConvertPrefixEdit, m_strPrefix);
}

bool CBlkRefToDeviceDlg::SelectedCatalog(CDeviceCatalog& catalog) const
{
    const int selected = m_catalogCombo.curSel();
    // The combo's item data is the category id, not a list position; the lookup is skipped when
    // nothing is selected.
    return selected >= 0 &&
           CDeviceCatalogUtil::GetDeviceCatalog(static_cast<int>(m_catalogCombo.itemData(selected)), catalog);
}

void CBlkRefToDeviceDlg::OnCatalogChanged()
{
    CDeviceCatalog catalog;
    // Without a category both lists still lose their old content: the type combo stays empty and
    // the grid shrinks to its header row.
    const bool found = SelectedCatalog(catalog);
    m_typeCombo.resetContent();
    std::vector<CDeviceType> types;
    if (found)
        CDeviceTypeUtil::AddSubSystemDeviceTypes(catalog.SubSystemID, types);
    for (const CDeviceType& type : types)
        m_typeCombo.setItemData(m_typeCombo.addString(type.m_strName), static_cast<std::uintptr_t>(type.m_nCode));
    if (m_typeCombo.count() > 0)
        m_typeCombo.setCurSel(0);
    std::vector<CDevice> devices;
    if (found)
        CDeviceDbUtil::GetDevicesOfCatalog(catalog.DeviceCatalogID, true, false, 0, devices);
    m_deviceGrid.setRowCount(static_cast<int>(devices.size()) + 1);
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        m_deviceGrid.setItemText(i + 1, 0, std::to_wstring(i + 1));
        // The device id travels in the first cell's item data, from where OnDeviceSelected fetches
        // it by row: devices[0] sits in row 1 with the number 1.
        m_deviceGrid.setItemData(i + 1, 0, static_cast<std::uintptr_t>(devices[i].DeviceID));
        m_deviceGrid.setItemText(i + 1, 1, devices[i].Name);
    }
    m_deviceGrid.autoSizeColumns();
}

void CBlkRefToDeviceDlg::OnDeviceSelected()
{
    const int row = m_deviceGrid.focusCell().row;
    if (row < 1 || row >= m_deviceGrid.rowCount())
        return;
    // Reading the edits first keeps the typed prefix: m_strPrefix is not loaded from the device,
    // and updateData(false) below writes it back to its edit. A failed reading leaves the previous
    // device in place.
    if (!updateData(true) ||
        !CDeviceDbUtil::GetDeviceById(static_cast<int>(m_deviceGrid.itemData(row, 0)), m_device))
        return;
    m_strName = m_device.Name;
    m_strMaterialName = m_device.MaterialName;
    m_dElevation = m_device.Elevation;
    m_strSpec = m_device.Spec;
    m_strUnit = m_device.Unit;
    m_strRemark = m_device.Remark;
    // When no entry has the device's type code, the combo keeps its current selection.
    for (int i = 0; i < m_typeCombo.count(); ++i)
        if (static_cast<int>(m_typeCombo.itemData(i)) == m_device.DeviceTypeID)
            m_typeCombo.setCurSel(i);
    updateData(false);
    CUserInterfaceUtil::FillDevicePropertyGrid(m_propertyGrid, m_device);
    m_preview.SetDwgFile(LibrarySymbolPath(m_device.DeviceID).c_str());
}

std::wstring CBlkRefToDeviceDlg::CheckValues() const
{
    if (m_strName.empty())
        return L"名称不能为空.";
    // The replacing block is named after the device.
    if (!CDeviceNameRule::FitsBlockName(m_strName))
        return CDeviceNameRule::kInvalidNameMessage;
    if (m_strMaterialName.empty())
        return L"工程名称不能为空.";
    if (m_strUnit.empty())
        return L"单位不能为空.";
    // This also protects TakeValues, which passes curSel() to itemData without a test of its own.
    if (m_typeCombo.curSel() < 0)
        return L"必须选择设备类型!";
    return {};
}

void CBlkRefToDeviceDlg::TakeValues()
{
    m_device.Name = m_strName;
    m_device.MaterialName = m_strMaterialName;
    m_device.Elevation = m_dElevation;
    m_device.Spec = m_strSpec;
    m_device.Unit = m_strUnit;
    m_device.Remark = m_strRemark;
    m_device.DeviceTypeID = static_cast<int>(m_typeCombo.itemData(m_typeCombo.curSel()));
    // The prefix edit gives the number's suffix; the prefix stays the
    // library device's.
    m_device.number.suffix = m_strPrefix;
    CDeviceCatalog catalog;
    // When the category cannot be looked up, the device keeps the sub-system and category name it
    // already has.
    if (SelectedCatalog(catalog)) {
        m_device.SubSystemID = catalog.SubSystemID;
        m_device.DeviceCatalog = catalog.Name;
    }
}

void CBlkRefToDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimmed before the check, so a name of blanks counts as empty; the remark is left as typed.
    for (std::wstring* pText : {&m_strName, &m_strMaterialName, &m_strSpec, &m_strUnit, &m_strPrefix})
        *pText = CStringUtil::TrimRight(*pText);
    if (const std::wstring error = CheckValues(); !error.empty()) {
        cad::MessageBox::show(error);
        return;
    }
    TakeValues();
    // Comes after TakeValues because it uses the type just chosen. If it fails, the dialog stays
    // open with the edits already in m_device, and the next OK writes them again.
    if (!CUserInterfaceUtil::GetDevicePropertiesFromGrid(m_propertyGrid, m_device.DeviceID, m_device.DeviceTypeID,
                                                         m_device.properties))
        return;
    endDialog(kOk);
}
