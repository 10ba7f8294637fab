/*
 * Draws a frame as four filled strips, each one unit thick and kept within the rectangle.
 */
#include "screenmenu/Draw3dRect.h"

#include "host/ui/CellCanvas.h"

void Draw3dRect(cad::CellCanvas& canvas, const cad::UiRect& rect, cad::ColorRef topLeft, cad::ColorRef bottomRight)
{
    canvas.fill({rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    canvas.fill({rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    // Filled after the topLeft strips, so the bottom-left and top-right corners end up in
    // bottomRight.
    canvas.fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    canvas.fill({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}
