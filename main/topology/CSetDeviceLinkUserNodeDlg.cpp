/*
 * Takes a typed list of node numbers and closes with OK only when each is among the drawing's user
 * nodes, or when the user agrees to clear the list.
 */
#include "main/topology/CSetDeviceLinkUserNodeDlg.h"

#include "appcommon/CUserNodeUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {
constexpr int kViaPointsEdit = 404;
}

CSetDeviceLinkUserNodeDlg::CSetDeviceLinkUserNodeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSetDeviceLinkUserNodeDlg::~CSetDeviceLinkUserNodeDlg() = default;

void CSetDeviceLinkUserNodeDlg::doDataExchange(cad::DataExchange& dx) { dx.text(kViaPointsEdit, m_viaPoints); }

void CSetDeviceLinkUserNodeDlg::onOK()
{
    // Brings the typed text into m_viaPoints; the checks below read the member, not the control.
    if (!updateData(true))
        return;
    const std::vector<std::wstring> numbers = CUserNodeUtil::SplitNodeNumbers(m_viaPoints.c_str());
    if (numbers.empty()) {
        if (cad::MessageBox::show(L"未输入任何用户节点, 是否清除当前连接线缆的途径点?", L"", cad::MessageBox::yesNo)
            != kYes)
            return;
        // Makes the result plainly empty, whatever text led to no numbers.
        m_viaPoints.clear();
        endDialog(kOk);
        return;
    }
    const auto userNodes = CUserNodeUtil::GetAllUserNodes();
    // The first unknown number is reported and keeps the dialog open.
    for (const std::wstring& number : numbers) {
        if (userNodes.count(number) == 0) {
            cad::MessageBox::show(number + L"不是有效的用户节点");
            return;
        }
    }
    endDialog(kOk);
}

bool CSetDeviceLinkUserNodeDlg::onKeepFocus() { return true; }
