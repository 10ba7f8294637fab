/*
 * Proposes the number kept in the ini file and accepts one that is neither empty nor taken by a
 * user node of the drawing. A refused number leaves the dialog open, so it can be corrected.
 */
#include "main/topology/CDefineUserNodeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CUserNodeUtil.h"
#include "common/base/CIniFile.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {
constexpr int kNodeNumberEdit = 402;
const wchar_t* const kDefineUserNodeSection = L"DefineUserNodeDlg";
const wchar_t* const kNodeNumberKey = L"number";
}  // namespace

CDefineUserNodeDlg::CDefineUserNodeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CDefineUserNodeDlg::~CDefineUserNodeDlg() = default;

bool CDefineUserNodeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(kDefineUserNodeSection, kNodeNumberKey, m_number);
    // Carries the value just read into the edit box, which the base call could not have shown yet.
    updateData(false);
    return true;
}

void CDefineUserNodeDlg::doDataExchange(cad::DataExchange& dx) { dx.text(kNodeNumberEdit, m_number); }

void CDefineUserNodeDlg::onOK()
{
    if (!updateData(true))
        return;
    if (m_number.empty()) {
        cad::MessageBox::show(L"编号不能为空！");
        return;
    }
    if (CUserNodeUtil::GetAllUserNodes().count(m_number) != 0) {
        cad::MessageBox::show(L"图形中已经存在同名的用户节点.");
        return;
    }
    // Stored after both checks, so a refused number does not become the next proposal.
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).SetValueOfKey(kDefineUserNodeSection, kNodeNumberKey, m_number);
    endDialog(kOk);
}

bool CDefineUserNodeDlg::onKeepFocus() { return true; }
