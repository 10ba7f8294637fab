/*
 * Edits a room's name and text format after a double click, through the shared edit frame; other
 * entities are ignored.
 */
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
    dialog.SetTextHeightScale(scale);
    // Height is divided by the label scale for display and multiplied by it on return: 500 at
    // scale 100 shows as 5.
    dialog.SetRoomData(pRoom->GetName(), pRoom->GetTextStyleId(), pRoom->GetTextHeight() / scale,
                       pRoom->GetWidthFactor());
    // Leaving here on cancel comes before the first setter, so the room keeps its values.
    if (dialog.doModal() != cad::Dialog::kOk)
        return;

    std::wstring strName;
    cad::ObjectId textStyleId;
    double dTextHeight = 0.0;
    double dWidthFactor = 0.0;
    dialog.GetRoomData(strName, textStyleId, dTextHeight, dWidthFactor);
    pRoom->SetName(strName.c_str());
    pRoom->SetTextHeight(dTextHeight * scale);
    pRoom->SetTextStyleId(textStyleId);
    pRoom->SetWidthFactor(dWidthFactor);
}
