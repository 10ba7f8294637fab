/*
 * Implements the plain text cell that other cell types build on: its painting, size and editing
 * state. edit() only records the position and a working copy of the text; endEdit() passes that
 * copy and position to the grid, and text_ itself is not written here. A cell without a grid still
 * draws, with fallback colours.
 */
#include "host/ui/GridCell.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/DialogFont.h"
#include "host/ui/Grid.h"

#include <algorithm>

namespace cad {

GridCell::GridCell() = default;

GridCell::~GridCell() = default;

// The grid pointer and the editing fields stay as they are, so the target keeps its own owner and
// editor.
void GridCell::copyFrom(const GridCell& other)
{
    text_ = other.text_;
    data_ = other.data_;
    image_ = other.image_;
    state_ = other.state_;
    format_ = other.format_;
    bkColor_ = other.bkColor_;
    fgColor_ = other.fgColor_;
    margin_ = other.margin_;
    mergeRange_ = other.mergeRange_;
    mergedWith_ = other.mergedWith_;
}

bool GridCell::draw(CellCanvas& canvas, int, int, const UiRect& rect, bool eraseBackground)
{
    if (eraseBackground) {
        const ColorRef gridColor = !grid_ ? 0xFFFFFFu : isFixed() ? grid_->fixedBkColor() : grid_->textBkColor();
        canvas.fill(rect, bkColor_ != kDefaultColor ? bkColor_ : gridColor);
    }
    canvas.text(rect, text_, fgColor_ != kDefaultColor ? fgColor_ : grid_ ? grid_->textColor() : 0);
    return true;
}

bool GridCell::edit(int row, int col, const UiRect&, UiPoint, int, int)
{
    editing_ = true;
    editRow_ = row;
    editCol_ = col;
    editText_ = text_;
    return true;
}

void GridCell::endEdit()
{
    if (!editing_)
        return;
    // Cleared before the grid is called, so a nested endEdit() returns at once.
    editing_ = false;
    if (grid_)
        grid_->finishEdit(editRow_, editCol_, editText_);
}

bool GridCell::validateEdit(const std::wstring&) const { return true; }

void GridCell::onClick(UiPoint) {}

int GridCell::textWidth(const std::wstring& text)
{
    return DialogFont::textWidth(text);
}

UiPoint GridCell::extent() const
{
    // One line more than the breaks: with margin 3, empty text needs 12 + 6 = 18 pixels of height
    // and "a\nb" needs 30.
    const int lines = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), L'\n'));
    return {textWidth(text_) + 2 * margin_, lines * 12 + 2 * margin_};
}

} // namespace cad
