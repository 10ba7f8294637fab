#include "plan/device/CAlignDeviceDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "host/ui/DataExchange.h"
#include "plan/device/CRealText.h"

namespace {

constexpr int kInsertPointRadio = 592;
constexpr int kXAxisRadio = 575;
constexpr int kOffsetEdit = 577;
constexpr const wchar_t* kAlignSection = L"AlignDeviceDlg";

} // namespace

CAlignDeviceDlg::CAlignDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CAlignDeviceDlg::~CAlignDeviceDlg() = default;

CAlignDeviceParams CAlignDeviceDlg::GetParams() const { return {m_nAlignPointMode == 0, m_nDirection, m_dOffset}; }

bool CAlignDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kAlignSection, L"alignPointMode", m_nAlignPointMode);
    ini.GetValueOfKey(kAlignSection, L"direction", m_nDirection);
    ini.GetValueOfKey(kAlignSection, L"offsetDistance", m_dOffset);
    updateData(false);
    return true;
}

void CAlignDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.radio(kInsertPointRadio, m_nAlignPointMode);
    dx.radio(kXAxisRadio, m_nDirection);
    dx.number(kOffsetEdit, m_dOffset);
}

void CAlignDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kAlignSection, L"alignPointMode", m_nAlignPointMode);
    ini.SetValueOfKey(kAlignSection, L"direction", m_nDirection);
    ini.SetValueOfKey(kAlignSection, L"offsetDistance", m_dOffset, CRealText::kDefaultDecimals);
    endDialog(kOk);
}
