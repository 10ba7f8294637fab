/*
 * Puts a 16-pixel check box strip at the left of the plain cell and leaves the text part to
 * GridCell, moving its rectangle right and widening its extent by the same 16.
 */
#include "host/ui/GridCellCheck.h"

#include "host/ui/CellCanvas.h"

namespace cad {

bool GridCellCheck::draw(CellCanvas& canvas, int row, int col, const UiRect& rect, bool eraseBackground)
{
    canvas.checkBox({rect.left, rect.top, rect.left + 16, rect.bottom}, check_);
    const UiRect textRect{rect.left + 16, rect.top, rect.right, rect.bottom};
    return GridCell::draw(canvas, row, col, textRect, eraseBackground);
}

bool GridCellCheck::edit(int, int, const UiRect&, UiPoint, int, int) { return false; }

void GridCellCheck::onClick(UiPoint)
{
    if (!isReadOnly())
        check_ = check_ == 1 ? 0 : 1;
}

UiPoint GridCellCheck::extent() const
{
    UiPoint e = GridCell::extent();
    e.x += 16;
    return e;
}

} // namespace cad
