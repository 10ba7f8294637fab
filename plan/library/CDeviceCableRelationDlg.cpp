/*
 * Edits one cable relation of a device in a dialog. The caller sets the device, alone or with an
 * existing relation, before the dialog opens. Opening it fills both lists from the device's
 * sub-system and preselects what the relation holds; OK checks the input and copies it into
 * m_relation, which the caller reads back.
 */
#include "plan/library/CDeviceCableRelationDlg.h"

#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/projectdb/CCableRelationDbUtil.h"

#include "common/base/CComboBoxUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kRelationDeviceTypeCombo = 621;
constexpr int kRelationCableCombo = 547;
constexpr int kRelationCountEdit = 620;
constexpr int kMaxCableCount = 100000;

// Serves both to fill the list and to find the stored cable in it again, so the two texts agree by
// construction: name and specification, as in "Name(Spec)".
std::wstring CableEntryText(const CCable& cable)
{
    return cad::format(L"%s(%s)", cable.Name.c_str(), cable.Spec.c_str());
}

// Gives 0 when nothing is selected, the same value range (0 or less) that the fill methods take as
// "not chosen yet".
int SelectedData(const cad::ComboBox& combo)
{
    const int selected = combo.curSel();
    return selected >= 0 ? static_cast<int>(combo.itemData(selected)) : 0;
}

} // namespace

CDeviceCableRelationDlg::CDeviceCableRelationDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CDeviceCableRelationDlg::~CDeviceCableRelationDlg() = default;

// The count is copied a second time because the edit field is bound to m_nCableCount, not to the
// relation. Without it an existing relation would open with a count of 1.
void CDeviceCableRelationDlg::SetRelation(const CDeviceCableRelation& relation, const CDevice& device)
{
    m_relation = relation;
    m_device = device;
    m_nCableCount = relation.CableCount;
}

bool CDeviceCableRelationDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillDeviceTypes();
    FillCables();
    // Moves the count from the member into the edit field.
    updateData(false);
    return true;
}

void CDeviceCableRelationDlg::FillDeviceTypes()
{
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::AddSubSystemDeviceTypes(m_device.SubSystemID, types);
    for (const CDeviceType& type : types)
        m_deviceTypes.setItemData(m_deviceTypes.addString(type.m_strName), static_cast<std::uintptr_t>(type.m_nCode));
    // With an empty list nothing is selected, and onOK then refuses to close.
    if (m_deviceTypes.count() == 0)
        return;
    // A relation without a type yet starts on the first entry; otherwise the stored type is
    // selected by its name, the text the entries were added with.
    if (m_relation.DestDeviceTypeID <= 0)
        m_deviceTypes.setCurSel(0);
    else
        CComboBoxUtil::SetComboBoxSel(m_deviceTypes, m_relation.GetDestDeviceTypeName());
}

void CDeviceCableRelationDlg::FillCables()
{
    std::vector<CCable> cables;
    CCableRelationDbUtil::GetCablesOfSubSystem(m_device.SubSystemID, cables);
    for (const CCable& cable : cables)
        m_cables.setItemData(m_cables.addString(CableEntryText(cable)), static_cast<std::uintptr_t>(cable.CableID));
    if (m_cables.count() == 0)
        return;
    if (m_relation.CableID <= 0)
        m_cables.setCurSel(0);
    else
        CComboBoxUtil::SetComboBoxSel(m_cables, CableEntryText(m_relation.GetCable()));
}

void CDeviceCableRelationDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kRelationDeviceTypeCombo, m_deviceTypes);
    dx.control(kRelationCableCombo, m_cables);
    dx.number(kRelationCountEdit, m_nCableCount);
    // The range check needs the number read just before it; 1 and 100000 are still accepted, 0 is
    // not.
    dx.range(m_nCableCount, 1, kMaxCableCount);
}

void CDeviceCableRelationDlg::onOK()
{
    if (!updateData(true))
        return;
    // A relation without a type or a cable would name nothing: refused
    // rather than stored.
    if (m_deviceTypes.curSel() < 0 || m_cables.curSel() < 0) {
        cad::MessageBox::show(L"必须选择设备类型和线缆类型!");
        return;
    }
    // The relation is changed only from here on, after the checks, so a cancelled or refused
    // dialog leaves it as it was set.
    m_relation.DestDeviceTypeID = SelectedData(m_deviceTypes);
    m_relation.CableID = SelectedData(m_cables);
    m_relation.CableCount = m_nCableCount;
    endDialog(kOk);
}
