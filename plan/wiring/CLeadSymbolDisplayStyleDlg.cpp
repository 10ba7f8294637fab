/*
 * Edits the text style and two switches for lead symbols and keeps them in the ini file between
 * uses. One key table ties the members to their ini names and serves both loading on opening and
 * saving on OK, while doDataExchange moves the same members to and from the controls.
 */
#include "plan/wiring/CLeadSymbolDisplayStyleDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kLeadShowNumberCheck = 619;
constexpr int kLeadShowLinkCheck = 674;
const wchar_t* const kLeadStyleSection = L"DeviceDisplayStyleDlg";

} // namespace

CLeadSymbolDisplayStyleDlg::CLeadSymbolDisplayStyleDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_text({L"", 3.5, 0.7}, {10000.0, 0.1, 2.0})
{
}

CLeadSymbolDisplayStyleDlg::~CLeadSymbolDisplayStyleDlg() = default;

CLeadSymbolDisplayStyle CLeadSymbolDisplayStyleDlg::GetDisplayStyle() const
{
    // The check boxes are held as integers for the exchange and the ini file; 1 alone counts as
    // on.
    return {m_text.Choice(), m_nShowNumberText == 1, m_nShowLinkLine == 1};
}

CIniKeyTable CLeadSymbolDisplayStyleDlg::Keys()
{
    CIniKeyTable keys(kLeadStyleSection);
    m_text.AddKeys(keys, L"textStyle")
        .Integer(L"bShowNumberText", m_nShowNumberText)
        .Integer(L"bShowLinkLine", m_nShowLinkLine);
    return keys;
}

bool CLeadSymbolDisplayStyleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    m_text.FillStyles();
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    m_text.ShowStyle(true);
    // The earlier pass ran before the ini file was read, so this second one is needed to show the
    // loaded values.
    updateData(false);
    return true;
}

void CLeadSymbolDisplayStyleDlg::doDataExchange(cad::DataExchange& dx)
{
    m_text.Exchange(dx);
    dx.check(kLeadShowNumberCheck, m_nShowNumberText);
    dx.check(kLeadShowLinkCheck, m_nShowLinkLine);
}

bool CLeadSymbolDisplayStyleDlg::onKeepFocus() { return true; }

void CLeadSymbolDisplayStyleDlg::onOK()
{
    // When the exchange fails the dialog stays open and nothing is saved.
    if (!updateData(true))
        return;
    // The chosen style must be taken before the save, which writes what the members hold.
    m_text.TakeChosenStyle();
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
