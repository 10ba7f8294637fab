/*
 * Shows one device name's prefix, next number and suffix in a modal dialog. It works on its own
 * copy, so the caller's option changes only when the dialog ends with OK.
 */
#include "plan/device/CDeviceNumberOptionDlg.h"

#include "host/ui/DataExchange.h"

CDeviceNumberOptionDlg::CDeviceNumberOptionDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CDeviceNumberOptionDlg::~CDeviceNumberOptionDlg() = default;

bool CDeviceNumberOptionDlg::Edit(CDeviceNumberOption& option)
{
    CDeviceNumberOptionDlg dlg;
    dlg.SetOption(option);
    if (dlg.doModal() != kOk)
        return false;
    option = dlg.GetOption();
    return true;
}

bool CDeviceNumberOptionDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    enableItem(kDeviceNameEdit, false);
    updateData(false);
    return true;
}

void CDeviceNumberOptionDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kDeviceNameEdit, m_option.deviceName);
    dx.text(kPrefixEdit, m_option.prefix);
    dx.number(kCurrentNumberEdit, m_option.currentNumber);
    // Bounds the number just exchanged to 1 through 1000000, so an entry of 0 falls outside.
    dx.range(m_option.currentNumber, kLowestNumber, kHighestNumber);
    dx.text(kSuffixEdit, m_option.suffix);
}
