#pragma once

#include "host/ui/ColorRef.h"
#include "host/ui/UiRect.h"

namespace cad {
class CellCanvas;
}

// A one-pixel 3-D frame: one colour along the left and top edges, the other
// along the bottom and right edges (raised with the light colour first,
// sunken with the dark one first).
void Draw3dRect(cad::CellCanvas& canvas, const cad::UiRect& rect, cad::ColorRef topLeft, cad::ColorRef bottomRight);
