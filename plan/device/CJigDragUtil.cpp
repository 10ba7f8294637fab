#include "plan/device/CJigDragUtil.h"

cad::Jig::DragStatus CJigDragUtil::DragToPick(cad::Jig& jig)
{
    const cad::Jig::DragStatus status = jig.drag();
    if (status != cad::Jig::DragStatus::noChange)
        return status;
    jig.update();
    return cad::Jig::DragStatus::normal;
}
