#include "plan/wiring/CLeadSymbolDisplayStyleDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kLeadStyleCombo = 465;
constexpr int kLeadHeightEdit = 386;
constexpr int kLeadWidthFactorEdit = 615;
constexpr int kLeadShowNumberCheck = 619;
constexpr int kLeadShowLinkCheck = 674;
const wchar_t* const kLeadStyleSection = L"DeviceDisplayStyleDlg";

} // namespace

CLeadSymbolDisplayStyleDlg::CLeadSymbolDisplayStyleDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CLeadSymbolDisplayStyleDlg::~CLeadSymbolDisplayStyleDlg() = default;

void CLeadSymbolDisplayStyleDlg::GetDisplayStyle(std::wstring& strStyle, double& dHeight, double& dWidthFactor,
                                                 bool& bShowNumberText, bool& bShowLinkLine) const
{
    strStyle = m_strTextStyle;
    dHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
    bShowNumberText = m_nShowNumberText == 1;
    bShowLinkLine = m_nShowLinkLine == 1;
}

bool CLeadSymbolDisplayStyleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    CTextStyleUtil::FillList(m_styleCombo);
    m_styleCombo.setCurSel(m_styleCombo.count() > 0 ? 0 : -1);
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kLeadStyleSection, L"textStyle", m_strTextStyle, 1000);
    ini.GetValueOfKey(kLeadStyleSection, L"textHeight", m_dTextHeight);
    ini.GetValueOfKey(kLeadStyleSection, L"widthFactor", m_dWidthFactor);
    ini.GetValueOfKey(kLeadStyleSection, L"bShowNumberText", m_nShowNumberText);
    ini.GetValueOfKey(kLeadStyleSection, L"bShowLinkLine", m_nShowLinkLine);
    if (!m_strTextStyle.empty())
        CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_strTextStyle);
    updateData(false);
    return true;
}

void CLeadSymbolDisplayStyleDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kLeadStyleCombo, m_styleCombo);
    dx.number(kLeadHeightEdit, m_dTextHeight);
    dx.range(m_dTextHeight, 0.0001, 10000.0);
    dx.number(kLeadWidthFactorEdit, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.1, 2.0);
    dx.check(kLeadShowNumberCheck, m_nShowNumberText);
    dx.check(kLeadShowLinkCheck, m_nShowLinkLine);
}

bool CLeadSymbolDisplayStyleDlg::onKeepFocus() { return true; }

void CLeadSymbolDisplayStyleDlg::onOK()
{
    if (!updateData(true))
        return;
    m_strTextStyle = CComboBoxUtil::GetSelectedItem(m_styleCombo);
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kLeadStyleSection, L"textStyle", m_strTextStyle);
    ini.SetValueOfKey(kLeadStyleSection, L"textHeight", m_dTextHeight, 2);
    ini.SetValueOfKey(kLeadStyleSection, L"widthFactor", m_dWidthFactor, 2);
    ini.SetValueOfKey(kLeadStyleSection, L"bShowNumberText", m_nShowNumberText);
    ini.SetValueOfKey(kLeadStyleSection, L"bShowLinkLine", m_nShowLinkLine);
    endDialog(kOk);
}
