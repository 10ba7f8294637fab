#pragma once

#include "host/editor/DoubleClickEdit.h"

// Double-clicking a probe marker doubles its size.
class ProbeDoubleClick : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, cad::Point3d pickPoint) override;
    void finishEdit() override;
};
