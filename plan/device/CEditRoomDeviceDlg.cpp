/*
 * Edits one number text in a single box and refuses to close on OK while the text is blank.
 */
#include "plan/device/CEditRoomDeviceDlg.h"

#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kRoomDeviceNumberEdit = 393;

} // namespace

CEditRoomDeviceDlg::CEditRoomDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CEditRoomDeviceDlg::~CEditRoomDeviceDlg() = default;

bool CEditRoomDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    return true;
}

void CEditRoomDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kRoomDeviceNumberEdit, m_strNumber);
}

void CEditRoomDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimming comes before the empty test, so a text of blanks alone is refused too. "12 " is
    // kept as "12", while leading blanks stay.
    m_strNumber = CStringUtil::TrimRight(m_strNumber);
    if (m_strNumber.empty()) {
        cad::MessageBox::show(L"请输入有效编号!");
        setFocus(kRoomDeviceNumberEdit);
        return;
    }
    endDialog(kOk);
}
