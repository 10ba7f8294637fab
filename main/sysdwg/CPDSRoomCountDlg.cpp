/*
 * Asks how many rooms a row may hold, starting from the member's default, and closes with kOk only
 * once the field has been read back and is not zero.
 */
#include "main/sysdwg/CPDSRoomCountDlg.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kRoomCountEdit = 426;

} // namespace

CPDSRoomCountDlg::CPDSRoomCountDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CPDSRoomCountDlg::~CPDSRoomCountDlg() = default;

bool CPDSRoomCountDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    return true;
}

void CPDSRoomCountDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.number(kRoomCountEdit, m_nRoomCount);
}

void CPDSRoomCountDlg::onOK()
{
    if (!updateData(true))
        return;
    // The count is unsigned, so zero is the only value under the minimum.
    if (m_nRoomCount == 0) {
        cad::MessageBox::show(L"每行至少一个房间");
        return;
    }
    endDialog(kOk);
}

bool CPDSRoomCountDlg::onKeepFocus()
{
    return true;
}
