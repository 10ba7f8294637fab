#pragma once

#include "host/editor/DoubleClickEdit.h"

// Block references are not edited by double click: the module says so.
class CDoubleClickBlkRef : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;
};
