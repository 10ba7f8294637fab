#include "plan/library/CModifyBlockSizeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr const wchar_t* kBlockSizeSection = L"ModifyBlockSizeDlg";
constexpr int kModeRadio = 567;
constexpr int kBlockScaleEdit = 565;
constexpr double kSmallestScale = 0.0001;
constexpr double kLargestScale = 10000.0;

} // namespace

CModifyBlockSizeDlg::CModifyBlockSizeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CModifyBlockSizeDlg::~CModifyBlockSizeDlg() = default;

bool CModifyBlockSizeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kBlockSizeSection, L"blockSizeMode", m_nMode);
    ini.GetValueOfKey(kBlockSizeSection, L"scale", m_dScale);
    updateData(false);
    return true;
}

void CModifyBlockSizeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.radio(kModeRadio, m_nMode);
    dx.number(kBlockScaleEdit, m_dScale);
    dx.range(m_dScale, kSmallestScale, kLargestScale);
}

void CModifyBlockSizeDlg::onOK()
{
    if (!updateData(true))
        return;
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kBlockSizeSection, L"blockSizeMode", m_nMode);
    ini.SetValueOfKey(kBlockSizeSection, L"scale", m_dScale, 2);
    endDialog(kOk);
}

bool CModifyBlockSizeDlg::onKeepFocus() { return true; }

void CModifyBlockSizeDlg::GetResizeParameters(int& nMode, double& dScale) const
{
    nMode = m_nMode;
    dScale = m_dScale;
}
