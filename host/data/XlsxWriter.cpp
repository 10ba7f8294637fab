/*
 * Writes a set of sheets to one .xlsx file through libxlsxwriter. writeXlsx opens a temporary
 * through AtomicFile, creates the workbook on it, fills one worksheet per SheetData, closes the
 * workbook and only then commits. writeSheet sends sizes, merges and cells in that order, turning
 * 1-based rows and columns into the library's 0-based ones. Library errors travel back as codes,
 * and cannotSave reports the first of them.
 */
#include "host/data/DataErrors.h"
#include "host/data/WorkbookFile.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <xlsxwriter.h>

#include <map>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

// The file has a single style per edge, so line style and weight are folded together. A continuous
// line has four results: hairline gives HAIR, thick gives THICK, medium or 3 gives MEDIUM, and the
// rest THIN. The dashed kinds have only two, so a thick dash becomes MEDIUM_DASHED. Dotted, double
// and slanted lines ignore the weight.
uint8_t borderStyle(const BorderLine& line)
{
    const bool heavy = line.weight == xl::medium || line.weight == 3 || line.weight == xl::thick;
    switch (line.lineStyle) {
    case xl::continuous:
        if (line.weight == xl::hairline)
            return LXW_BORDER_HAIR;
        if (line.weight == xl::thick)
            return LXW_BORDER_THICK;
        return heavy ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN;
    case xl::dash:
        return heavy ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xl::dashDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case xl::dashDotDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
    case xl::dot:
        return LXW_BORDER_DOTTED;
    case xl::doubleLine:
        return LXW_BORDER_DOUBLE;
    case xl::slantDashDot:
        return LXW_BORDER_SLANT_DASH_DOT;
    default:
        return LXW_BORDER_NONE;
    }
}

uint8_t horizontalAlign(int32_t alignment)
{
    switch (alignment) {
    case xl::left:
        return LXW_ALIGN_LEFT;
    case xl::center:
        return LXW_ALIGN_CENTER;
    case xl::right:
        return LXW_ALIGN_RIGHT;
    case xl::fill:
        return LXW_ALIGN_FILL;
    case xl::justify:
        return LXW_ALIGN_JUSTIFY;
    case xl::centerAcrossSelection:
        return LXW_ALIGN_CENTER_ACROSS;
    case xl::distributed:
        return LXW_ALIGN_DISTRIBUTED;
    default:
        return LXW_ALIGN_NONE;
    }
}

// Bottom is the fallback because cells sit there when the file says nothing; make() then sets no
// vertical alignment.
uint8_t verticalAlign(int32_t alignment)
{
    switch (alignment) {
    case xl::top:
        return LXW_ALIGN_VERTICAL_TOP;
    case xl::center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case xl::justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xl::distributed:
        return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    }
}

// One writer format per distinct cell format; none for the default one.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* get(const CellFormat& f)
    {
        // A null format tells the library to use its default, so plain cells add nothing to the
        // workbook.
        if (f == CellFormat{})
            return nullptr;
        lxw_format*& format = formats_[f];
        if (!format)
            format = make(f);
        return format;
    }

private:
    lxw_format* make(const CellFormat& f)
    {
        lxw_format* format = workbook_add_format(workbook_);
        format_set_font_name(format, toUtf8(f.fontName).c_str());
        format_set_font_size(format, f.fontSize);
        if (f.bold)
            format_set_bold(format);
        if (f.italic)
            format_set_italic(format);
        // format_set_align serves both directions and tells them apart by value, so the vertical
        // call does not undo this one.
        if (const uint8_t h = horizontalAlign(f.horizontalAlignment); h != LXW_ALIGN_NONE)
            format_set_align(format, h);
        if (const uint8_t v = verticalAlign(f.verticalAlignment); v != LXW_ALIGN_VERTICAL_BOTTOM)
            format_set_align(format, v);
        if (f.wrapText)
            format_set_text_wrap(format);
        format_set_left(format, borderStyle(f.left));
        format_set_top(format, borderStyle(f.top));
        format_set_bottom(format, borderStyle(f.bottom));
        format_set_right(format, borderStyle(f.right));
        if (!f.numberFormat.empty())
            format_set_num_format(format, toUtf8(f.numberFormat).c_str());
        return format;
    }

    // Owns the formats in the map and frees them in workbook_close, so nothing from get() may be
    // used after that.
    lxw_workbook* workbook_;
    std::map<CellFormat, lxw_format*> formats_;
};

lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const SheetCell& cell, lxw_format* format)
{
    const Variant& v = cell.value;
    switch (v.type()) {
    case VarType::text:
        return worksheet_write_string(sheet, row, column, toUtf8(v.text()).c_str(), format);
    case VarType::boolean:
        return worksheet_write_boolean(sheet, row, column, v.integer() != 0, format);
    case VarType::empty:
        // An empty cell matters only for its format, such as a border; without one, nothing is
        // written and that counts as success.
        return format ? worksheet_write_blank(sheet, row, column, format) : LXW_NO_ERROR;
    default:
        return worksheet_write_number(sheet, row, column, v.toDouble(), format);
    }
}

lxw_error writeSheet(lxw_worksheet* ws, const SheetData& sheet, FormatCache& formats)
{
    lxw_error error = LXW_NO_ERROR;
    // Keeps the first error and lets the rest of the sheet run, so later failures do not hide the
    // earliest reason.
    auto keep = [&](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    if (sheet.defaultRowHeight != 15)
        worksheet_set_default_row(ws, sheet.defaultRowHeight, LXW_FALSE);
    for (const auto& [column, width] : sheet.columnWidths)
        keep(worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1), width,
                                  nullptr));
    for (const auto& [row, height] : sheet.rowHeights)
        keep(worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), height, nullptr));
    // Merging writes blanks over the block; the cells written next replace them.
    for (const CellArea& m : sheet.merges) {
        // The merged block takes its format from its top-left cell. For rows 2 to 3 and columns 2
        // to 4 the key is {2, 2} and the library gets 1, 1, 2, 3.
        const auto first = sheet.cells.find({m.row, m.column});
        lxw_format* format = first == sheet.cells.end() ? nullptr : formats.get(first->second.format);
        keep(worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row - 1), static_cast<lxw_col_t>(m.column - 1),
                                   static_cast<lxw_row_t>(m.lastRow() - 1), static_cast<lxw_col_t>(m.lastColumn() - 1),
                                   "", format));
    }
    for (const auto& [key, cell] : sheet.cells)
        keep(writeCell(ws, static_cast<lxw_row_t>(key.first - 1), static_cast<lxw_col_t>(key.second - 1), cell,
                       formats.get(cell.format)));
    return error;
}

// reason is UTF-8 without a full stop, which is added here. The call below has to leave by an
// exception, because a noreturn function must not return.
[[noreturn]] void cannotSave(const fs::path& file, const std::string& reason)
{
    dataerror::workbook(L"Cannot save '" + fromFsPath(file) + L"': " + fromUtf8(reason) + L".");
}

} // namespace

void writeXlsx(const std::vector<const SheetData*>& sheets, size_t activeSheet, const fs::path& file)
{
    std::error_code ec;
    // A bare name such as plan.xlsx has an empty parent, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec))
        cannotSave(file, "the folder does not exist");
    // The library writes to a file it opens by name: the temporary's own.
    AtomicFile output(file);
    if (!output.begin())
        cannotSave(file, toUtf8(output.errorMessage()));
    // Constant-memory mode stays off: it writes rows out as it goes, while writeSheet returns to
    // rows that merging has already touched.
    lxw_workbook_options options{LXW_FALSE, nullptr, LXW_FALSE};
    lxw_workbook* workbook = workbook_new_opt(output.openedPath().c_str(), &options);
    if (!workbook)
        cannotSave(file, "out of memory");
    // Shared by all the sheets, since formats belong to the workbook and not to a worksheet.
    FormatCache formats(workbook);
    lxw_error error = LXW_NO_ERROR;
    for (size_t i = 0; i < sheets.size() && error == LXW_NO_ERROR; ++i) {
        lxw_worksheet* ws = workbook_add_worksheet(workbook, toUtf8(sheets[i]->name).c_str());
        if (!ws) {
            // The library returns null here and no code, so one is set by hand; break still leads
            // to workbook_close.
            error = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        if (i == activeSheet)
            worksheet_activate(ws);
        error = writeSheet(ws, *sheets[i], formats);
    }
    // Runs after a failure too, because closing also frees the workbook. Its own error counts only
    // if none came before.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        cannotSave(file, lxw_strerror(error));
    if (!output.commit())
        cannotSave(file, toUtf8(output.errorMessage()));
}

} // namespace cad
