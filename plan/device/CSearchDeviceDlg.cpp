/*
 * Asks for a device number and closes with OK only once some text remains after trimming.
 */
#include "plan/device/CSearchDeviceDlg.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kSearchNumberEdit = 393;

} // namespace

CSearchDeviceDlg::CSearchDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSearchDeviceDlg::~CSearchDeviceDlg() = default;

void CSearchDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kSearchNumberEdit, m_strNumber);
}

void CSearchDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    // For blank text find_last_not_of gives npos, and npos + 1 is 0, so everything is erased.
    // Leading blanks stay.
    m_strNumber.erase(m_strNumber.find_last_not_of(L" \t\r\n") + 1);
    if (m_strNumber.empty()) {
        cad::MessageBox::show(L"编号不能为空.");
        return;
    }
    endDialog(kOk);
}
