#include "plan/wiring/CAddEditPipeInstanceDlg.h"

#include "plan/wiring/CSelectPipeInfoDlg.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kInstanceMaterialEdit = 435;
constexpr int kInstanceSpecEdit = 394;
constexpr int kInstanceUnitEdit = 440;
constexpr int kInstanceFormulaEdit = 444;
constexpr int kInstanceRemarkEdit = 441;
constexpr int kInstanceElevationEdit = 217;
constexpr int kInstanceLineWidthEdit = 402;
constexpr int kInstanceCountEdit = 491;
constexpr int kSelectFromDatabaseButton = 678;

} // namespace

CAddEditPipeInstanceDlg::CAddEditPipeInstanceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kSelectFromDatabaseButton, [this] { OnSelectFromDatabase(); });
}

CAddEditPipeInstanceDlg::~CAddEditPipeInstanceDlg() = default;

void CAddEditPipeInstanceDlg::SetPipeInstance(double dElevation, int nPipeCount, double dLineWidth,
                                              const std::wstring& strFormula, const std::wstring& strMaterialName,
                                              const std::wstring& strRemark, const std::wstring& strSpec,
                                              const std::wstring& strUnit)
{
    m_dElevation = dElevation;
    m_nPipeCount = nPipeCount;
    m_dLineWidth = dLineWidth;
    m_strFormula = strFormula;
    m_strMaterialName = strMaterialName;
    m_strRemark = strRemark;
    m_strSpec = strSpec;
    m_strUnit = strUnit;
}

CPipeInstanceValues CAddEditPipeInstanceDlg::GetPipeInstance() const
{
    return {m_dElevation, m_nPipeCount,      m_dLineWidth, m_strFormula,
            m_strMaterialName, m_strRemark, m_strSpec,    m_strUnit};
}

void CAddEditPipeInstanceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kInstanceMaterialEdit, m_strMaterialName);
    dx.text(kInstanceSpecEdit, m_strSpec);
    dx.text(kInstanceUnitEdit, m_strUnit);
    dx.text(kInstanceFormulaEdit, m_strFormula);
    dx.text(kInstanceRemarkEdit, m_strRemark);
    dx.number(kInstanceElevationEdit, m_dElevation);
    dx.number(kInstanceLineWidthEdit, m_dLineWidth);
    dx.range(m_dLineWidth, 0.0, 100.0);
    dx.number(kInstanceCountEdit, m_nPipeCount);
    dx.range(m_nPipeCount, 1, 100);
}

bool CAddEditPipeInstanceDlg::onKeepFocus() { return true; }

void CAddEditPipeInstanceDlg::OnSelectFromDatabase()
{
    CSelectPipeInfoDlg dialog;
    if (dialog.doModal() != cad::Dialog::kOk || !dialog.IsSelected())
        return;
    const CPipe& chosen = dialog.GetSelectedPipe();
    m_dElevation = chosen.Elevation;
    m_dLineWidth = chosen.LineWidth;
    m_strFormula = chosen.Formula;
    m_strMaterialName = chosen.MaterialName;
    m_strRemark = chosen.Remark;
    m_strSpec = chosen.Spec;
    m_strUnit = chosen.Unit;
    updateData(false);
}
