/*
 * Reads and changes one border item of a block by mapping it to the side lines stored in the
 * formats of individual cells. Reading samples one cell that lies on the item, while writing
 * visits every cell of the block through ExcelRange::format and picks those the item touches. The
 * setters check their value before the first cell is changed, so a rejected value leaves the sheet
 * as it was.
 */
#include "host/data/ExcelBorder.h"

#include "host/data/DataErrors.h"

#include <algorithm>
#include <iterator>

namespace cad {

BorderLine ExcelBorder::line() const
{
    const CellArea& a = range_.area();
    // Takes sheet coordinates and turns them into the 1-based offsets item() expects: in a block
    // starting at row 5, row 8 becomes offset 4, and item() gives back 5 + 4 - 1 = 8.
    auto formatAt = [&](int32_t row, int32_t column) { return range_.item(row - a.row + 1, column - a.column + 1).firstFormat(); };
    switch (index_) {
    case xl::edgeLeft:
        return formatAt(a.row, a.column).left;
    case xl::edgeTop:
        return formatAt(a.row, a.column).top;
    case xl::edgeBottom:
        return formatAt(a.lastRow(), a.column).bottom;
    case xl::edgeRight:
        return formatAt(a.row, a.lastColumn()).right;
    // A block one column wide has no inside vertical line, so a default line is returned.
    case xl::insideVertical:
        return a.columns > 1 ? formatAt(a.row, a.column).right : BorderLine{};
    default:
        return a.rows > 1 ? formatAt(a.row, a.column).bottom : BorderLine{};
    }
}

// An edge line goes on the cells along that edge; an inside line on both
// cells that meet across it, so each cell draws its own sides.
void ExcelBorder::set(const std::function<void(BorderLine&)>& change) const
{
    const CellArea& a = range_.area();
    // r and c are sheet coordinates, so they compare directly with the area's bounds. Cells
    // outside the block keep their own sides, even where they share the edge.
    range_.format([&](int32_t r, int32_t c, CellFormat& f) {
        switch (index_) {
        case xl::edgeLeft:
            if (c == a.column)
                change(f.left);
            break;
        case xl::edgeTop:
            if (r == a.row)
                change(f.top);
            break;
        case xl::edgeBottom:
            if (r == a.lastRow())
                change(f.bottom);
            break;
        case xl::edgeRight:
            if (c == a.lastColumn())
                change(f.right);
            break;
        case xl::insideVertical:
            // For columns B to D this sets the right side of B and C and the left side of C and D;
            // the outer sides of B and D stay untouched.
            if (c < a.lastColumn())
                change(f.right);
            if (c > a.column)
                change(f.left);
            break;
        default:
            if (r < a.lastRow())
                change(f.bottom);
            if (r > a.row)
                change(f.top);
            break;
        }
    });
}

int32_t ExcelBorder::lineStyle() const
{
    return line().lineStyle;
}

void ExcelBorder::setLineStyle(int32_t lineStyle) const
{
    static const int32_t known[] = {xl::continuous, xl::dash,         xl::dashDot,      xl::dashDotDot,
                                    xl::dot,        xl::doubleLine,   xl::slantDashDot, xl::lineStyleNone};
    if (std::find(std::begin(known), std::end(known), lineStyle) == std::end(known))
        dataerror::workbook(L"Unable to set the LineStyle property of the Border class");
    set([&](BorderLine& l) { l.lineStyle = lineStyle; });
}

int32_t ExcelBorder::weight() const
{
    return line().weight;
}

void ExcelBorder::setWeight(int32_t weight) const
{
    static const int32_t known[] = {xl::hairline, xl::thin, 3, xl::medium, xl::thick};
    if (std::find(std::begin(known), std::end(known), weight) == std::end(known))
        dataerror::workbook(L"Unable to set the Weight property of the Border class");
    set([&](BorderLine& l) {
        l.weight = weight;
        if (l.lineStyle == xl::lineStyleNone)
            l.lineStyle = xl::continuous;
    });
}

} // namespace cad
