/*
 * Draws and measures a cell whose two texts come from the subclass through UpperText and
 * LowerText. Drawing picks the background from IsActive, splits the area inside the margins into
 * two halves, centres one text in each and rules a dotted line between them. Measuring uses the
 * same texts, but never goes below the subclass's minimum extent.
 */
#include "launcher/CGridCellTwoLines.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Grid.h"
#include "host/ui/SystemColors.h"

#include <algorithm>

namespace {

// The height of one line of the dialog font, as plain cells measure it.
constexpr int kTwoLineTextHeight = 12;

} // namespace

bool CGridCellTwoLines::draw(cad::CellCanvas& canvas, int row, int col, const cad::UiRect& rect, bool eraseBackground)
{
    // Set anew on each draw, so a changed state shows at the next repaint and any other background
    // given to the cell is overwritten.
    setBkColor(IsActive() ? kActiveBackground : cad::kDefaultColor);
    if (isFixed())
        return GridCell::draw(canvas, row, col, rect, eraseBackground);
    if (eraseBackground) {
        const cad::ColorRef gridColor = grid() ? grid()->textBkColor() : 0xFFFFFFu;
        canvas.fill(rect, bkColor() != cad::kDefaultColor ? bkColor() : gridColor);
    }
    // Texts stay inside the margins, while the dotted line below runs across the full cell width.
    const cad::UiRect text{rect.left + margin(), rect.top + margin(), rect.right - margin(), rect.bottom - margin()};
    const int middle = text.top + text.height() / 2;
    DrawCentred(canvas, {text.left, text.top, text.right, middle}, UpperText());
    DrawCentred(canvas, {text.left, middle, text.right, text.bottom}, LowerText());
    canvas.dottedLine({rect.left, middle, rect.right, middle + 1}, cad::SystemColors::get(cad::SystemColor::grayText));
    return true;
}

void CGridCellTwoLines::DrawCentred(cad::CellCanvas& canvas, const cad::UiRect& half, const std::wstring& text) const
{
    // The width is capped at the half's, so a longer text starts at the left edge instead of left
    // of it: 40 in a half of 100 starts 30 in, 140 starts at 0.
    const int width = std::min(textWidth(text), half.width());
    const int left = half.left + (half.width() - width) / 2;
    const cad::ColorRef ink = fgColor() != cad::kDefaultColor ? fgColor() : grid() ? grid()->textColor() : 0;
    canvas.text({left, half.top, left + width, half.bottom}, text, ink);
}

cad::UiPoint CGridCellTwoLines::extent() const
{
    const cad::UiPoint minimum = MinimumExtent();
    const int border = isFixed() ? 2 : 1;
    const int width = std::max(textWidth(UpperText()), textWidth(LowerText())) + border;
    // Two lines of 12 and a border of 1 make 25, so a minimum height of 50 decides the result.
    const int height = 2 * kTwoLineTextHeight + border;
    return {std::max(width, minimum.x), std::max(height, minimum.y)};
}
