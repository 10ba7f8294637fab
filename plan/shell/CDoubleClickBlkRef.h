#pragma once

#include "host/editor/DoubleClickEdit.h"

// A double click on a block reference only says that editing it is not
// available; the drawing and the selection stay as they are.
class CDoubleClickBlkRef : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;
};
