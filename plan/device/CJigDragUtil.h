#pragma once

#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

// The drags of the placing commands.
class CJigDragUtil {
public:
    // Runs the drag. A point picked where the cursor last rested is a pick
    // all the same (the sampler calls it no change): the jig is updated with
    // it and the drag answers normal.
    static cad::Jig::DragStatus DragToPick(cad::Jig& jig);
    // The status of a sample: no change for a point equal to the last one
    // (kept per jig class, so nothing is rebuilt for it), else the
    // acquisition's status, the point then becoming the last one.
    static cad::Jig::DragStatus SampleStatus(cad::Point3d& lastSample, const cad::Point3d& sampled,
                                             cad::Jig::DragStatus acquired);
};
