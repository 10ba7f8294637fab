#include "plan/device/CDoubleClickJiGui.h"

#include "plan/device/CJiguiPropManageDlg.h"
#include "appcommon/CDoubleClickEditFrame.h"

#include "common/base/CConvertUtil.h"

#include "entities/device/OstrelRdJiGui.h"

#include "host/editor/SelectionSets.h"

namespace {

// Length*width*height in whole millimetres.
std::wstring CabinetSizeText(const OstrelRdJiGui* pCabinet)
{
    return CConvertUtil::ToString(pCabinet->GetLength(), 0, false) + L"*" +
           CConvertUtil::ToString(pCabinet->GetWidth(), 0, false) + L"*" +
           CConvertUtil::ToString(pCabinet->GetHeight(), 0, false);
}

} // namespace

void CDoubleClickJiGui::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* cabinet = OstrelRdJiGui::cast(pEnt))
        CDoubleClickEditFrame::Run(cabinet, [cabinet] { EditCabinet(cabinet); });
    cad::ssSetFirst(nullptr);
}

void CDoubleClickJiGui::finishEdit() {}

void CDoubleClickJiGui::EditCabinet(OstrelRdJiGui* pCabinet)
{
    const int scale = CDoubleClickEditFrame::LabelScale();
    std::wstring spec = pCabinet->GetSpec();
    if (spec.empty())
        spec = CabinetSizeText(pCabinet);
    std::wstring unit = pCabinet->GetUnit();
    if (unit.empty())
        unit = L"架";

    CJiguiPropManageDlg dialog;
    dialog.SetProperties(pCabinet->GetName(), spec, unit, pCabinet->GetRemark(), pCabinet->GetSequenceNumber(),
                         pCabinet->GetTextStyleId(), pCabinet->GetTextHeight() / scale,
                         pCabinet->GetWidthFactor());
    if (dialog.doModal() != cad::Dialog::kOk)
        return;

    const CCabinetProperties cabinet = dialog.GetProperties();
    pCabinet->SetName(cabinet.Label.Name.c_str());
    pCabinet->SetSpec(cabinet.Spec.c_str());
    pCabinet->SetUnit(cabinet.Unit.c_str());
    pCabinet->SetRemark(cabinet.Remark.c_str());
    pCabinet->SetSequenceNumber(cabinet.RackNumber.c_str());
    pCabinet->SetTextStyleId(cabinet.Label.TextStyleId);
    pCabinet->SetTextHeight(cabinet.Label.TextHeight * scale);
    pCabinet->SetWidthFactor(cabinet.Label.WidthFactor);
}
