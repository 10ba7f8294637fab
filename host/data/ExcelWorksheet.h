#pragma once

#include "host/CadApi.h"
#include "host/data/ExcelRange.h"
#include "host/data/SheetData.h"

#include <memory>
#include <string>

namespace cad {

class ExcelWorkbook;

// One worksheet: its cells, merged blocks, row heights and column widths.
class CAD_API ExcelWorksheet : public std::enable_shared_from_this<ExcelWorksheet> {
public:
    // A reader given fills the sheet from its file when its contents are
    // first used; until then the sheet holds its name only.
    ExcelWorksheet(std::weak_ptr<ExcelWorkbook> workbook, SheetData data, SheetReader reader = {})
        : workbook_(std::move(workbook)), data_(std::move(data)), reader_(std::move(reader))
    {
    }

    const std::wstring& name() const { return data_.name; }
    // cad::ComError for an empty name, one over 31 characters or with one of
    // : \ / ? * [ ], or the name of another sheet of the workbook.
    void setName(const std::wstring& name);
    // 1-based position in the workbook.
    int32_t index() const;
    void activate();

    // Every cell of the sheet, from A1.
    ExcelRange cells();
    // The block from the first to the last cell that holds a value or a
    // format (merged blocks included); A1 on an empty sheet.
    ExcelRange usedRange();
    ExcelRange range(int32_t row, int32_t column, int32_t rows = 1, int32_t columns = 1);

    std::shared_ptr<ExcelWorkbook> parent() const { return workbook_.lock(); }
    // Saves the sheet's workbook (see ExcelWorkbook::saveAs).
    void saveAs(const std::wstring& file);

    const SheetData& data() const { return contents(); }

private:
    friend class ExcelRange;
    friend class ExcelWorkbook;

    // The sheet's contents, read from the file on first use (cad::ComError
    // when the file can no longer be read).
    SheetData& contents() const;
    const SheetCell* findCell(int32_t row, int32_t column) const;
    SheetCell& cell(int32_t row, int32_t column);
    // Drops a cell that holds neither a value nor a format.
    void tidy(int32_t row, int32_t column);
    void changed();

    std::weak_ptr<ExcelWorkbook> workbook_;
    mutable SheetData data_;
    mutable SheetReader reader_;
};

} // namespace cad
