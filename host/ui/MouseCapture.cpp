/*
 * Keeps one unowned pointer to the capturing control, shared by all callers and null while nothing
 * is captured.
 */
#include "host/ui/MouseCapture.h"

namespace cad {

namespace {
Control* capturingControl = nullptr;
}

void MouseCapture::set(Control* control)
{
    capturingControl = control;
}

void MouseCapture::release()
{
    capturingControl = nullptr;
}

Control* MouseCapture::control()
{
    return capturingControl;
}

} // namespace cad
