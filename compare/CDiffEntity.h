#pragma once

#include "host/base/ObjectId.h"

// One difference of a comparison: the entity and the drawing it lies in
// (0 drawing 1, 1 drawing 2).
class CDiffEntity {
public:
    cad::ObjectId m_id;
    int m_nDrawing = 0;

    // Zooms both drawings of the file pair to twice the entity's extents and
    // highlights it in its own drawing (the last one shown goes back to
    // normal); false when there is no pair or the entity cannot be shown.
    bool Show() const;
};
