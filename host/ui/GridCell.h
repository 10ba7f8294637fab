#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"
#include "host/ui/GridCellId.h"
#include "host/ui/GridCellRange.h"
#include "host/ui/UiRect.h"

#include <cstdint>
#include <string>

namespace cad {

class CellCanvas;
class Grid;

// A cell of the grid: the plain text cell with an in-place editor. Other
// cell types derive from it and override draw, edit and endEdit; a grid
// creates cells of a type through a factory (Grid::setCellType), so the
// system's own cell classes plug in the same way.
class CAD_API GridCell {
public:
    // State bits.
    static constexpr unsigned kFocused = 0x01;
    static constexpr unsigned kSelected = 0x02;
    static constexpr unsigned kDropHighlighted = 0x04;
    static constexpr unsigned kReadOnly = 0x08;
    static constexpr unsigned kFixed = 0x10;
    static constexpr unsigned kFixedRow = 0x20;
    static constexpr unsigned kFixedCol = 0x40;
    static constexpr unsigned kModified = 0x80;

    GridCell();
    virtual ~GridCell();

    Grid* grid() const { return grid_; }
    void setGrid(Grid* grid) { grid_ = grid; }

    std::wstring text() const { return text_; }
    void setText(const std::wstring& text) { text_ = text; }
    std::uintptr_t data() const { return data_; }
    void setData(std::uintptr_t data) { data_ = data; }
    int image() const { return image_; }
    void setImage(int image) { image_ = image; }
    unsigned state() const { return state_; }
    void setState(unsigned state) { state_ = state; }
    unsigned format() const { return format_; }
    void setFormat(unsigned format) { format_ = format; }
    ColorRef bkColor() const { return bkColor_; }
    void setBkColor(ColorRef color) { bkColor_ = color; }
    ColorRef fgColor() const { return fgColor_; }
    void setFgColor(ColorRef color) { fgColor_ = color; }
    int margin() const { return margin_; }
    void setMargin(int margin) { margin_ = margin; }
    bool isReadOnly() const { return (state_ & kReadOnly) != 0; }
    bool isFixed() const { return (state_ & kFixed) != 0; }

    // Merging: the top-left cell of a merged block holds its range; the
    // cells it covers point at it.
    bool isMerged() const { return mergeRange_.count() > 1; }
    GridCellRange mergeRange() const { return mergeRange_; }
    void setMergeRange(const GridCellRange& range) { mergeRange_ = range; }
    GridCellId mergedWith() const { return mergedWith_; }
    void setMergedWith(const GridCellId& origin) { mergedWith_ = origin; }

    // Copies text, data, image, state, format, colours and margin from
    // another cell (when the type of a cell changes).
    void copyFrom(const GridCell& other);

    // Draws the cell into the canvas; true when drawn.
    virtual bool draw(CellCanvas& canvas, int row, int col, const UiRect& rect, bool eraseBackground);
    // Opens the in-place editor (the plain cell: an edit box holding the
    // text); true when the cell handled the request.
    virtual bool edit(int row, int col, const UiRect& rect, UiPoint point, int id, int character);
    // Closes the editor, handing its text to the grid.
    virtual void endEdit();
    // Whether the editor may end with this text (combo lists, numbers).
    virtual bool validateEdit(const std::wstring& text) const;
    // A click inside the cell, relative to its top-left corner.
    virtual void onClick(UiPoint pointInCell);
    // Width and height the cell needs for its content, in pixels.
    virtual UiPoint extent() const;

    // The open editor, if any: the driver types into it.
    bool isEditing() const { return editing_; }
    std::wstring editText() const { return editText_; }
    void setEditText(const std::wstring& text) { editText_ = text; }
    void cancelEdit() { editing_ = false; }

protected:
    // Text width in pixels by the dialog font's fixed metrics.
    static int textWidth(const std::wstring& text);

private:
    Grid* grid_ = nullptr;
    std::wstring text_;
    std::uintptr_t data_ = 0;
    int image_ = -1;
    unsigned state_ = 0;
    unsigned format_ = 0;
    ColorRef bkColor_ = kDefaultColor;
    ColorRef fgColor_ = kDefaultColor;
    int margin_ = 3;
    GridCellRange mergeRange_;
    GridCellId mergedWith_;
    bool editing_ = false;
    int editRow_ = -1, editCol_ = -1;
    std::wstring editText_;
};

} // namespace cad
