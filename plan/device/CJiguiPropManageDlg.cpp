/*
 * Carries a cabinet's values from the caller through the members to the edit controls and back.
 * SetProperties has to run before the dialog is shown, and GetProperties after OK then returns the
 * checked values. The name and its text settings live in the base class, whose onOK reads the
 * controls and calls CheckDetails between its own checks.
 */
#include "plan/device/CJiguiPropManageDlg.h"

#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kJiguiSpecEdit = 394;
constexpr int kJiguiUnitEdit = 440;
constexpr int kJiguiRemarkEdit = 441;
constexpr int kJiguiRackNumberEdit = 442;

} // namespace

CJiguiPropManageDlg::CJiguiPropManageDlg(cad::Dialog* pParent) : CNamedTextDlg(IDD, pParent) {}

CJiguiPropManageDlg::~CJiguiPropManageDlg() = default;

void CJiguiPropManageDlg::SetProperties(const std::wstring& strName, const std::wstring& strSpec,
                                        const std::wstring& strUnit, const std::wstring& strRemark,
                                        const std::wstring& strRackNumber, const cad::ObjectId& textStyleId,
                                        double dTextHeight, double dWidthFactor)
{
    SetNamedText(strName, textStyleId, dTextHeight, dWidthFactor);
    m_strSpec = strSpec;
    m_strUnit = strUnit;
    m_strRemark = strRemark;
    m_strRackNumber = strRackNumber;
}

void CJiguiPropManageDlg::GetProperties(std::wstring& strName, std::wstring& strSpec, std::wstring& strUnit,
                                        std::wstring& strRemark, std::wstring& strRackNumber,
                                        cad::ObjectId& textStyleId, double& dTextHeight, double& dWidthFactor) const
{
    GetNamedText(strName, textStyleId, dTextHeight, dWidthFactor);
    strSpec = m_strSpec;
    strUnit = m_strUnit;
    strRemark = m_strRemark;
    strRackNumber = m_strRackNumber;
}

void CJiguiPropManageDlg::doDataExchange(cad::DataExchange& dx)
{
    CNamedTextDlg::doDataExchange(dx);
    dx.text(kJiguiSpecEdit, m_strSpec);
    dx.text(kJiguiUnitEdit, m_strUnit);
    dx.text(kJiguiRemarkEdit, m_strRemark);
    dx.text(kJiguiRackNumberEdit, m_strRackNumber);
}

bool CJiguiPropManageDlg::CheckDetails()
{
    // Remark and rack number may stay empty, so they only lose their trailing blanks and are never
    // a reason to refuse.
    m_strRemark = CStringUtil::TrimRight(m_strRemark);
    m_strRackNumber = CStringUtil::TrimRight(m_strRackNumber);
    // The && stops at the first refusal, so the user gets one message at a time, the size before
    // the unit.
    return TrimmedNotEmpty(m_strSpec, L"请输入有效的规格.") && TrimmedNotEmpty(m_strUnit, L"请输入有效的单位.");
}
