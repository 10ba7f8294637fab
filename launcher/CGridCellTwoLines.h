#pragma once

#include "host/ui/GridCell.h"

#include <string>

// A grid cell showing two texts one above the other with a dotted line
// between them, on a dark green background while its state flag is 1. A
// fixed (header) cell draws its ordinary text instead.
class CGridCellTwoLines : public cad::GridCell {
public:
    static constexpr cad::ColorRef kActiveBackground = cad::rgb(34, 139, 34);

    bool draw(cad::CellCanvas& canvas, int row, int col, const cad::UiRect& rect, bool eraseBackground) override;
    cad::UiPoint extent() const override;

protected:
    virtual std::wstring UpperText() const = 0;
    virtual std::wstring LowerText() const = 0;
    virtual bool IsActive() const = 0;
    virtual cad::UiPoint MinimumExtent() const = 0;

private:
    void DrawCentred(cad::CellCanvas& canvas, const cad::UiRect& half, const std::wstring& text) const;
};
