/*
 * Asks for the four text values of a device and keeps them between runs in one section of the INI
 * file. Loading fills the members before the base class initialises the dialog, the data exchange
 * carries them between members and edits, and OK reads them back, checks the name and saves them.
 * The getters read the members, so they give the accepted values only after OK.
 */
#include "plan/library/CBlkRefToDeviceDlg1.h"

#include "plan/library/CDeviceNameRule.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

const wchar_t* const kBlkRefToDeviceSection = L"BlkRefToDeviceDlg1";
constexpr int kSimpleNameEdit = 434;
constexpr int kSimpleSpecEdit = 394;
constexpr int kSimpleUnitEdit = 440;
constexpr int kSimpleRemarkEdit = 441;

} // namespace

CBlkRefToDeviceDlg1::CBlkRefToDeviceDlg1(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CBlkRefToDeviceDlg1::~CBlkRefToDeviceDlg1() = default;

void CBlkRefToDeviceDlg1::GetDeviceInfo(std::wstring& name, std::wstring& spec, std::wstring& unit,
                                        std::wstring& remark) const
{
    name = m_strName;
    spec = m_strSpec;
    unit = m_strUnit;
    remark = m_strRemark;
}

CDevice CBlkRefToDeviceDlg1::GetDevice() const
{
    CDevice device;
    GetDeviceInfo(device.Name, device.Spec, device.Unit, device.Remark);
    device.MaterialName = device.Name;
    return device;
}

// Load and Save both go through this table, so a key is bound to its member in one place. It is
// not const because loading writes into the members.
CIniKeyTable CBlkRefToDeviceDlg1::SettingKeys()
{
    CIniKeyTable keys(kBlkRefToDeviceSection);
    keys.Text(L"name", m_strName).Text(L"spec", m_strSpec).Text(L"unit", m_strUnit).Text(L"remark", m_strRemark);
    return keys;
}

bool CBlkRefToDeviceDlg1::onInitDialog()
{
    SettingKeys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    return cad::Dialog::onInitDialog();
}

void CBlkRefToDeviceDlg1::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kSimpleNameEdit, m_strName);
    dx.text(kSimpleSpecEdit, m_strSpec);
    dx.text(kSimpleUnitEdit, m_strUnit);
    dx.text(kSimpleRemarkEdit, m_strRemark);
}

void CBlkRefToDeviceDlg1::onOK()
{
    // Nothing is checked or saved until the edits have reached the members; a failed exchange
    // leaves the dialog open.
    if (!updateData(true))
        return;
    // The name stays free, but one that no block can carry is refused:
    // the device could not be placed from the library later.
    if (!m_strName.empty() && !CDeviceNameRule::FitsBlockName(m_strName)) {
        cad::MessageBox::show(CDeviceNameRule::kInvalidNameMessage);
        return;
    }
    SettingKeys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
