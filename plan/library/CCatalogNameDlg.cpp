/*
 * Edits the name of a category, with one class serving several dialog templates. A Style supplies
 * the template, the name field and the messages, and the caller sets the parent's name or, through
 * SetForEdit, both names before showing the dialog. OK accepts only a name that is not empty.
 */
#include "plan/library/CCatalogNameDlg.h"

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kCatalogNameParentEdit = 541;

} // namespace

const CCatalogNameDlg::Style CCatalogNameDlg::kDingE{340, 208, L"名称不能为空", true, L"编辑分类"};
const CCatalogNameDlg::Style CCatalogNameDlg::kSbcl{2253, 434, L"请给出有效的分类名称", false, nullptr};
const CCatalogNameDlg::Style CCatalogNameDlg::kOtherItem{2255, 208, L"名称不能为空", true, L"编辑分类"};

// The style is held by reference and must outlive the dialog, as the static ones do.
CCatalogNameDlg::CCatalogNameDlg(const Style& style, cad::Dialog* pParent)
    : cad::Dialog(style.idd, pParent), m_style(style)
{
}

CCatalogNameDlg::~CCatalogNameDlg() = default;

void CCatalogNameDlg::SetForEdit(const std::wstring& parentName, const std::wstring& name)
{
    m_bEdit = true;
    m_strParent = parentName;
    m_strName = name;
}

bool CCatalogNameDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEdit && m_style.editCaption)
        setCaption(m_style.editCaption);
    updateData(false);
    return true;
}

void CCatalogNameDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kCatalogNameParentEdit, m_strParent);
    dx.text(m_style.nameId, m_strName);
}

void CCatalogNameDlg::onOK()
{
    if (!updateData(true))
        return;
    if (m_style.trimName)
        m_strName = CStringUtil::TrimRight(m_strName);
    // Checked after trimming, so where the style trims, a name of blanks is refused too.
    if (m_strName.empty()) {
        cad::MessageBox::show(m_style.emptyNameMessage);
        return;
    }
    endDialog(kOk);
}

bool CCatalogNameDlg::onKeepFocus() { return true; }
