/*
 * Fills its cell with a push button and answers edit requests with true without opening an editor.
 */
#include "common/base/CGridCellButton.h"

#include "host/ui/CellCanvas.h"

bool CGridCellButton::draw(cad::CellCanvas& canvas, int, int, const cad::UiRect& rect, bool)
{
    canvas.pushButton(rect);
    return true;
}

bool CGridCellButton::edit(int, int, const cad::UiRect&, cad::UiPoint, int, int)
{
    return true;
}

void CGridCellButton::endEdit() {}
