/*
 * Turns an .xlsx package into a WorkbookData, reading its sheets in full at once. Parts are
 * inflated from the zip archive under size bounds and parsed as XML; the shared strings and styles
 * are read before the sheets, because cells refer to them by index. Elements are matched by local
 * name, so a namespace prefix makes no difference. A sheet that cannot be read, or a place beyond
 * the sheet's limits, refuses the whole workbook instead of dropping data. Last, the sheets' used
 * areas are weighed against the size of the file.
 */
#include "host/data/CellReference.h"
#include "host/data/DataErrors.h"
#include "host/data/WorkbookFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <pugixml.hpp>
#include <unzip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace cad {

namespace fs = std::filesystem;

namespace {

// Each part is inflated into memory and parsed whole, taking some ten times
// its size: a part may not inflate past what the archive declares for it,
// nor past these bounds, or a file of kilobytes would take gigabytes (the
// part of a sheet of 80,000 rows of seven columns holds 16 MB).
constexpr uint64_t kMaxPartSize = uint64_t(32) << 20;
// Bounds the sum over the parts read from one archive; a part read twice, because two sheets point
// to it, counts twice.
constexpr uint64_t kMaxWorkbookSize = uint64_t(128) << 20;

// Owns the library's handle and keeps the running total of inflated bytes, so one instance must
// serve the whole workbook for the total bound to hold. Check isOpen() before the first read().
class ZipArchive {
public:
    // opened is what the library reads, shown the name messages give.
    ZipArchive(const fs::path& opened, const fs::path& shown) : file_(shown), zip_(unzOpen64(opened.c_str())) {}
    ~ZipArchive()
    {
        if (zip_)
            unzClose(zip_);
    }
    // A copy would close the same handle a second time.
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    // The part, inflated; nothing when it is missing or damaged (its
    // stream holding other bytes than its size and checksum say).
    // cad::ComError when it declares more than the bounds.
    std::optional<std::string> read(const std::string& name)
    {
        unz_file_info64 info{};
        if (unzLocateFile(zip_, name.c_str(), 1) != UNZ_OK ||
            unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        // Must come before the buffer is allocated: the declared size is the file's own claim, and
        // the string below takes that much memory at once.
        refuseSize(name, info.uncompressed_size);
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            return std::nullopt;
        // Asking for no more than the declared size stops the inflating
        // there; the checksum at the close tells a stream that holds more.
        std::string data(info.uncompressed_size, '\0');
        size_t done = 0;
        int n = 0;
        // Reads in pieces of at most 64 KiB until the declared size is reached. A return of 0 (the
        // stream ended early) or a negative one (an error) ends the loop with done short of the
        // size, and the part then counts as damaged.
        while (done < data.size() &&
               (n = unzReadCurrentFile(zip_, data.data() + done, static_cast<unsigned>(std::min<size_t>(
                                                                      data.size() - done, kReadPiece)))) > 0)
            done += static_cast<size_t>(n);
        const bool complete = done == data.size() && n >= 0 && unzCloseCurrentFile(zip_) == UNZ_OK;
        // Bytes of a damaged part count too, since the work of inflating them was done.
        inflated_ += done;
        return complete ? std::optional<std::string>(std::move(data)) : std::nullopt;
    }

private:
    static constexpr size_t kReadPiece = 1 << 16;

    void refuseSize(const std::string& name, uint64_t size) const
    {
        // Testing the single part first also keeps the sum below from wrapping: size is at most 32
        // MiB by then, whatever 64-bit number the archive declared.
        if (size > kMaxPartSize)
            cannotOpenWorkbook(file_, L"its part '" + fromUtf8(name) + L"' unpacks to more than " +
                                          std::to_wstring(kMaxPartSize >> 20) + L" MB");
        if (inflated_ + size > kMaxWorkbookSize)
            cannotOpenWorkbook(file_, L"its parts unpack to more than " + std::to_wstring(kMaxWorkbookSize >> 20) + L" MB");
    }

    fs::path file_;
    unzFile zip_;
    uint64_t inflated_ = 0;
};

// Element and attribute names without their namespace prefix.
const char* localName(const char* name)
{
    // "x:row" gives "row"; a name without a colon is returned as it is. The result points into the
    // given name and lives no longer than it.
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// The first child with that local name. When there is none the node is empty, and pugixml lets an
// empty node be searched and read like one without children or attributes, so calls can be chained
// without a test at each step.
pugi::xml_node child(pugi::xml_node node, const char* name)
{
    for (pugi::xml_node c : node.children())
        if (std::strcmp(localName(c.name()), name) == 0)
            return c;
    return {};
}

template <typename Fn>
void forChildren(pugi::xml_node node, const char* name, Fn&& fn)
{
    for (pugi::xml_node c : node.children())
        if (std::strcmp(localName(c.name()), name) == 0)
            fn(c);
}

// Needed where the attribute itself carries a prefix, as the "r:id" of a sheet element does;
// attributes without one are read by their plain name elsewhere.
pugi::xml_attribute attribute(pugi::xml_node node, const char* name)
{
    for (pugi::xml_attribute a : node.attributes())
        if (std::strcmp(localName(a.name()), name) == 0)
            return a;
    return {};
}

// Texts of the format escape characters as _xHHHH_.
std::wstring decodeText(const char* utf8)
{
    std::wstring text = fromUtf8(utf8);
    // Stepping past the decoded character keeps it from being read as the start of another escape:
    // "_x005F_x0041_" becomes the literal text "_x0041_", not "A".
    for (size_t at = 0; (at = text.find(L"_x", at)) != std::wstring::npos;) {
        unsigned code = 0;
        const std::string hex = toUtf8(text.substr(at + 2, 4));
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
        // Exactly four hex digits and a closing underscore make an escape; anything else, such as
        // "_x12_" or a text that ends too soon, stays as written.
        if (error == std::errc() && end == hex.data() + 4 && at + 6 < text.size() && text[at + 6] == L'_')
            text.replace(at, 7, 1, static_cast<wchar_t>(code));
        ++at;
    }
    return text;
}

// The text of a shared or inline string: its plain "t", then the "t" of each rich-text run "r" in
// order. Other children, such as the phonetic "rPh", are left out. The pieces are joined before
// decoding.
std::wstring runText(pugi::xml_node item)
{
    std::string text;
    if (pugi::xml_node t = child(item, "t"))
        text = t.child_value();
    forChildren(item, "r", [&](pugi::xml_node run) { text += child(run, "t").child_value(); });
    return decodeText(text.c_str());
}

// Decides from the number format whether a cell's number is a date or time. The listed ids count
// as dates whatever their code; for others the code is searched for a date or time letter.
bool isDateFormat(int id, const std::string& code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    bool quoted = false, bracket = false;
    // Letters count only outside quotes, brackets and backslash escapes: "yyyy/m/d" is a date,
    // while the d of "[Red]0.00" and the letters of "0 \"days\"" are not.
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '[' && !quoted)
            bracket = true;
        else if (c == ']')
            bracket = false;
        else if (c == '\\')
            ++i;
        else if (!quoted && !bracket && std::strchr("dmyhsDMYHS", c))
            return code != "General";
    }
    return false;
}

// Maps a border style name to a line style and weight. A missing side, a side without a style and
// an unknown name all give the default BorderLine.
BorderLine borderLine(pugi::xml_node side)
{
    static const struct {
        const char* style;
        BorderLine line;
    } styles[] = {
        {"hair", {xl::continuous, xl::hairline}},       {"thin", {xl::continuous, xl::thin}},
        {"medium", {xl::continuous, xl::medium}},       {"thick", {xl::continuous, xl::thick}},
        {"dashed", {xl::dash, xl::thin}},               {"mediumDashed", {xl::dash, xl::medium}},
        {"dotted", {xl::dot, xl::thin}},                {"double", {xl::doubleLine, xl::thick}},
        {"dashDot", {xl::dashDot, xl::thin}},           {"mediumDashDot", {xl::dashDot, xl::medium}},
        {"dashDotDot", {xl::dashDotDot, xl::thin}},     {"mediumDashDotDot", {xl::dashDotDot, xl::medium}},
        {"slantDashDot", {xl::slantDashDot, xl::medium}},
    };
    const char* style = side.attribute("style").value();
    for (const auto& s : styles)
        if (std::strcmp(s.style, style) == 0)
            return s.line;
    return {};
}

// One table serves both directions, as "center", "justify" and "distributed" occur in each; the
// caller passes the value for a missing or unknown name.
int32_t alignment(const char* value, int32_t standard)
{
    static const struct {
        const char* name;
        int32_t value;
    } names[] = {{"general", xl::general},   {"left", xl::left},       {"center", xl::center},
                 {"right", xl::right},       {"fill", xl::fill},       {"justify", xl::justify},
                 {"centerContinuous", xl::centerAcrossSelection},       {"distributed", xl::distributed},
                 {"top", xl::top},           {"bottom", xl::bottom}};
    for (const auto& n : names)
        if (std::strcmp(n.name, value) == 0)
            return n.value;
    return standard;
}

// The two vectors run in parallel, one entry per "xf" element. An index past the end gives the
// default format and no date, so a damaged style number does not stop the reading.
struct Styles {
    std::vector<CellFormat> formats; // by style index
    std::vector<bool> dates;         // whether the style shows a date

    const CellFormat& format(size_t index) const
    {
        static const CellFormat standard;
        return index < formats.size() ? formats[index] : standard;
    }
    bool isDate(size_t index) const { return index < dates.size() && dates[index]; }
};

// Fonts and borders are gathered first because each "xf" names them by position. Each element must
// therefore add exactly one entry, even an empty one, or the later indexes would shift.
Styles readStyles(const pugi::xml_document& doc)
{
    const pugi::xml_node root = child(doc, "styleSheet");
    std::map<int, std::string> numberFormats;
    forChildren(child(root, "numFmts"), "numFmt", [&](pugi::xml_node f) {
        numberFormats[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
    });
    std::vector<CellFormat> fonts;
    forChildren(child(root, "fonts"), "font", [&](pugi::xml_node f) {
        CellFormat font;
        if (pugi::xml_node name = child(f, "name"))
            font.fontName = fromUtf8(name.attribute("val").value());
        if (pugi::xml_node size = child(f, "sz"))
            font.fontSize = size.attribute("val").as_double(11);
        // The bare element switches the flag on: <b/> means bold, <b val="0"/> does not, and
        // neither does a missing element.
        const auto flag = [&](const char* tag) {
            const pugi::xml_node n = child(f, tag);
            return n && n.attribute("val").as_bool(true);
        };
        font.bold = flag("b");
        font.italic = flag("i");
        fonts.push_back(font);
    });
    std::vector<CellFormat> borders;
    forChildren(child(root, "borders"), "border", [&](pugi::xml_node b) {
        CellFormat border;
        border.left = borderLine(child(b, "left"));
        border.right = borderLine(child(b, "right"));
        border.top = borderLine(child(b, "top"));
        border.bottom = borderLine(child(b, "bottom"));
        borders.push_back(border);
    });
    Styles styles;
    forChildren(child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
        CellFormat f;
        if (const size_t font = xf.attribute("fontId").as_uint(); font < fonts.size()) {
            f.fontName = fonts[font].fontName;
            f.fontSize = fonts[font].fontSize;
            f.bold = fonts[font].bold;
            f.italic = fonts[font].italic;
        }
        if (const size_t border = xf.attribute("borderId").as_uint(); border < borders.size()) {
            f.left = borders[border].left;
            f.right = borders[border].right;
            f.top = borders[border].top;
            f.bottom = borders[border].bottom;
        }
        if (pugi::xml_node a = child(xf, "alignment")) {
            f.horizontalAlignment = alignment(a.attribute("horizontal").value(), xl::general);
            f.verticalAlignment = alignment(a.attribute("vertical").value(), xl::bottom);
            f.wrapText = a.attribute("wrapText").as_bool();
        }
        const int numberFormat = xf.attribute("numFmtId").as_int();
        const auto code = numberFormats.find(numberFormat);
        const bool date = isDateFormat(numberFormat, code == numberFormats.end() ? std::string() : code->second);
        // Only date formats are carried over; other styles keep CellFormat's own number format. A
        // date id with no code in the file, such as 14, is shown as "yyyy/m/d".
        if (date)
            f.numberFormat = code == numberFormats.end() ? L"yyyy/m/d" : fromUtf8(code->second);
        styles.formats.push_back(f);
        styles.dates.push_back(date);
    });
    return styles;
}

// The "t" attribute decides how "v" is read: an index into the shared strings, an inline text, a
// formula's text or an error such as "#N/A" (kept as text), or a boolean. Without one of these it
// is a number, which the cell's style may turn into a date.
Variant cellValue(pugi::xml_node c, const std::vector<std::wstring>& strings, bool date)
{
    const std::string type = c.attribute("t").value();
    const char* v = child(c, "v").child_value();
    if (type == "s") {
        const size_t index = std::strtoul(v, nullptr, 10);
        // An index past the table gives an empty value instead of reading beyond it.
        return index < strings.size() ? Variant(strings[index]) : Variant();
    }
    if (type == "inlineStr")
        return Variant(runText(child(c, "is")));
    if (type == "str" || type == "e")
        return Variant(decodeText(v));
    if (type == "b")
        return Variant(std::strcmp(v, "1") == 0);
    // A cell without a value, present perhaps only for its style.
    if (!*v)
        return {};
    double number = 0;
    // from_chars ignores the locale, so the decimal point is read the same on every machine. What
    // it cannot read as a number is kept as text.
    const auto [end, error] = std::from_chars(v, v + std::strlen(v), number);
    if (error != std::errc())
        return Variant(decodeText(v));
    return date ? Variant::fromDate(number) : Variant(number);
}

// The width the original reports for a stored column width, which holds
// the cell padding of the standard font (7 pixels a digit, 5 of padding).
double columnWidthFromStored(double stored)
{
    // A stored 9.140625 is 64 pixels, and (64 - 5) / 7 gives 8.43. Up to 12 pixels the width is a
    // share of 12 instead, so 7 pixels give 0.58; both formulas give 1 at 12 pixels.
    const double pixels = std::round(stored * 7);
    const double width = pixels <= 12 ? pixels / 12 : (pixels - 5) / 7;
    return std::round(width * 100) / 100;
}

// Row and column numbers beyond the sheet are refused, not wrapped or
// clipped: a cell read into another place would change the data unseen.
[[noreturn]] void outsideTheSheet(const SheetData& sheet, const std::string& what, std::string_view value)
{
    // Keeps a very long value from the file out of the message: past 40 bytes it is cut and marked
    // with "...".
    constexpr size_t kShownLength = 40;
    const std::string shown = value.size() > kShownLength ? std::string(value.substr(0, kShownLength)) + "..."
                                                          : std::string(value);
    dataerror::workbook(L"The sheet '" + sheet.name + L"' has " + fromUtf8(what + " \"" + shown + "\"") +
                        L" outside the sheet's limits of 1,048,576 rows and 16,384 columns (A to XFD).");
}

// A cell reference such as "B12" where one is given; an empty text puts
// the cell after the one before.
void readCellPlace(const SheetData& sheet, const char* reference, int32_t& row, int32_t& column)
{
    // On entry row and column hold the place that follows the previous cell, which stands when no
    // reference is given. That place can lie one past the last column, hence the second test.
    if (*reference && !parseCellReference(reference, row, column))
        outsideTheSheet(sheet, "the cell", reference);
    if (column > xl::maxColumns)
        outsideTheSheet(sheet, "a cell after", "XFD" + std::to_string(row));
}

// "A1" or "A1:C3"; refused when a corner lies outside the sheet.
CellArea readArea(const SheetData& sheet, const std::string& ref)
{
    const size_t colon = ref.find(':');
    int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!parseCellReference(ref.substr(0, colon), r1, c1))
        outsideTheSheet(sheet, "the merged block", ref);
    r2 = r1;
    c2 = c1;
    if (colon != std::string::npos && !parseCellReference(ref.substr(colon + 1), r2, c2))
        outsideTheSheet(sheet, "the merged block", ref);
    // The corners may come in either order: "C3:A1" and "A1:C3" both give row 1, column 1, 3 rows
    // and 3 columns. A single reference gives a block of one cell.
    return {std::min(r1, r2), std::min(c1, c2), std::abs(r2 - r1) + 1, std::abs(c2 - c1) + 1};
}

// A row element's number: its "r", else the one after the row before.
int32_t readRowNumber(const SheetData& sheet, pugi::xml_node r, int32_t previous)
{
    const pugi::xml_attribute number = r.attribute("r");
    // Worked out in 64 bits so that a huge number is seen as out of range before the cast below;
    // an "r" that is no number reads as 0 and is refused.
    const long long row = number ? number.as_llong(0) : static_cast<long long>(previous) + 1;
    if (number && (row < 1 || row > xl::maxRows))
        outsideTheSheet(sheet, "the row", number.value());
    if (row > xl::maxRows)
        outsideTheSheet(sheet, "a row after", std::to_string(xl::maxRows));
    return static_cast<int32_t>(row);
}

// Fills the sheet from its parsed part: default sizes, column widths, rows with their cells, then
// merged blocks. Throws through outsideTheSheet when a row, cell or merged block lies beyond the
// limits.
void readSheet(const pugi::xml_document& doc, const std::vector<std::wstring>& strings, const Styles& styles,
               SheetData& sheet)
{
    const pugi::xml_node root = child(doc, "worksheet");
    if (pugi::xml_node format = child(root, "sheetFormatPr")) {
        sheet.defaultRowHeight = format.attribute("defaultRowHeight").as_double(sheet.defaultRowHeight);
        if (pugi::xml_attribute width = format.attribute("defaultColWidth"))
            sheet.defaultColumnWidth = columnWidthFromStored(width.as_double());
    }
    forChildren(child(root, "cols"), "col", [&](pugi::xml_node col) {
        // Clamping to the sheet bounds the loop below, whatever range the file gives; a missing
        // "max" reads as 0 and sets no width.
        const int32_t first = std::max(1, col.attribute("min").as_int());
        const int32_t last = std::min(xl::maxColumns, col.attribute("max").as_int());
        if (pugi::xml_attribute width = col.attribute("width"))
            for (int32_t c = first; c <= last; ++c)
                sheet.columnWidths[c] = columnWidthFromStored(width.as_double());
    });
    // Carried from row to row, so a row without a number after row 5 becomes row 6.
    int32_t row = 0;
    forChildren(child(root, "sheetData"), "row", [&](pugi::xml_node r) {
        row = readRowNumber(sheet, r, row);
        if (pugi::xml_attribute height = r.attribute("ht"))
            sheet.rowHeights[row] = height.as_double();
        int32_t column = 0;
        forChildren(r, "c", [&](pugi::xml_node c) {
            int32_t cellRow = row, cellColumn = column + 1;
            readCellPlace(sheet, c.attribute("r").value(), cellRow, cellColumn);
            // The next cell without a reference continues from here: after "C2" it goes to column
            // 4. Column starts again at 0 with each row.
            column = cellColumn;
            const size_t style = c.attribute("s").as_uint();
            SheetCell cell{cellValue(c, strings, styles.isDate(style)), styles.format(style)};
            // Blank cells of the standard format are not stored, which keeps the map sparse; a
            // blank cell with a format of its own is.
            if (!cell.value.isEmpty() || cell.format != CellFormat{})
                sheet.cells[{cellRow, cellColumn}] = std::move(cell);
        });
    });
    forChildren(child(root, "mergeCells"), "mergeCell",
                [&](pugi::xml_node m) { sheet.merges.push_back(readArea(sheet, m.attribute("ref").value())); });
}

// False for a part that was not read as well as for malformed XML. Keeping whitespace-only text
// matters for strings: without ws_pcdata a <t> holding just a space would come out empty. pugixml
// copies the buffer, so a temporary text may be passed.
bool parse(pugi::xml_document& doc, const std::optional<std::string>& text)
{
    return text && doc.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_ws_pcdata);
}

// The texts of the shared-string part; its parsed form goes once they are read.
std::vector<std::wstring> readSharedStrings(ZipArchive& zip)
{
    std::vector<std::wstring> strings;
    pugi::xml_document shared;
    if (parse(shared, zip.read("xl/sharedStrings.xml")))
        forChildren(child(shared, "sst"), "si", [&](pugi::xml_node si) { strings.push_back(runText(si)); });
    return strings;
}

// A missing or malformed styles part is no error: the cells then get the default format and no
// number becomes a date.
Styles readStylesPart(ZipArchive& zip)
{
    pugi::xml_document styles;
    return parse(styles, zip.read("xl/styles.xml")) ? readStyles(styles) : Styles{};
}

// The part a relationship of the workbook points to, as a path in the archive.
std::string partPath(const std::string& target)
{
    // A target with a leading slash counts from the archive's root: "/xl/worksheets/sheet1.xml"
    // only loses the slash. Others are relative to the workbook's folder, so
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.starts_with('/'))
        return target.substr(1);
    return "xl/" + target;
}

} // namespace

// Reads through the path of the opened input but names the original path in messages. The workbook
// part and its relationships are required; shared strings and styles may be missing.
WorkbookData readXlsx(const InputFile& input)
{
    const fs::path& file = input.path();
    ZipArchive zip(input.openedPath(), file);
    pugi::xml_document workbookDoc, relations;
    if (!zip.isOpen() || !parse(workbookDoc, zip.read("xl/workbook.xml")) ||
        !parse(relations, zip.read("xl/_rels/workbook.xml.rels")))
        cannotOpenWorkbook(file);

    // Relationship id to target; a sheet element names its part only by this id.
    std::map<std::string, std::string> targets;
    forChildren(child(relations, "Relationships"), "Relationship", [&](pugi::xml_node r) {
        targets[r.attribute("Id").value()] = r.attribute("Target").value();
    });
    const std::vector<std::wstring> strings = readSharedStrings(zip);
    const Styles styles = readStylesPart(zip);

    WorkbookData workbook;
    const pugi::xml_node root = child(workbookDoc, "workbook");
    workbook.activeSheet = child(child(root, "bookViews"), "workbookView").attribute("activeTab").as_uint();
    // The callback cannot end the walk, so a sheet without a readable part is noted here and the
    // workbook refused afterwards, not returned with a sheet missing.
    bool complete = true;
    forChildren(child(root, "sheets"), "sheet", [&](pugi::xml_node s) {
        // Local to the callback, so that only one sheet's parsed tree is in memory at a time.
        pugi::xml_document sheetDoc;
        const auto target = targets.find(attribute(s, "id").value());
        if (target == targets.end() || !parse(sheetDoc, zip.read(partPath(target->second)))) {
            complete = false;
            return;
        }
        SheetData& sheet = workbook.sheets.emplace_back();
        sheet.name = fromUtf8(s.attribute("name").value());
        readSheet(sheetDoc, strings, styles, sheet);
    });
    if (!complete || workbook.sheets.empty())
        cannotOpenWorkbook(file);
    // The cells are kept sparsely, but programs walk the used ranges row by
    // row: a value at each corner of a sheet would have them walk a million
    // empty rows.
    uint64_t used = 0;
    for (const SheetData& sheet : workbook.sheets) {
        const CellArea area = sheet.usedArea();
        // Widened before multiplying: values at A1 and XFD1048576 span 1,048,576 × 16,384 =
        // 17,179,869,184 cells, more than 32 bits hold.
        used += static_cast<uint64_t>(area.rows) * static_cast<uint64_t>(area.columns);
    }
    if (cellsFarBeyondFile(used, input.size()))
        cannotOpenWorkbook(file, kCellsFarBeyondFile);
    return workbook;
}

} // namespace cad
