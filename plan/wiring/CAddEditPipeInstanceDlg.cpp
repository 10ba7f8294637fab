/*
 * Moves the values of a pipe between the caller, the dialog's controls and a conduit type picked
 * from the database. All paths meet in m_values: SetPipeInstance fills it before the dialog is
 * shown, doDataExchange carries it to and from the controls, and GetPipeInstance hands it back. A
 * pick in CSelectPipeInfoDlg overwrites seven of its eight fields.
 */
#include "plan/wiring/CAddEditPipeInstanceDlg.h"

#include "plan/wiring/CSelectPipeInfoDlg.h"

#include "common/drawing/CDwgScaleUtil.h"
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
    // The values go in by position, so their order has to stay that of the fields of
    // CPipeInstanceValues; two strings swapped here would still compile.
    m_values = {dElevation, nPipeCount, dLineWidth, strFormula, strMaterialName, strRemark, strSpec, strUnit};
}

CPipeInstanceValues CAddEditPipeInstanceDlg::GetPipeInstance() const { return m_values; }

void CAddEditPipeInstanceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kInstanceMaterialEdit, m_values.MaterialName);
    dx.text(kInstanceSpecEdit, m_values.Spec);
    dx.text(kInstanceUnitEdit, m_values.Unit);
    dx.text(kInstanceFormulaEdit, m_values.Formula);
    dx.text(kInstanceRemarkEdit, m_values.Remark);
    dx.number(kInstanceElevationEdit, m_values.Elevation, CDwgScaleUtil::kMostUnitsPerMetre);
    dx.number(kInstanceLineWidthEdit, m_values.LineWidth);
    // A range check follows the exchange of its own field, since it tests the value that exchange
    // has just read.
    dx.range(m_values.LineWidth, 0.0, 100.0);
    dx.number(kInstanceCountEdit, m_values.PipeCount);
    dx.range(m_values.PipeCount, 1, 100);
}

bool CAddEditPipeInstanceDlg::onKeepFocus() { return true; }

void CAddEditPipeInstanceDlg::OnSelectFromDatabase()
{
    CSelectPipeInfoDlg dialog;
    // OK alone is not enough: without a selected pipe there is nothing to copy, and m_values stays
    // as it was.
    if (dialog.doModal() != cad::Dialog::kOk || !dialog.IsSelected())
        return;
    const CPipe& chosen = dialog.GetSelectedPipe();
    m_values.Elevation = chosen.Elevation;
    m_values.LineWidth = chosen.LineWidth;
    m_values.Formula = chosen.Formula;
    m_values.MaterialName = chosen.MaterialName;
    m_values.Remark = chosen.Remark;
    m_values.Spec = chosen.Spec;
    m_values.Unit = chosen.Unit;
    // The copies above reach m_values only; this call writes them to the controls.
    updateData(false);
}
