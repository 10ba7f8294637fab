/*
 * Turns the kind picked in a combo box into a device name. The first entry is preselected, and OK
 * stores the mapped text before it ends the dialog.
 */
#include "main/topology/CBathReplaceDevicesDlg.h"

#include "host/ui/ComboBox.h"

namespace {
constexpr int kReplaceKindList = 178;
}  // namespace

CBathReplaceDevicesDlg::CBathReplaceDevicesDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CBathReplaceDevicesDlg::~CBathReplaceDevicesDlg() = default;

// Matches by substring, so a list text with more words around 信号源 still maps; a text holding
// neither word is itself the answer.
std::wstring CBathReplaceDevicesDlg::DeviceNameOfKind(const std::wstring& kind)
{
    if (kind.find(L"信号源") != std::wstring::npos)
        return L"CATV_OpticReceiver_1";
    if (kind.find(L"终端设备") != std::wstring::npos)
        return L"CATV_TV";
    return kind;
}

bool CBathReplaceDevicesDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (auto* list = controlAs<cad::ComboBox>(kReplaceKindList))
        list->setCurSel(0);
    return true;
}

void CBathReplaceDevicesDlg::onOK()
{
    m_replaceName = DeviceNameOfKind(itemText(kReplaceKindList));
    endDialog(kOk);
}

bool CBathReplaceDevicesDlg::onKeepFocus() { return true; }
