#pragma once

#include "host/ui/GridCell.h"

namespace cad {

// A cell with a check box before its text; a click toggles it (unless the
// cell is read-only); it opens no editor.
class CAD_API GridCellCheck : public GridCell {
public:
    // 0 unchecked, 1 checked, 2 indeterminate.
    int check() const { return check_; }
    void setCheck(int state) { check_ = state; }

    bool draw(CellCanvas& canvas, int row, int col, const UiRect& rect, bool eraseBackground) override;
    bool edit(int row, int col, const UiRect& rect, UiPoint point, int id, int character) override;
    void onClick(UiPoint pointInCell) override;
    UiPoint extent() const override;

private:
    int check_ = 0;
};

} // namespace cad
