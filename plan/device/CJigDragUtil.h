#pragma once

#include "host/editor/Jig.h"

// The drags of the placing commands.
class CJigDragUtil {
public:
    // Runs the drag. A point picked where the cursor last rested is a pick
    // all the same (the sampler calls it no change): the jig is updated with
    // it and the drag answers normal.
    static cad::Jig::DragStatus DragToPick(cad::Jig& jig);
};
