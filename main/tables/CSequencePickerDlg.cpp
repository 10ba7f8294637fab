/*
 * Offers the names from Entries, which a derived class supplies, in a combo box and keeps its text
 * on OK for GetText.
 */
#include "main/tables/CSequencePickerDlg.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <utility>

CSequencePickerDlg::CSequencePickerDlg(int nDialogId, int nComboId, std::wstring strEmptyQuestion,
                                       cad::Dialog* pParent)
    : cad::Dialog(nDialogId, pParent), m_nComboId(nComboId), m_strEmptyQuestion(std::move(strEmptyQuestion))
{
}

CSequencePickerDlg::~CSequencePickerDlg() = default;

bool CSequencePickerDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Entries is pure virtual here, so it is called when the dialog opens and not from the
    // constructor, where the derived part does not exist yet.
    for (const std::wstring& entry : Entries())
        m_combo.addString(entry);
    if (m_combo.count() > 0)
        m_combo.setCurSel(0);
    return true;
}

void CSequencePickerDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(m_nComboId, m_combo);
}

void CSequencePickerDlg::onOK()
{
    const std::wstring strText = m_combo.text();
    // Any answer but yes returns before m_strText is set, so the dialog stays open and the stored
    // text is unchanged.
    if (strText.empty() && cad::MessageBox::show(m_strEmptyQuestion, L"", cad::MessageBox::yesNo) != kYes)
        return;
    m_strText = strText;
    cad::Dialog::onOK();
}

bool CSequencePickerDlg::onKeepFocus() { return true; }
