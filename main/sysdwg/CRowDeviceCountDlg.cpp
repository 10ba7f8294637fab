/*
 * Asks for a whole number from 1 to 100 in a modal dialog. Ask seeds the dialog with the caller's
 * count, the data exchange moves it to and from the edit field, and the caller's variable changes
 * only on OK.
 */
#include "main/sysdwg/CRowDeviceCountDlg.h"

#include "host/ui/DataExchange.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr int kDeviceCountEdit = 427;

} // namespace

CRowDeviceCountDlg::CRowDeviceCountDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CRowDeviceCountDlg::~CRowDeviceCountDlg() = default;

bool CRowDeviceCountDlg::Ask(int& nCount, const std::wstring& strTitle)
{
    // Declared before the dialog, so it is still in force when the dialog is destroyed.
    cad::ResourceScope resources(cad::thisModuleResources());
    CRowDeviceCountDlg dialog;
    dialog.SetTitle(strTitle);
    dialog.SetDeviceCount(nCount);
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    nCount = dialog.GetDeviceCount();
    return true;
}

bool CRowDeviceCountDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (!m_strTitle.empty())
        setCaption(m_strTitle);
    updateData(false);
    return true;
}

void CRowDeviceCountDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.number(kDeviceCountEdit, m_nDeviceCount);
    dx.range(m_nDeviceCount, 1, 100);
}

bool CRowDeviceCountDlg::onKeepFocus()
{
    return true;
}
