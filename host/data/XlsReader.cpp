#include "host/data/DataErrors.h"
#include "host/data/WorkbookFile.h"
#include "host/data/XlsRecordCheck.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <freexl.h>

#include <cstdint>
#include <limits>

namespace cad {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& file)
{
    dataerror::workbook(L"Excel cannot open the file '" + fromFsPath(file.filename()) +
                        L"' because the file format or file extension is not valid.");
}

// Each sheet takes at least its sheet record (a header of 4 bytes, 8 of
// fields and one character of its name) in the file.
constexpr uintmax_t kMinBytesPerSheet = 13;

class XlsHandle {
public:
    explicit XlsHandle(const std::filesystem::path& file)
    {
        if (!XlsRecordCheck::textsFit(file) || freexl_open(file.c_str(), &handle_) != FREEXL_OK)
            refuse(file);
    }
    ~XlsHandle() { freexl_close(handle_); }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;

    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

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

WorkbookData readXls(const std::filesystem::path& file)
{
    const XlsHandle xls(file);
    unsigned int count = 0;
    freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count);
    // The library numbers sheets with 16 bits; and no file holds more
    // sheets than its bytes can list.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (count > uintmax_t(std::numeric_limits<unsigned short>::max()) + 1 || ec || count > size / kMinBytesPerSheet)
        refuse(file);
    WorkbookData workbook;
    for (unsigned int n = 0; n < count; ++n) {
        const auto index = static_cast<unsigned short>(n);
        SheetData& sheet = workbook.sheets.emplace_back();
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.get(), index, &name) == FREEXL_OK && name)
            sheet.name = fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
            continue;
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
    }
    return workbook;
}

} // namespace cad
