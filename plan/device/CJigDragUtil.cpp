/*
 * Draws the line between a sample that changes nothing, which spares a rebuild, and a finished
 * drag, where an unmoved point still counts as picked.
 */
#include "plan/device/CJigDragUtil.h"

cad::Jig::DragStatus CJigDragUtil::DragToPick(cad::Jig& jig)
{
    const cad::Jig::DragStatus status = jig.drag();
    if (status != cad::Jig::DragStatus::noChange)
        return status;
    jig.update();
    return cad::Jig::DragStatus::normal;
}

cad::Jig::DragStatus CJigDragUtil::SampleStatus(cad::Point3d& lastSample, const cad::Point3d& sampled,
                                                cad::Jig::DragStatus acquired)
{
    // Even an unmoved point passes on a status other than normal.
    if (sampled == lastSample)
        return acquired != cad::Jig::DragStatus::normal ? acquired : cad::Jig::DragStatus::noChange;
    lastSample = sampled;
    return acquired;
}
