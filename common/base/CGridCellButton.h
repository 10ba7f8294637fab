#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/ui/GridCell.h"

// A grid cell drawn as a push button filling the cell. It has no text of
// its own to show and opens no editor; a click reaches the dialog as for any
// other cell.
class VRELCOMMONLIB_API CGridCellButton : public cad::GridCell {
public:
    bool draw(cad::CellCanvas& canvas, int row, int col, const cad::UiRect& rect, bool eraseBackground) override;
    bool edit(int row, int col, const cad::UiRect& rect, cad::UiPoint point, int id, int character) override;
    void endEdit() override;
};
