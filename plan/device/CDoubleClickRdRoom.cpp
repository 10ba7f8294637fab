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

    const CNamedText room = dialog.GetProperties();
    pRoom->SetName(room.Name.c_str());
    pRoom->SetTextHeight(room.TextHeight * scale);
    pRoom->SetTextStyleId(room.TextStyleId);
    pRoom->SetWidthFactor(room.WidthFactor);
}
