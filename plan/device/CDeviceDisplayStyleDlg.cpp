/*
 * Lets the user choose the text style and three display switches for device entities, and
 * remembers them in the settings file. onInitDialog loads the stored values into the members and
 * shows them; onOK reads the controls back, saves and closes. GetStyle hands the members over as
 * one value.
 */
#include "plan/device/CDeviceDisplayStyleDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kShowNumberCheck = 619;
constexpr int kShowExtentCheck = 668;
constexpr int kShowLinkCountCheck = 669;
constexpr const wchar_t* kStyleSection = L"DeviceDisplayStyleDlg";

} // namespace

CDeviceDisplayStyleDlg::CDeviceDisplayStyleDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_text({L"", 3.5, 0.7}, {10000.0, 0.1, 1.5})
{
}

CDeviceDisplayStyleDlg::~CDeviceDisplayStyleDlg() = default;

CDeviceDisplayStyle CDeviceDisplayStyleDlg::GetStyle() const
{
    // The switches are kept as integers for the check boxes and the settings; a stored value other
    // than 1 counts as off.
    return {m_text.Choice(), m_nShowNumberText == 1, m_nShowExtent == 1, m_nShowDeviceLinkCount == 1};
}

// Load and Save both go through this table, so a key added here is read and written under the same
// name.
CIniKeyTable CDeviceDisplayStyleDlg::Keys()
{
    CIniKeyTable keys(kStyleSection);
    m_text.AddKeys(keys, L"textStyle")
        .Integer(L"bShowNumberText", m_nShowNumberText)
        .Integer(L"bShowExtent", m_nShowExtent)
        .Integer(L"bShowDeviceLinkCount", m_nShowDeviceLinkCount);
    return keys;
}

bool CDeviceDisplayStyleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // This pass runs doDataExchange before the style list is filled; the one at the end shows the
    // loaded values.
    updateData(false);
    m_text.FillStyles();
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    m_text.ShowStyle(false);
    updateData(false);
    return true;
}

void CDeviceDisplayStyleDlg::doDataExchange(cad::DataExchange& dx)
{
    m_text.Exchange(dx);
    dx.check(kShowNumberCheck, m_nShowNumberText);
    dx.check(kShowExtentCheck, m_nShowExtent);
    dx.check(kShowLinkCountCheck, m_nShowDeviceLinkCount);
}

void CDeviceDisplayStyleDlg::onOK()
{
    // When the input cannot be read, the dialog stays open and nothing is saved.
    if (!updateData(true))
        return;
    // Must come before Save, so that the style just chosen is the one written.
    m_text.TakeChosenStyle();
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
