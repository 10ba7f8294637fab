/*
 * Implements a block of cells as a shared sheet pointer plus an area, with the cell contents held
 * by the sheet. Reads look at the first cell without creating it; writes walk the block, tidy each
 * cell after changing it and call the sheet's changed() once at the end. Fonts, borders and
 * alignment all go through firstFormat and format, so the size limit and the tidying apply to them
 * too. Sizes of rows and columns are kept apart from the cells, in maps of the sheet.
 */
#include "host/data/ExcelRange.h"

#include "host/data/CellReference.h"
#include "host/data/DataErrors.h"
#include "host/data/ExcelBorders.h"
#include "host/data/ExcelFont.h"
#include "host/data/ExcelWorksheet.h"
#include "host/platform/ComError.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace cad {

namespace {

// Setting a property cell by cell on more cells than this would stall the
// host (the whole sheet holds 17 billion); the original formats whole rows
// and columns instead, which nothing in the system asks for.
constexpr int64_t kMaxCellsChanged = int64_t{1} << 22;

// Accepts optional spaces, a sign, digits with at most one point, and an exponent. " -1.5e3 " and
// ".5" pass; "1,000", "1e" and an empty text do not.
bool isNumberText(std::wstring_view text)
{
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
            ++i;
        return i - start;
    };
    while (i < text.size() && text[i] == L' ')
        ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == L'.') {
        ++i;
        mantissa += digits();
    }
    // Counts digits on both sides of the point together, so "5." and ".5" are numbers but a lone
    // "." is not.
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    while (i < text.size() && text[i] == L' ')
        ++i;
    return i == text.size();
}

// What a cell holds after the value was "typed" into it.
Variant cellValue(const Variant& value)
{
    switch (value.type()) {
    case VarType::empty:
    case VarType::null:
        return {};
    case VarType::text: {
        const std::wstring& text = value.text();
        // Tested before the boolean and number checks, so "'007" is stored as the text "007" and
        // "'TRUE" as the text "TRUE".
        if (text.starts_with(L'\''))
            return Variant(text.substr(1));
        if (equalsNoCase(text, L"TRUE") || equalsNoCase(text, L"FALSE"))
            return Variant(equalsNoCase(text, L"TRUE"));
        if (isNumberText(text))
            return Variant(value.toDouble());
        return value;
    }
    case VarType::boolean:
    case VarType::date:
        return value;
    case VarType::bytes:
        throw ComError(comcode::typeMismatch);
    default:
        return Variant(value.toDouble());
    }
}

// A date without a fraction is a whole day: 45000 shows the date alone, 45000.5 also the time.
std::wstring dateFormatFor(double date)
{
    return date == std::trunc(date) ? L"yyyy/m/d" : L"yyyy/m/d h:mm:ss";
}

void checkSize(const CellArea& area)
{
    // Widened before multiplying, since a full sheet of 1048576 by 16384 cells overflows 32 bits.
    // The limit is 4194304 cells: four whole columns just fit, a fifth is refused.
    if (static_cast<int64_t>(area.rows) * area.columns > kMaxCellsChanged)
        dataerror::workbook(L"The range is too large to change cell by cell.");
}

} // namespace

// Every block is checked here, including those made by item() and resize(), so the other methods
// can rely on a sheet being present and the area lying within it.
ExcelRange::ExcelRange(std::shared_ptr<ExcelWorksheet> sheet, CellArea area) : sheet_(std::move(sheet)), area_(area)
{
    if (!sheet_ || area.row < 1 || area.column < 1 || area.rows < 1 || area.columns < 1 ||
        area.lastRow() > xl::maxRows || area.lastColumn() > xl::maxColumns)
        dataerror::workbook(L"The cell reference lies outside the worksheet.");
}

std::wstring ExcelRange::address() const
{
    const std::wstring first = absoluteAddress(area_.row, area_.column);
    if (area_.rows == 1 && area_.columns == 1)
        return first;
    return first + L":" + absoluteAddress(area_.lastRow(), area_.lastColumn());
}

ExcelRange ExcelRange::item(int32_t row, int32_t column) const
{
    // Offset 1 is the block's own first cell: from B5, item(2, 1) is B6. Offset 0 reaches the row
    // above or the column to the left, and throws if that leaves the sheet.
    return ExcelRange(sheet_, {area_.row + row - 1, area_.column + column - 1, 1, 1});
}

ExcelRange ExcelRange::resize(int32_t rows, int32_t columns) const
{
    return ExcelRange(sheet_, {area_.row, area_.column, rows, columns});
}

Variant ExcelRange::value() const
{
    const SheetCell* cell = sheet_->findCell(area_.row, area_.column);
    return cell ? cell->value : Variant();
}

void ExcelRange::setValue(const Variant& value) const
{
    checkSize(area_);
    // Converted once before the loop, so a value that cannot be stored throws before any cell is
    // touched.
    const Variant stored = cellValue(value);
    for (int32_t r = area_.row; r <= area_.lastRow(); ++r) {
        for (int32_t c = area_.column; c <= area_.lastColumn(); ++c) {
            SheetCell& cell = sheet_->cell(r, c);
            cell.value = stored;
            // A number format already on the cell wins. The format added here stays when a later
            // value replaces the date.
            if (stored.type() == VarType::date && cell.format.numberFormat.empty())
                cell.format.numberFormat = dateFormatFor(stored.real());
            sheet_->tidy(r, c);
        }
    }
    sheet_->changed();
}

// Builds one block, or one per row when across: B2:D4 gives B2:D2, B3:D3 and B4:D4. The clearing
// loop walks the cells the sheet stores rather than every position in the block, so even a very
// large merge needs no size check.
void ExcelRange::merge(bool across) const
{
    std::vector<CellArea> blocks;
    if (across)
        for (int32_t r = area_.row; r <= area_.lastRow(); ++r)
            blocks.push_back({r, area_.column, 1, area_.columns});
    else
        blocks.push_back(area_);
    SheetData& data = sheet_->contents();
    auto& merges = data.merges;
    for (const CellArea& block : blocks) {
        // A single cell makes no merge, and merging one leaves an existing merge around it in
        // place.
        if (block.rows == 1 && block.columns == 1)
            continue;
        // Overlapping merges go entirely, even the part outside the new block, so a cell is not
        // left in both the old and the new merge.
        std::erase_if(merges, [&](const CellArea& m) { return m.intersects(block); });
        merges.push_back(block);
        for (auto it = data.cells.begin(); it != data.cells.end();) {
            const auto [r, c] = it->first;
            const bool covered = block.contains(r, c) && !(r == block.row && c == block.column);
            if (covered)
                it->second.value = Variant();
            // A covered cell with a standard format has nothing left to keep and is removed; one
            // with its own format stays, without a value. erase returns the next position, so the
            // iterator must not also be advanced.
            if (covered && it->second.format == CellFormat{})
                it = data.cells.erase(it);
            else
                ++it;
        }
    }
    sheet_->changed();
}

bool ExcelRange::mergeCells() const
{
    const auto& merges = sheet_->contents().merges;
    return std::any_of(merges.begin(), merges.end(),
                       [&](const CellArea& m) { return m.contains(area_.row, area_.column); });
}

ExcelRange ExcelRange::mergeArea() const
{
    for (const CellArea& m : sheet_->contents().merges)
        if (m.contains(area_.row, area_.column))
            return ExcelRange(sheet_, m);
    return item(1, 1);
}

const CellFormat& ExcelRange::firstFormat() const
{
    // Stands in for a cell the sheet does not hold, so reading a format adds no cell. Otherwise
    // the result refers into the sheet; callers should copy what they need before changing cells.
    static const CellFormat standard;
    const SheetCell* cell = sheet_->findCell(area_.row, area_.column);
    return cell ? cell->format : standard;
}

void ExcelRange::format(const std::function<void(int32_t, int32_t, CellFormat&)>& change) const
{
    checkSize(area_);
    for (int32_t r = area_.row; r <= area_.lastRow(); ++r) {
        for (int32_t c = area_.column; c <= area_.lastColumn(); ++c) {
            // The callback gets sheet coordinates, not offsets within the block; ExcelBorder::set
            // relies on this to find the edges.
            change(r, c, sheet_->cell(r, c).format);
            sheet_->tidy(r, c);
        }
    }
    sheet_->changed();
}

int32_t ExcelRange::horizontalAlignment() const
{
    return firstFormat().horizontalAlignment;
}

void ExcelRange::setHorizontalAlignment(int32_t alignment) const
{
    static const int32_t known[] = {xl::general, xl::left,    xl::center, xl::right, xl::fill,
                                    xl::justify, xl::centerAcrossSelection, xl::distributed};
    if (std::find(std::begin(known), std::end(known), alignment) == std::end(known))
        dataerror::workbook(L"Unable to set the HorizontalAlignment property of the Range class");
    format([&](int32_t, int32_t, CellFormat& f) { f.horizontalAlignment = alignment; });
}

int32_t ExcelRange::verticalAlignment() const
{
    return firstFormat().verticalAlignment;
}

void ExcelRange::setVerticalAlignment(int32_t alignment) const
{
    static const int32_t known[] = {xl::top, xl::center, xl::bottom, xl::justify, xl::distributed};
    if (std::find(std::begin(known), std::end(known), alignment) == std::end(known))
        dataerror::workbook(L"Unable to set the VerticalAlignment property of the Range class");
    format([&](int32_t, int32_t, CellFormat& f) { f.verticalAlignment = alignment; });
}

bool ExcelRange::wrapText() const
{
    return firstFormat().wrapText;
}

void ExcelRange::setWrapText(bool wrap) const
{
    format([&](int32_t, int32_t, CellFormat& f) { f.wrapText = wrap; });
}

double ExcelRange::rowHeight() const
{
    const SheetData& data = sheet_->contents();
    const auto it = data.rowHeights.find(area_.row);
    return it == data.rowHeights.end() ? data.defaultRowHeight : it->second;
}

void ExcelRange::setRowHeight(double height) const
{
    // The negated test also refuses NaN. Zero is accepted.
    if (!(height >= 0 && height <= 409) || area_.rows > kMaxCellsChanged)
        dataerror::workbook(L"Unable to set the RowHeight property of the Range class");
    auto& heights = sheet_->contents().rowHeights;
    for (int32_t r = area_.row; r <= area_.lastRow(); ++r)
        heights[r] = height;
    sheet_->changed();
}

double ExcelRange::columnWidth() const
{
    const SheetData& data = sheet_->contents();
    const auto it = data.columnWidths.find(area_.column);
    return it == data.columnWidths.end() ? data.defaultColumnWidth : it->second;
}

void ExcelRange::setColumnWidth(double width) const
{
    if (!(width >= 0 && width <= 255))
        dataerror::workbook(L"Unable to set the ColumnWidth property of the Range class");
    auto& widths = sheet_->contents().columnWidths;
    // Writes one entry per column and needs no checkSize, since the constructor limits a block to
    // 16384 columns.
    for (int32_t c = area_.column; c <= area_.lastColumn(); ++c)
        widths[c] = width;
    sheet_->changed();
}

ExcelFont ExcelRange::font() const
{
    return ExcelFont(*this);
}

ExcelBorders ExcelRange::borders() const
{
    return ExcelBorders(*this);
}

} // namespace cad
