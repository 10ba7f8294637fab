/*
 * Edits one name held in m_strName, which the caller sets before doModal and reads after OK.
 */
#include "plan/wiring/CBasCommMkConfigDlg.h"

#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kBasCommNameEdit = 421;

} // namespace

CBasCommMkConfigDlg::CBasCommMkConfigDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CBasCommMkConfigDlg::~CBasCommMkConfigDlg() = default;

bool CBasCommMkConfigDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    return true;
}

void CBasCommMkConfigDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kBasCommNameEdit, m_strName);
}

void CBasCommMkConfigDlg::onOK()
{
    if (!updateData(true))
        return;
    // Leading blanks stay part of the name.
    m_strName = CStringUtil::TrimRight(m_strName);
    if (m_strName.empty()) {
        cad::MessageBox::show(L"名称不能为空");
        return;
    }
    endDialog(kOk);
}
