#include "plan/device/CDoubleClickRdRoom.h"

#include "plan/device/CEditRdRoomDlg.h"
#include "appcommon/CDoubleClickEditFrame.h"

#include "entities/device/OstrelRDRoom.h"

void CDoubleClickRdRoom::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* room = OstrelRDRoom::cast(pEnt))
        CDoubleClickEditFrame::Run(room, [room] { EditRoom(room); });
}

void CDoubleClickRdRoom::finishEdit() {}

void CDoubleClickRdRoom::EditRoom(OstrelRDRoom* pRoom)
{
    const int scale = CDoubleClickEditFrame::LabelScale();
    CEditRdRoomDlg dialog;
    dialog.SetProperties(pRoom->GetName(), pRoom->GetTextStyleId(), pRoom->GetTextHeight() / scale,
                         pRoom->GetWidthFactor());
    if (dialog.doModal() != cad::Dialog::kOk)
        return;

    std::wstring name;
    cad::ObjectId styleId;
    double height = 0.0;
    double widthFactor = 0.0;
    dialog.GetProperties(name, styleId, height, widthFactor);
    pRoom->SetName(name.c_str());
    pRoom->SetTextHeight(height * scale);
    pRoom->SetTextStyleId(styleId);
    pRoom->SetWidthFactor(widthFactor);
}
