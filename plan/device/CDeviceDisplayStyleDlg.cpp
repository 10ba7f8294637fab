#include "plan/device/CDeviceDisplayStyleDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CComboBoxUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/ui/DataExchange.h"
#include "plan/device/CRealText.h"

namespace {

constexpr int kTextStyleCombo = 465;
constexpr int kTextHeightEdit = 386;
constexpr int kWidthFactorEdit = 615;
constexpr int kShowNumberCheck = 619;
constexpr int kShowExtentCheck = 668;
constexpr int kShowLinkCountCheck = 669;
constexpr const wchar_t* kStyleSection = L"DeviceDisplayStyleDlg";

} // namespace

CDeviceDisplayStyleDlg::CDeviceDisplayStyleDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CDeviceDisplayStyleDlg::~CDeviceDisplayStyleDlg() = default;

void CDeviceDisplayStyleDlg::GetStyle(std::wstring& strTextStyle, double& dTextHeight, double& dWidthFactor,
                                      bool& bShowNumberText, bool& bShowExtent, bool& bShowDeviceLinkCount) const
{
    strTextStyle = m_strTextStyle;
    dTextHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
    bShowNumberText = m_nShowNumberText == 1;
    bShowExtent = m_nShowExtent == 1;
    bShowDeviceLinkCount = m_nShowDeviceLinkCount == 1;
}

bool CDeviceDisplayStyleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    CTextStyleUtil::FillList(m_styleCombo);
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kStyleSection, L"textStyle", m_strTextStyle, 1000);
    ini.GetValueOfKey(kStyleSection, L"textHeight", m_dTextHeight);
    ini.GetValueOfKey(kStyleSection, L"widthFactor", m_dWidthFactor);
    ini.GetValueOfKey(kStyleSection, L"bShowNumberText", m_nShowNumberText);
    ini.GetValueOfKey(kStyleSection, L"bShowExtent", m_nShowExtent);
    ini.GetValueOfKey(kStyleSection, L"bShowDeviceLinkCount", m_nShowDeviceLinkCount);
    if (!m_strTextStyle.empty())
        CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_strTextStyle);
    updateData(false);
    return true;
}

void CDeviceDisplayStyleDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kTextStyleCombo, m_styleCombo);
    dx.number(kTextHeightEdit, m_dTextHeight);
    dx.range(m_dTextHeight, 0.0001, 10000.0);
    dx.number(kWidthFactorEdit, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.1, 1.5);
    dx.check(kShowNumberCheck, m_nShowNumberText);
    dx.check(kShowExtentCheck, m_nShowExtent);
    dx.check(kShowLinkCountCheck, m_nShowDeviceLinkCount);
}

void CDeviceDisplayStyleDlg::onOK()
{
    if (!updateData(true))
        return;
    m_strTextStyle = CComboBoxUtil::GetSelectedItem(m_styleCombo);
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.SetValueOfKey(kStyleSection, L"textStyle", m_strTextStyle);
    ini.SetValueOfKey(kStyleSection, L"textHeight", m_dTextHeight, CRealText::kDefaultDecimals);
    ini.SetValueOfKey(kStyleSection, L"widthFactor", m_dWidthFactor, CRealText::kDefaultDecimals);
    ini.SetValueOfKey(kStyleSection, L"bShowNumberText", m_nShowNumberText);
    ini.SetValueOfKey(kStyleSection, L"bShowExtent", m_nShowExtent);
    ini.SetValueOfKey(kStyleSection, L"bShowDeviceLinkCount", m_nShowDeviceLinkCount);
    endDialog(kOk);
}
