/*
 * Edits a cabinet's texts and text format after a double click. startEdit passes the cabinet to
 * the shared edit frame, which is given EditCabinet to run; that fills the dialog, and only OK
 * writes the values back.
 */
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
    // Zero decimals keep the text whole: 600, 800 and 2000 give "600*800*2000".
    return CConvertUtil::ToString(pCabinet->GetLength(), 0, false) + L"*" +
           CConvertUtil::ToString(pCabinet->GetWidth(), 0, false) + L"*" +
           CConvertUtil::ToString(pCabinet->GetHeight(), 0, false);
}

} // namespace

void CDoubleClickJiGui::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* cabinet = OstrelRdJiGui::cast(pEnt))
        CDoubleClickEditFrame::Run(cabinet, [cabinet] { EditCabinet(cabinet); });
    // The pick-first selection is cleared even when the entity was not a cabinet.
    cad::ssSetFirst(nullptr);
}

void CDoubleClickJiGui::finishEdit() {}

void CDoubleClickJiGui::EditCabinet(OstrelRdJiGui* pCabinet)
{
    const int scale = CDoubleClickEditFrame::LabelScale();
    std::wstring spec = pCabinet->GetSpec();
    // The substitutes go only into local strings, so a cancelled dialog leaves the cabinet's empty
    // fields empty.
    if (spec.empty())
        spec = CabinetSizeText(pCabinet);
    std::wstring unit = pCabinet->GetUnit();
    if (unit.empty())
        unit = L"架";

    CJiguiPropManageDlg dialog;
    dialog.SetTextHeightScale(scale);
    // The dialog works with the height divided by the label scale: 350 at scale 100 shows as 3.5,
    // and OK multiplies it back to 350. Both steps must use the same scale.
    dialog.SetCabinetData(pCabinet->GetName(), spec, unit, pCabinet->GetRemark(), pCabinet->GetSequenceNumber(),
                          pCabinet->GetTextStyleId(), pCabinet->GetTextHeight() / scale,
                          pCabinet->GetWidthFactor());
    if (dialog.doModal() != cad::Dialog::kOk)
        return;

    std::wstring strName, strRemark, strRackNumber;
    cad::ObjectId textStyleId;
    double dTextHeight = 0.0;
    double dWidthFactor = 0.0;
    dialog.GetCabinetData(strName, spec, unit, strRemark, strRackNumber, textStyleId, dTextHeight, dWidthFactor);
    pCabinet->SetName(strName.c_str());
    pCabinet->SetSpec(spec.c_str());
    pCabinet->SetUnit(unit.c_str());
    pCabinet->SetRemark(strRemark.c_str());
    pCabinet->SetSequenceNumber(strRackNumber.c_str());
    pCabinet->SetTextStyleId(textStyleId);
    pCabinet->SetTextHeight(dTextHeight * scale);
    pCabinet->SetWidthFactor(dWidthFactor);
}
