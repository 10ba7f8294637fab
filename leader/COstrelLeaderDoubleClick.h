#pragma once

#include "host/editor/DoubleClickEdit.h"

class OstrelLeader;

// A double click on a leader opens its edit dialog; OK changes the leader.
class COstrelLeaderDoubleClick : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;

private:
    // The dialog on the leader, open for write.
    static void EditLeader(OstrelLeader* pLeader);
};
