/*
 * Edits the properties of one leader in a dialog. The caller fills the members with SetLeaderData
 * before the dialog runs and takes them back with GetLeaderData after OK. In between,
 * doDataExchange carries values between members and controls in both directions, except the text
 * style, which is matched by name in onInitDialog and onOK.
 */
#include "leader/CEditLeaderDlg.h"

#include "common/base/CComboBoxUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/DataExchange.h"

#include <vector>

namespace {

constexpr int kTopTextEdit = 200;
constexpr int kBottomTextEdit = 201;
constexpr int kTextStyleCombo = 202;
constexpr int kMarkCombo = 203;
constexpr int kTextHeightEdit = 204;
constexpr int kArrowSizeEdit = 205;
constexpr int kAlignmentCombo = 206;
constexpr int kWidthFactorEdit = 207;

} // namespace

CEditLeaderDlg::CEditLeaderDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CEditLeaderDlg::~CEditLeaderDlg() = default;

void CEditLeaderDlg::SetLeaderData(const std::wstring& strTopText, const std::wstring& strBottomText,
                                   const std::wstring& strTextStyle, double dTextHeight, double dTextWidthFactor,
                                   int nMark, double dArrowSize, int nAlignment)
{
    m_strTopText = strTopText;
    m_strBottomText = strBottomText;
    m_strTextStyle = strTextStyle;
    m_dTextHeight = dTextHeight;
    m_dTextWidthFactor = dTextWidthFactor;
    m_nMark = nMark;
    m_dArrowSize = dArrowSize;
    m_nAlignment = nAlignment;
}

CLeaderData CEditLeaderDlg::GetLeaderData() const
{
    // Mark and alignment are combo box indexes cast straight to the enums, so the order of the
    // combo entries must follow the enumerators' values.
    return {m_strTopText,
            m_strBottomText,
            m_strTextStyle,
            m_dTextHeight,
            m_dTextWidthFactor,
            static_cast<OstrelLeader::StartPointMark>(m_nMark),
            m_dArrowSize,
            static_cast<OstrelLeader::TextAlignment>(m_nAlignment)};
}

bool CEditLeaderDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    std::vector<std::wstring> styleNames;
    CTextStyleUtil::GetAll(styleNames, cad::workingDatabase());
    for (const std::wstring& name : styleNames)
        m_textStyleCombo.addString(name);
    // The first style is selected before the leader's own is looked up, so the lookup has the last
    // word; with no styles there is nothing to select.
    if (m_textStyleCombo.count() > 0)
        m_textStyleCombo.setCurSel(0);
    CComboBoxUtil::SetComboBoxSel(m_textStyleCombo, m_strTextStyle);
    updateData(false);
    return true;
}

void CEditLeaderDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kTextStyleCombo, m_textStyleCombo);
    dx.number(kArrowSizeEdit, m_dArrowSize);
    // Each range follows the number it belongs to, so it tests the value just read.
    dx.range(m_dArrowSize, 0.0001, 1000000.0);
    dx.comboIndex(kMarkCombo, m_nMark);
    dx.text(kBottomTextEdit, m_strBottomText);
    dx.comboIndex(kAlignmentCombo, m_nAlignment);
    dx.number(kTextHeightEdit, m_dTextHeight);
    dx.range(m_dTextHeight, 0.0001, 1e10);
    dx.text(kTopTextEdit, m_strTopText);
    dx.number(kWidthFactorEdit, m_dTextWidthFactor);
    dx.range(m_dTextWidthFactor, 0.1, 200.0);
}

void CEditLeaderDlg::onOK()
{
    // Input that fails the exchange keeps the dialog open, as endDialog is not reached.
    if (!updateData(true))
        return;
    // The exchange only binds this combo box, so the chosen name has to be fetched here before
    // closing.
    m_strTextStyle = CComboBoxUtil::GetSelectedItem(m_textStyleCombo);
    endDialog(kOk);
}
