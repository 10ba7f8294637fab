/*
 * Fills two lists from the same names and hands back the chosen positions. SetFileNames has to
 * come before the dialog is shown, and GetSelection gives -1 for both until onOK has accepted a
 * choice.
 */
#include "compare/CSelectFileDlg.h"

#include "compare/COptionDlg.h"

#include "common/base/CDirectoryUtil.h"
#include "common/base/CRefusalUtil.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kFirstFileCombo = 231;
constexpr int kSecondFileCombo = 232;
constexpr int kOptionsButton = 233;

} // namespace

CSelectFileDlg::CSelectFileDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kOptionsButton, [this] { OnOptions(); });
}

CSelectFileDlg::~CSelectFileDlg() = default;

void CSelectFileDlg::GetSelection(int& first, int& second) const
{
    first = m_nFirst;
    second = m_nSecond;
}

bool CSelectFileDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Both lists are filled in the order of m_fileNames, because onOK takes a list position as an
    // index into it.
    for (const std::wstring& path : m_fileNames) {
        std::wstring shown = CDirectoryUtil::GetFileName(path, true);
        if (shown.empty())
            shown = path;
        m_firstCombo.addString(shown);
        m_secondCombo.addString(shown);
    }
    if (!m_fileNames.empty()) {
        m_firstCombo.setCurSel(0);
        m_secondCombo.setCurSel(1);
    }
    return true;
}

void CSelectFileDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kFirstFileCombo, m_firstCombo);
    dx.control(kSecondFileCombo, m_secondCombo);
}

void CSelectFileDlg::onOK()
{
    const int first = m_firstCombo.curSel(), second = m_secondCombo.curSel();
    // Positions are compared, not the shown names, so files of the same name from two folders can
    // be chosen together.
    if (first == second) {
        CRefusalUtil::ShowBox(L"不能对同一个文件进行比较，请重新选择");
        return;
    }
    m_nFirst = first;
    m_nSecond = second;
    endDialog(kOk);
}

void CSelectFileDlg::OnOptions()
{
    COptionDlg options(this);
    options.doModal();
}
