/*
 * Asks for a resize mode and a scale factor and remembers both in the application's ini file.
 * Opening loads the saved values into the members and then shows them; OK reads the controls back,
 * checks them, saves and closes. After OK the caller gets the choice from GetResizeParameters.
 */
#include "plan/library/CModifyBlockSizeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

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
    SettingKeys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    updateData(false);
    return true;
}

void CModifyBlockSizeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.radio(kModeRadio, m_nMode);
    dx.number(kBlockScaleEdit, m_dScale);
    // Checked after the number has been read into the member; both limits apply in either mode.
    dx.range(m_dScale, kSmallestScale, kLargestScale);
}

void CModifyBlockSizeDlg::onOK()
{
    // A rejected entry keeps the dialog open and the ini file unchanged.
    if (!updateData(true))
        return;
    SettingKeys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}

bool CModifyBlockSizeDlg::onKeepFocus() { return true; }

CIniKeyTable CModifyBlockSizeDlg::SettingKeys()
{
    // Load and Save both use this table, so the key names cannot drift apart.
    CIniKeyTable keys(kBlockSizeSection);
    keys.Integer(L"blockSizeMode", m_nMode).Number(L"scale", m_dScale, 2);
    return keys;
}

CModifyBlockSizeDlg::ResizeParameters CModifyBlockSizeDlg::GetResizeParameters() const
{
    // A mode other than toUnitSize counts as byFactor, including an unexpected number from the ini
    // file.
    return {m_nMode == CDeviceSymbolScaler::toUnitSize ? CDeviceSymbolScaler::toUnitSize
                                                         : CDeviceSymbolScaler::byFactor,
            m_dScale};
}
