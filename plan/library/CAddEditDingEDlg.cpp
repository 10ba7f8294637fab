/*
 * Edits a private copy of one pricing norm. The owner sets copy and mode before the dialog runs,
 * doDataExchange moves the fields both ways, and the owner reads the copy back after OK.
 */
#include "plan/library/CAddEditDingEDlg.h"

#include "host/ui/DataExchange.h"

CAddEditDingEDlg::CAddEditDingEDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CAddEditDingEDlg::~CAddEditDingEDlg() = default;

bool CAddEditDingEDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Any mode value but 1 counts as editing, the default 0 included.
    if (m_nIsAdd != 1)
        setCaption(L"编辑定额");
    updateData(false);
    return true;
}

void CAddEditDingEDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(393, m_dingE.Number);
    dx.text(434, m_dingE.Name);
    dx.text(394, m_dingE.Spec);
    dx.text(440, m_dingE.Unit);
    dx.number(643, m_dingE.Price);
    dx.text(441, m_dingE.Remark);
}

void CAddEditDingEDlg::onOK()
{
    // A failed exchange keeps the dialog open.
    if (updateData(true))
        endDialog(kOk);
}

bool CAddEditDingEDlg::onKeepFocus() { return true; }
