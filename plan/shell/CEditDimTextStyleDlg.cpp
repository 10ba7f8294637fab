#include "plan/shell/CEditDimTextStyleDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kDimStyleCombo = 465;
constexpr int kDimStyleHeightEdit = 386;
constexpr int kDimStyleWidthFactorEdit = 615;
constexpr int kDimStyleRotateCheck = 686;
constexpr int kDimStyleRotationEdit = 687;
const wchar_t* const kDimStyleSection = L"EditDimTextStyleDlg";

} // namespace

CEditDimTextStyleDlg::CEditDimTextStyleDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CEditDimTextStyleDlg::~CEditDimTextStyleDlg() = default;

void CEditDimTextStyleDlg::GetTextStyle(std::wstring& strStyleName, double& dTextHeight, double& dWidthFactor,
                                        bool& bRotate, double& dRotation) const
{
    strStyleName = m_strStyleName;
    dTextHeight = m_dTextHeight;
    dWidthFactor = m_dWidthFactor;
    bRotate = m_nRotate != 0;
    dRotation = m_dRotation;
}

bool CEditDimTextStyleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CTextStyleUtil::FillList(m_styleCombo);
    if (m_styleCombo.count() > 0)
        m_styleCombo.setCurSel(0);
    LoadSettings();
    CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_strStyleName);
    updateData(false);
    return true;
}

void CEditDimTextStyleDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDimStyleCombo, m_styleCombo);
    dx.number(kDimStyleHeightEdit, m_dTextHeight);
    dx.range(m_dTextHeight, 0.0001, 100000.0);
    dx.number(kDimStyleWidthFactorEdit, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.0001, 100000.0);
    dx.check(kDimStyleRotateCheck, m_nRotate);
    dx.number(kDimStyleRotationEdit, m_dRotation);
}

void CEditDimTextStyleDlg::onOK()
{
    if (!updateData(true))
        return;
    m_strStyleName = CComboBoxUtil::GetSelectedItem(m_styleCombo);
    SaveSettings();
    endDialog(kOk);
}

void CEditDimTextStyleDlg::LoadSettings()
{
    const CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
    settings.GetValueOfKey(kDimStyleSection, L"textStyleName", m_strStyleName);
    settings.GetValueOfKey(kDimStyleSection, L"textHeight", m_dTextHeight);
    settings.GetValueOfKey(kDimStyleSection, L"widthFactor", m_dWidthFactor);
    settings.GetValueOfKey(kDimStyleSection, L"bTextRotation", m_nRotate);
    settings.GetValueOfKey(kDimStyleSection, L"rotation", m_dRotation);
}

void CEditDimTextStyleDlg::SaveSettings() const
{
    const CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
    settings.SetValueOfKey(kDimStyleSection, L"textStyleName", m_strStyleName);
    settings.SetValueOfKey(kDimStyleSection, L"textHeight", m_dTextHeight, 2);
    settings.SetValueOfKey(kDimStyleSection, L"widthFactor", m_dWidthFactor, 2);
    settings.SetValueOfKey(kDimStyleSection, L"bTextRotation", m_nRotate);
    settings.SetValueOfKey(kDimStyleSection, L"rotation", m_dRotation, 2);
}
