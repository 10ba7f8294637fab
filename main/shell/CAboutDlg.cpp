/*
 * Fills the about box with two texts. The constructor reads the version by way of the application
 * folder, and onInitDialog puts it and the fixed notice into their items once the base class has
 * initialised the dialog.
 */
#include "main/shell/CAboutDlg.h"

#include "main/shell/MainGlobals.h"

#include "common/base/CVersionUtil.h"

namespace {

constexpr int kVersionText = 429;
constexpr int kNoticeText = 393;
constexpr const wchar_t* kAboutNotice = L"弱电辅助设计系统：桥架、管线、设备与系统图的设计工具。本软件按其许可协议提供，"
                                        L"使用前请阅读随附的许可说明。";

} // namespace

CAboutDlg::CAboutDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_strVersion(CVersionUtil::GetVersion(MainApplicationFolder()))
{
}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    setItemText(kVersionText, m_strVersion);
    setItemText(kNoticeText, kAboutNotice);
    return true;
}

bool CAboutDlg::onKeepFocus() { return true; }
