/*
 * Edits one library device together with its properties, cable relations, quotas and materials,
 * all held in the dialog until the caller collects them with GetDeviceData. The caller first gives
 * the sub-system, which decides the device types offered, and either a whole device or just its
 * kind. Plain fields travel between members and controls through doDataExchange, while the cable
 * grid is redrawn from m_cables after each change. onOK trims, checks for missing texts and
 * duplicates, and completes the device before closing.
 */
#include "plan/library/CAddEditDeviceDlg.h"

#include "plan/library/LibraryItemKeys.h"

#include "plan/library/CDeviceCableRelationDlg.h"
#include "plan/library/CDeviceNameRule.h"
#include "plan/shell/CUserInterfaceUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CCableRelationDbUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "appcommon/projectdb/CDevicePropertyUtil.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kDeviceNameEdit = 434;
constexpr int kDeviceMaterialEdit = 435;
constexpr int kLibraryElevationEdit = 438;
constexpr int kDeviceSpecEdit = 394;
constexpr int kDeviceUnitEdit = 440;
constexpr int kDeviceRemarkEdit = 441;
constexpr int kDevicePrefixEdit = 460;
constexpr int kDeviceFormulaEdit = 444;
constexpr int kDeviceTypeList = 582;
constexpr int kDeviceFrontEndCheck = 661;
constexpr int kDeviceEnabledCheck = 662;
constexpr int kDevicePropertyGrid = 247;
constexpr int kDeviceCableGrid = 248;
// The relation section is shared with the cable dialog, which passes kind 2.
constexpr int kDeviceRelationKind = 1;
const wchar_t* const kAddEditDeviceSection = L"AddEditDeviceDlg";
const wchar_t* const kDeviceDefaultFormula = L"[数量]";

} // namespace

// These values are the starting point of a new device; SetDeviceData replaces the whole record, so
// they do not survive it.
CAddEditDeviceDlg::CAddEditDeviceDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_relations(kDeviceRelationKind)
{
    m_device.Formula = kDeviceDefaultFormula;
    m_device.IsTerminalDevice = true;
    m_device.Enabled = true;
    m_relations.Bind(*this);
    bind(kDeviceTypeList, cad::UiEvent::selChange, [this](cad::Notification&) { OnDeviceTypeChanged(); });
    bindClicked(372, [this] { CUserInterfaceUtil::AddDevicePropertyRow(m_propertyGrid); });
    bindClicked(373, [this] { CUserInterfaceUtil::DeleteDevicePropertyRow(m_propertyGrid); });
    bindClicked(376, [this] { OnAddCable(); });
    bindClicked(665, [this] { OnEditCable(); });
    bindClicked(666, [this] { OnDeleteCable(); });
}

CAddEditDeviceDlg::~CAddEditDeviceDlg() = default;

// Call before the dialog opens, as the type list and the grids are filled once, in onInitDialog.
// The cables are copied, so adding or deleting rows leaves the caller's list alone.
void CAddEditDeviceDlg::SetDeviceData(int nSubSystem, const CDevice& device,
                                      const std::vector<CDeviceCableRelation>& cables,
                                      const std::vector<CRDItemDingERelation>& quotas,
                                      const std::vector<CRDItemSBCLRelation>& materials)
{
    m_nSubSystem = nSubSystem;
    m_device = device;
    m_cables = cables;
    m_relations.SetRelations(quotas, materials);
}

// For a new device: the other starting values from the constructor stay as they are.
void CAddEditDeviceDlg::SetSubSystemAndKind(int nSubSystem, bool bFrontEnd)
{
    m_nSubSystem = nSubSystem;
    m_device.IsTerminalDevice = bFrontEnd;
}

CDeviceEdit CAddEditDeviceDlg::GetDeviceData() const { return {m_relations.Edit(m_device), m_cables}; }

bool CAddEditDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::AddSubSystemDeviceTypes(m_nSubSystem, types);
    // The type's code travels as item data and is what ends up in DeviceTypeID; the name is there
    // for display and for the saved defaults.
    for (const CDeviceType& type : types)
        m_deviceTypes.setItemData(m_deviceTypes.addString(type.m_strName), static_cast<std::uintptr_t>(type.m_nCode));
    if (m_deviceTypes.count() > 0)
        m_deviceTypes.setCurSel(0);
    CUserInterfaceUtil::InitDevicePropertyGrid(m_propertyGrid);
    CGridCtrlUtil::InitGridHeader({L"序号", L"设备类型", L"线缆类型", L"线缆规格", L"线缆数量"}, m_cableGrid, 1, false);
    m_cableGrid.setFixedColumnCount(1);
    m_cableGrid.setEditable(false);
    m_relations.InitGrids();
    FillCableGrid();
    // The prefix and the two flags are exchanged through members of their own, the flags as 0 or 1
    // for the check boxes. onOK carries them back into the device.
    m_strPrefix = m_device.number.prefix;
    m_nFrontEnd = m_device.IsTerminalDevice ? 1 : 0;
    m_nEnabled = m_device.Enabled ? 1 : 0;
    if (m_bEdit) {
        setCaption(L"编辑设备");
        // If the device's type is not among those of the sub-system, the first type stays
        // selected.
        for (int i = 0; i < m_deviceTypes.count(); ++i)
            if (static_cast<int>(m_deviceTypes.itemData(i)) == m_device.DeviceTypeID)
                m_deviceTypes.setCurSel(i);
        CUserInterfaceUtil::FillDevicePropertyGrid(m_propertyGrid, m_device);
        updateData(false);
    } else {
        // The order matters. The defaults select the type and fill the members, updateData(false)
        // shows them, and only then may OnDeviceTypeChanged run: it starts by reading the controls
        // back, which would overwrite the loaded values if they had not been shown yet. It then
        // fills the property grid for the selected type.
        LoadAddDefaults();
        updateData(false);
        OnDeviceTypeChanged();
    }
    return true;
}

// One table serves both loading and saving, so the two cannot drift apart in their keys. It works
// on the caller's string, which Load fills and Save reads, so the string must outlive the table.
CIniKeyTable CAddEditDeviceDlg::AddDefaultKeys(std::wstring& strDeviceType)
{
    CIniKeyTable keys(kAddEditDeviceSection);
    keys.Number(L"elevation", m_device.Elevation, 2);
    AddLibraryItemKeys(keys, m_device).Text(L"prefix", m_strPrefix).Text(L"selectedDeviceType", strDeviceType);
    return keys;
}

void CAddEditDeviceDlg::LoadAddDefaults()
{
    std::wstring strType;
    AddDefaultKeys(strType).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    // A settings file may leave the formula empty, which onOK would refuse, so the standard one is
    // put back.
    if (m_device.Formula.empty())
        m_device.Formula = kDeviceDefaultFormula;
    // The type was saved by name. One that this sub-system does not offer is not found, and the
    // first type stays selected.
    const int found = strType.empty() ? -1 : m_deviceTypes.findStringExact(-1, strType);
    if (found >= 0)
        m_deviceTypes.setCurSel(found);
}

void CAddEditDeviceDlg::SaveAddDefaults()
{
    std::wstring strType = CComboBoxUtil::GetSelectedItem(m_deviceTypes);
    AddDefaultKeys(strType).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}

void CAddEditDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDeviceTypeList, m_deviceTypes);
    dx.control(kDevicePropertyGrid, m_propertyGrid);
    dx.control(kDeviceCableGrid, m_cableGrid);
    m_relations.Exchange(dx);
    dx.text(kDeviceNameEdit, m_device.Name);
    dx.text(kDeviceMaterialEdit, m_device.MaterialName);
    dx.number(kLibraryElevationEdit, m_device.Elevation);
    dx.text(kDeviceSpecEdit, m_device.Spec);
    dx.text(kDeviceUnitEdit, m_device.Unit);
    dx.text(kDeviceRemarkEdit, m_device.Remark);
    dx.text(kDevicePrefixEdit, m_strPrefix);
    dx.text(kDeviceFormulaEdit, m_device.Formula);
    dx.check(kDeviceFrontEndCheck, m_nFrontEnd);
    dx.check(kDeviceEnabledCheck, m_nEnabled);
}

bool CAddEditDeviceDlg::onKeepFocus() { return true; }

// Gives 0 when no type is selected.
int CAddEditDeviceDlg::SelectedDeviceType() const
{
    const int selected = m_deviceTypes.curSel();
    return selected >= 0 ? static_cast<int>(m_deviceTypes.itemData(selected)) : 0;
}

// The device's properties are replaced by the defaults of the new type, so values belonging to the
// previous type do not carry over.
void CAddEditDeviceDlg::OnDeviceTypeChanged()
{
    if (!updateData(true))
        return;
    CDevicePropertyUtil::GetDefaultProperties(SelectedDeviceType(), m_device.properties);
    CUserInterfaceUtil::FillDevicePropertyGrid(m_propertyGrid, m_device);
}

void CAddEditDeviceDlg::FillCableGrid()
{
    // Row 0 is the header, so relation i sits in row i + 1: two cables make three rows, numbered 1
    // and 2 in the first column.
    m_cableGrid.setRowCount(static_cast<int>(m_cables.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_cables.size()); ++i) {
        const CDeviceCableRelation& relation = m_cables[i];
        const CCable cable = relation.GetCable();
        const std::wstring texts[] = {std::to_wstring(i + 1), relation.GetDestDeviceTypeName(), cable.Name, cable.Spec,
                                      std::to_wstring(relation.CableCount)};
        // The count matches the five headings set in onInitDialog; a new column has to be added in
        // both places.
        for (int c = 0; c < 5; ++c)
            m_cableGrid.setItemText(i + 1, c, texts[c]);
    }
    m_cableGrid.autoSize();
}

// Tells the user itself when there is nothing to choose from, so callers simply return on false. A
// sub-system code below 1 is not looked up and appears with an empty name.
bool CAddEditDeviceDlg::SubSystemHasCables() const
{
    std::vector<CCable> cables;
    CCableRelationDbUtil::GetCablesOfSubSystem(m_nSubSystem, cables);
    if (!cables.empty())
        return true;
    const std::wstring name = m_nSubSystem >= 1 ? CSubSystemUtil::GetSubSystem(m_nSubSystem).m_strName : L"";
    CRefusalUtil::ShowBox(cad::format(L"当前子系统%s没有关联任何线缆", name.c_str()),
                          L"no cable was related to the device: its sub-system " + name + L" has no cables");
    return false;
}

void CAddEditDeviceDlg::OnAddCable()
{
    if (!SubSystemHasCables())
        return;
    // The device otherwise receives its selected type only in onOK, so it is brought up to date
    // here for the relation dialog to work with the current choice.
    m_device.SubSystemID = m_nSubSystem;
    m_device.DeviceTypeID = SelectedDeviceType();
    CDeviceCableRelationDlg dialog;
    dialog.SetDevice(m_device);
    if (dialog.doModal() != kOk)
        return;
    m_cables.push_back(dialog.GetRelation());
    FillCableGrid();
}

void CAddEditDeviceDlg::OnEditCable()
{
    if (!SubSystemHasCables())
        return;
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_cableGrid);
    // Covers both no selection and a row that has no relation behind it.
    if (index < 0 || index >= static_cast<int>(m_cables.size()))
        return;
    m_device.SubSystemID = m_nSubSystem;
    m_device.DeviceTypeID = SelectedDeviceType();
    CDeviceCableRelationDlg dialog;
    dialog.SetRelation(m_cables[index], m_device);
    if (dialog.doModal() != kOk)
        return;
    // Replaced in place and only after OK, so the order of the cables is kept and a cancelled edit
    // changes nothing.
    m_cables[index] = dialog.GetRelation();
    FillCableGrid();
}

void CAddEditDeviceDlg::OnDeleteCable()
{
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_cableGrid);
    if (index < 0 || index >= static_cast<int>(m_cables.size()))
        return;
    m_cables.erase(m_cables.begin() + index);
    // Refilling also renumbers: with the first of three cables deleted, the other two become 1 and
    // 2.
    FillCableGrid();
}

// The rows are tried in order and the first failure is shown alone. An empty name is therefore
// reported as missing before the block name rule gets its turn. The prefix is checked in
// m_strPrefix because the device does not have it yet.
bool CAddEditDeviceDlg::CheckRequiredFields() const
{
    struct Required {
        bool missing;
        const wchar_t* message;
    };
    // The device's symbol block is named after it (Name_DeviceID): a name
    // no block can carry would make a device that can never be placed.
    const Required required[] = {
        {m_device.Name.empty(), L"名称不能为空."},
        {!CDeviceNameRule::FitsBlockName(m_device.Name), CDeviceNameRule::kInvalidNameMessage},
        {m_device.MaterialName.empty(), L"工程名称不能为空."},
        {m_device.Unit.empty(), L"单位不能为空."},
        {m_strPrefix.empty(), L"编号前缀不能为空."},
        {m_device.Formula.empty(), L"公式不能为空"},
        {m_deviceTypes.curSel() < 0, L"必须选择设备类型!"}};
    for (const Required& r : required)
        if (r.missing) {
            cad::MessageBox::show(r.message);
            return false;
        }
    return true;
}

// Each failed step returns without endDialog, so the dialog stays open for the user to correct the
// entry.
void CAddEditDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    // Must come before the checks: a name of blanks becomes empty and is refused, and trailing
    // blanks cannot make a duplicate look like a different device. The remark is left as typed.
    for (std::wstring* pText : {&m_device.Name, &m_device.MaterialName, &m_device.Spec, &m_device.Unit, &m_strPrefix,
                                &m_device.Formula})
        *pText = CStringUtil::TrimRight(*pText);
    if (!CheckRequiredFields())
        return;
    // An edited device passes its own id so that it is not taken for its own duplicate; a new one
    // has none and passes -1. The same name with another spec or type is accepted.
    if (CDeviceDbUtil::ExistsDevice(m_bEdit ? m_device.DeviceID : -1, m_device.Name, m_device.Spec,
                                    SelectedDeviceType())) {
        cad::MessageBox::show(L"数据库中已经存在名称、类别和规格完全相同的设备.");
        return;
    }
    if (!m_bEdit)
        SaveAddDefaults();
    m_device.number.prefix = m_strPrefix;
    // Has to be set before the property grid is read, since the type is handed on with the
    // properties.
    m_device.DeviceTypeID = SelectedDeviceType();
    m_device.IsTerminalDevice = m_nFrontEnd == 1;
    m_device.Enabled = m_nEnabled == 1;
    if (!CUserInterfaceUtil::GetDevicePropertiesFromGrid(m_propertyGrid, m_device.DeviceID, m_device.DeviceTypeID,
                                                         m_device.properties))
        return;
    if (!m_relations.CheckFormulas())
        return;
    endDialog(kOk);
}
