#pragma once

#include "host/editor/DoubleClickEdit.h"

// A double click on a pipe opens the pipe dialog on its values and stores
// them on OK.
class CDoubleClickPipe : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;
};
