#include "plan/library/CBlkRefToDeviceDlg1.h"

#include "plan/library/CDeviceNameRule.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <array>
#include <utility>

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

std::array<std::pair<const wchar_t*, std::wstring*>, 4> CBlkRefToDeviceDlg1::Settings()
{
    return {{{L"name", &m_strName}, {L"spec", &m_strSpec}, {L"unit", &m_strUnit}, {L"remark", &m_strRemark}}};
}

bool CBlkRefToDeviceDlg1::onInitDialog()
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    for (const auto& [key, value] : Settings())
        ini.GetValueOfKey(kBlkRefToDeviceSection, key, *value);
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
    if (!updateData(true))
        return;
    // The name stays free, but one that no block can carry is refused:
    // the device could not be placed from the library later.
    if (!m_strName.empty() && !CDeviceNameRule::FitsBlockName(m_strName)) {
        cad::MessageBox::show(CDeviceNameRule::kInvalidNameMessage);
        return;
    }
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    for (const auto& [key, value] : Settings())
        ini.SetValueOfKey(kBlkRefToDeviceSection, key, *value);
    endDialog(kOk);
}
