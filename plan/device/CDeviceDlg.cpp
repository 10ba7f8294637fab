/*
 * Edits the record of one placed device. The caller hands the record over with SetDevice before
 * the dialog opens and collects it with GetDevice after OK. onInitDialog copies the record into
 * the members tied to the controls, and onOK copies the editable ones back. The additional
 * properties go through a grid, which the interface helpers fill, change and read.
 */
#include "plan/device/CDeviceDlg.h"

#include "appcommon/CDeviceTypeUtil.h"
#include "common/base/CComboBoxUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/ui/DataExchange.h"
#include "plan/shell/CUserInterfaceUtil.h"

namespace {

constexpr int kCatalogEdit = 472;
constexpr int kNameEdit = 434;
constexpr int kDeviceElevationEdit = 217;
constexpr int kSpecEdit = 394;
constexpr int kUnitEdit = 440;
constexpr int kRemarkEdit = 441;
constexpr int kNumberEdit = 393;
constexpr int kDeviceTypeCombo = 582;
constexpr int kPropertyGrid = 247;
constexpr int kAddPropertyButton = 372;
constexpr int kDeletePropertyButton = 373;

} // namespace

CDeviceDlg::CDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kAddPropertyButton, [this] { OnAddProperty(); });
    bindClicked(kDeletePropertyButton, [this] { OnDeleteProperty(); });
}

CDeviceDlg::~CDeviceDlg() = default;

bool CDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Ties the combo box and the grid to their controls through doDataExchange. They are filled
    // below, so this must come first; the second pass at the end shows the copied text and
    // numbers.
    updateData(false);
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::AddSubSystemDeviceTypes(m_device.SubSystemID, types);
    // The type code travels with its entry as item data, so onOK can read it back whatever the
    // order or the shown name.
    for (const CDeviceType& type : types)
        m_typeCombo.setItemData(m_typeCombo.addString(type.m_strName), static_cast<std::uintptr_t>(type.m_nCode));
    // Gives the list a starting selection before the record's own type is looked up. An empty list
    // is left without one, which onOK allows for.
    if (m_typeCombo.count() > 0)
        m_typeCombo.setCurSel(0);
    CComboBoxUtil::SetComboBoxSel(m_typeCombo, m_device.DeviceTypeID);
    m_strCatalog = m_device.DeviceCatalog;
    m_strName = m_device.Name;
    m_dElevation = m_device.Elevation;
    m_strSpec = m_device.Spec;
    m_strUnit = m_device.Unit;
    m_strRemark = m_device.Remark;
    m_strNumber = m_device.GetNumber();
    CUserInterfaceUtil::InitDevicePropertyGrid(m_propertyGrid);
    CUserInterfaceUtil::FillDevicePropertyGrid(m_propertyGrid, m_device);
    updateData(false);
    return true;
}

void CDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDeviceTypeCombo, m_typeCombo);
    dx.control(kPropertyGrid, m_propertyGrid);
    dx.text(kCatalogEdit, m_strCatalog);
    dx.text(kNameEdit, m_strName);
    dx.number(kDeviceElevationEdit, m_dElevation);
    dx.text(kSpecEdit, m_strSpec);
    dx.text(kUnitEdit, m_strUnit);
    dx.text(kRemarkEdit, m_strRemark);
    dx.text(kNumberEdit, m_strNumber);
}

void CDeviceDlg::OnAddProperty() { CUserInterfaceUtil::AddDevicePropertyRow(m_propertyGrid); }

void CDeviceDlg::OnDeleteProperty() { CUserInterfaceUtil::DeleteDevicePropertyRow(m_propertyGrid); }

void CDeviceDlg::onOK()
{
    // Input that cannot be read keeps the dialog open and leaves the record untouched.
    if (!updateData(true))
        return;
    // Category and number are not copied back: their fields are for display, and the record keeps
    // its own values.
    m_device.Name = m_strName;
    m_device.Elevation = m_dElevation;
    m_device.Spec = m_strSpec;
    m_device.Unit = m_strUnit;
    m_device.Remark = m_strRemark;
    // A sub-system without built-in types offers none: the record keeps its
    // type.
    if (m_typeCombo.curSel() >= 0)
        m_device.DeviceTypeID = static_cast<int>(m_typeCombo.itemData(m_typeCombo.curSel()));
    // Runs after the type is stored, because the properties are read with the device's id and its
    // new type. When the grid's content is refused, the dialog stays open for correction.
    if (!CUserInterfaceUtil::GetDevicePropertiesFromGrid(m_propertyGrid, m_device.DeviceID, m_device.DeviceTypeID,
                                                         m_device.properties))
        return;
    endDialog(kOk);
}
