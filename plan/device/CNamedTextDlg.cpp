/*
 * Runs the shared name and text settings of a property dialog. The setter fills the members before
 * the dialog opens, onInitDialog shows them and selects the style by name, and onOK reads them
 * back, checks them and turns the style name into an id again. A derived class adds its own fields
 * through doDataExchange and CheckDetails.
 */
#include "plan/device/CNamedTextDlg.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kNamedTextNameEdit = 434;
constexpr int kNamedTextStyleCombo = 673;
constexpr int kNamedTextHeightEdit = 677;
constexpr int kNamedTextWidthFactorEdit = 676;
constexpr double kNamedTextTolerance = 1e-7;

// Zero, negative values and anything up to 1e-7 are refused with the given message.
bool NamedTextPositive(double value, const wchar_t* szRefusal)
{
    if (value > kNamedTextTolerance)
        return true;
    cad::MessageBox::show(szRefusal);
    return false;
}

} // namespace

CNamedTextDlg::CNamedTextDlg(int nIDD, cad::Dialog* pParent) : cad::Dialog(nIDD, pParent) {}

CNamedTextDlg::~CNamedTextDlg() = default;

void CNamedTextDlg::SetNamedText(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                                 double dWidthFactor)
{
    m_strName = strName;
    m_textStyleId = textStyleId;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
}

void CNamedTextDlg::GetNamedText(std::wstring& strName, cad::ObjectId& textStyleId, double& dTextHeight,
                                 double& dWidthFactor) const
{
    strName = m_strName;
    textStyleId = m_textStyleId;
    dTextHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
}

bool CNamedTextDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Runs doDataExchange, so m_styleCombo is bound to its control by the time the list is filled.
    updateData(false);
    CTextStyleUtil::FillList(m_styleCombo);
    std::wstring styleName;
    // Without a valid style that has a name, the first entry is selected; an empty list stays
    // without a selection.
    if (m_textStyleId.isValid() && CTextStyleUtil::GetName(m_textStyleId, styleName))
        CComboBoxUtil::SetComboBoxSel(m_styleCombo, styleName);
    else if (m_styleCombo.count() > 0)
        m_styleCombo.setCurSel(0);
    return true;
}

void CNamedTextDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kNamedTextNameEdit, m_strName);
    dx.control(kNamedTextStyleCombo, m_styleCombo);
    // With a scale of 100, a typed height of 3.5 is held as 350.
    dx.number(kNamedTextHeightEdit, m_dTextHeight, m_dTextHeightScale);
    dx.number(kNamedTextWidthFactorEdit, m_dWidthFactor);
}

bool CNamedTextDlg::TrimmedNotEmpty(std::wstring& strText, const wchar_t* szRefusal)
{
    strText = CStringUtil::TrimRight(strText);
    if (!strText.empty())
        return true;
    cad::MessageBox::show(szRefusal);
    return false;
}

void CNamedTextDlg::onOK()
{
    if (!updateData(true))
        return;
    // The || chain ends at the first failure, so one message appears and the dialog stays open.
    if (!TrimmedNotEmpty(m_strName, L"请输入有效的名称.") || !CheckDetails() ||
        !NamedTextPositive(m_dTextHeight, L"请输入有效的字高.") ||
        !NamedTextPositive(m_dWidthFactor, L"请输入有效的文字宽高比"))
        return;
    // Looked up only after every check has passed, so a refused OK leaves the previous style id in
    // place.
    m_textStyleId = CTextStyleUtil::GetAt(CComboBoxUtil::GetSelectedItem(m_styleCombo), cad::workingDatabase());
    endDialog(kOk);
}
