/*
 * Carries one name from the caller into edit box 434 and back. SetName and SetEditMode take effect
 * only if called before the dialog opens, and GetName gives the trimmed name after onOK has closed
 * it.
 */
#include "userblock/CUserBlockNameDlg.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kUserBlockNameEdit = 434;

} // namespace

// Both texts are kept as pointers, not copied, so they must outlive the dialog, as string literals
// do.
CUserBlockNameDlg::CUserBlockNameDlg(int idd, const wchar_t* editCaption, const wchar_t* emptyNameMessage,
                                     cad::Dialog* pParent)
    : cad::Dialog(idd, pParent), m_editCaption(editCaption), m_emptyNameMessage(emptyNameMessage)
{
}

bool CUserBlockNameDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEditMode)
        setCaption(m_editCaption);
    updateData(false);
    return true;
}

void CUserBlockNameDlg::doDataExchange(cad::DataExchange& dx) { dx.text(kUserBlockNameEdit, m_strName); }

void CUserBlockNameDlg::onOK()
{
    if (!updateData(true))
        return;
    m_strName = CStringUtil::TrimRight(m_strName);
    if (m_strName.empty()) {
        CRefusalUtil::ShowBox(m_emptyNameMessage);
        return;
    }
    endDialog(kOk);
}
