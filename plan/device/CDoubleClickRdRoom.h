#pragma once

#include "host/editor/DoubleClickEdit.h"

class OstrelRDRoom;

// A double click on a room opens its name and text dialog. Unlike the
// other editors it leaves the pick-first selection as the host left it.
class CDoubleClickRdRoom : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;

private:
    // The dialog on the room, open for write.
    static void EditRoom(OstrelRDRoom* pRoom);
};
