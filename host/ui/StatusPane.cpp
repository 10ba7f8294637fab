/*
 * Left clicks go to clickHook when one is set; the other mouse handlers do nothing unless
 * overridden.
 */
#include "host/ui/StatusPane.h"

namespace cad {

StatusPane::StatusPane() = default;

StatusPane::~StatusPane() = default;

void StatusPane::onLButtonDown(UiPoint point)
{
    if (clickHook)
        clickHook(point);
}

void StatusPane::onRButtonDown(UiPoint) {}

void StatusPane::onLButtonDblClk(UiPoint) {}

} // namespace cad
