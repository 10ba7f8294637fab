/*
 * Edits one module's name and kind. The caller sets the mode, the taken names and, for an edit,
 * the current values, runs the dialog, and reads the values back after OK. A refused name keeps
 * the dialog open, though m_strName already holds it by then.
 */
#include "plan/wiring/CMkInfoDlg.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>

namespace {

constexpr int kMkInfoNameEdit = 587;
constexpr int kMkInfoKindCombo = 588;

} // namespace

CMkInfoDlg::CMkInfoDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CMkInfoDlg::~CMkInfoDlg() = default;

void CMkInfoDlg::SetModuleInfo(const std::wstring& name, const std::wstring& kind)
{
    m_strName = name;
    m_strKind = kind;
}

void CMkInfoDlg::GetModuleInfo(std::wstring& name, std::wstring& kind) const
{
    name = m_strName;
    kind = m_strKind;
}

void CMkInfoDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kMkInfoKindCombo, m_kindCombo);
    dx.text(kMkInfoNameEdit, m_strName);
}

bool CMkInfoDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    m_kindCombo.resetContent();
    m_kindCombo.addString(L"MK");
    m_kindCombo.addString(L"HK");
    m_kindCombo.setCurSel(0);
    // Add mode keeps the first entry, "MK", selected.
    if (!m_bAddMode)
        CComboBoxUtil::SetComboBoxSel(m_kindCombo, m_strKind);
    return true;
}

bool CMkInfoDlg::IsNameUsed(const std::wstring& name) const
{
    // When a module is edited, its own name must not be in the list, or OK without renaming is
    // refused.
    return std::any_of(m_existingNames.begin(), m_existingNames.end(),
                       [&](const std::wstring& used) { return CStringUtil::CompareNoCase(used, name) == 0; });
}

void CMkInfoDlg::onOK()
{
    if (!updateData(true))
        return;
    m_strName = CStringUtil::TrimRight(m_strName);
    if (IsNameUsed(m_strName)) {
        cad::MessageBox::show(L"模块名称已经存在!", L"", cad::MessageBox::ok);
        return;
    }
    // A name that is empty after trimming keeps the dialog open without a message.
    if (m_strName.empty())
        return;
    m_strKind = CComboBoxUtil::GetSelectedItem(m_kindCombo);
    endDialog(kOk);
}
