#include "host/data/XlsFile.h"

#include "host/data/WorkbookFile.h"
#include "host/data/XlsRecordCheck.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputLimit.h"

#include <freexl.h>

#include <cstdint>
#include <limits>

namespace cad {

namespace fs = std::filesystem;

namespace {

// Each sheet takes at least its sheet record (a header of 4 bytes, 8 of
// fields and one character of its name) in the file.
constexpr uintmax_t kMinBytesPerSheet = 13;

// The library's handle of the session's own copy of a file that
// XlsRecordCheck found safe to open.
class XlsHandle {
public:
    // opened is what the library reads, shown the name messages give.
    XlsHandle(const fs::path& opened, const fs::path& shown)
    {
        if (freexl_open(opened.c_str(), &handle_) != FREEXL_OK) {
            // The library hands back its handle when the file cannot be opened.
            if (handle_)
                freexl_close(handle_);
            cannotOpenWorkbook(shown);
        }
    }
    ~XlsHandle() { freexl_close(handle_); }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;

    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// The file's bytes, read once and checked, as a copy of the session's own:
// the library reads exactly what was checked, and the file it came from
// (another user's, perhaps, rewritten in place at any moment) is never read
// again.
MemoryFile checkedCopy(InputFile& file)
{
    if (!file.isOpen())
        cannotOpenWorkbook(file.path(), file.errorMessage());
    std::string bytes;
    if (!file.readAll(bytes, inputLimit::workbook))
        cannotOpenWorkbook(file.path(), file.errorMessage().empty() ? L"it cannot be read" : file.errorMessage());
    switch (XlsRecordCheck::check(bytes)) {
    case XlsRecordCheck::Verdict::readable:
        break;
    case XlsRecordCheck::Verdict::tooManyCells:
        cannotOpenWorkbook(file.path(), kCellsFarBeyondFile);
    case XlsRecordCheck::Verdict::unsafe:
        cannotOpenWorkbook(file.path());
    }
    MemoryFile copy(bytes);
    if (!copy.isOpen())
        cannotOpenWorkbook(file.path(), L"no memory was left for its copy");
    return copy;
}

Variant cellValue(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return Variant(static_cast<double>(cell.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return Variant(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return Variant(fromUtf8(cell.value.text_value ? cell.value.text_value : ""));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return Variant::fromDate(Variant(fromUtf8(cell.value.text_value)).toDate());
    case FREEXL_CELL_TIME:
        return Variant::fromDate(Variant(L"1899-12-30 " + fromUtf8(cell.value.text_value)).toDate());
    default:
        return {};
    }
}

} // namespace

XlsFile::XlsFile(InputFile file) : path_(file.path()), size_(file.size()), copy_(checkedCopy(file))
{
    const XlsHandle xls(copy_.path(), path_);
    unsigned int count = 0;
    freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count);
    // The library numbers sheets with 16 bits; and no file holds more
    // sheets than its bytes can list.
    if (count > uintmax_t(std::numeric_limits<unsigned short>::max()) + 1 || count > size_ / kMinBytesPerSheet)
        cannotOpenWorkbook(path_);
    for (unsigned int n = 0; n < count; ++n) {
        const char* name = nullptr;
        const bool named = freexl_get_worksheet_name(xls.get(), static_cast<unsigned short>(n), &name) == FREEXL_OK;
        names_.push_back(named && name ? fromUtf8(name) : std::wstring());
    }
}

SheetData XlsFile::readSheet(size_t index) const
{
    const XlsHandle xls(copy_.path(), path_);
    SheetData sheet;
    sheet.name = names_.at(index);
    const auto number = static_cast<unsigned short>(index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.get(), number) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK || columns == 0)
        return sheet; // a sheet without columns holds no cell, however many rows it claims
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(xls.get(), r, c, &cell) != FREEXL_OK || cell.type == FREEXL_CELL_NULL)
                continue;
            SheetCell& target = sheet.cells[{static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)}];
            target.value = cellValue(cell);
            if (target.value.type() == VarType::date)
                target.format.numberFormat = L"yyyy/m/d h:mm:ss";
        }
    }
    return sheet;
}

} // namespace cad
