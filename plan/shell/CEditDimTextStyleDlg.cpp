/*
 * Keeps a text look in the dialog's members, which Keys ties to the ini entries and doDataExchange
 * to the controls. Loading therefore comes before updateData(false), and saving after
 * updateData(true).
 */
#include "plan/shell/CEditDimTextStyleDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kDimStyleRotateCheck = 686;
constexpr int kDimStyleRotationEdit = 687;
const wchar_t* const kDimStyleSection = L"EditDimTextStyleDlg";

} // namespace

CEditDimTextStyleDlg::CEditDimTextStyleDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_text({L"", 3.5, 0.7}, {100000.0, 0.0001, 100000.0})
{
}

CEditDimTextStyleDlg::~CEditDimTextStyleDlg() = default;

CDimTextStyle CEditDimTextStyleDlg::GetTextStyle() const { return {m_text.Choice(), m_nRotate != 0, m_dRotation}; }

// One table serves both Load and Save, so the key names used for reading and writing cannot drift
// apart.
CIniKeyTable CEditDimTextStyleDlg::Keys()
{
    CIniKeyTable keys(kDimStyleSection);
    m_text.AddKeys(keys, L"textStyleName").Integer(L"bTextRotation", m_nRotate).Number(L"rotation", m_dRotation, 2);
    return keys;
}

bool CEditDimTextStyleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The style list is filled first so that ShowStyle has entries to pick the remembered style
    // from.
    m_text.FillStyles();
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    m_text.ShowStyle(true);
    updateData(false);
    return true;
}

void CEditDimTextStyleDlg::doDataExchange(cad::DataExchange& dx)
{
    m_text.Exchange(dx);
    dx.check(kDimStyleRotateCheck, m_nRotate);
    dx.number(kDimStyleRotationEdit, m_dRotation);
}

void CEditDimTextStyleDlg::onOK()
{
    // When the exchange fails, the dialog stays open and nothing is saved.
    if (!updateData(true))
        return;
    m_text.TakeChosenStyle();
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
