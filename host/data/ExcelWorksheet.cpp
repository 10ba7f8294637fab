/*
 * Gives access to one sheet's cells, name and position, and passes activation, saving and change
 * marks on to its workbook. Cell access goes through contents(), which runs the pending reader
 * once and then serves the data in memory. The workbook is held weakly, so methods that need it
 * must lock it and cope with its being gone.
 */
#include "host/data/ExcelWorksheet.h"

#include "host/data/DataErrors.h"
#include "host/data/ExcelConstants.h"
#include "host/data/ExcelWorkbook.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

void ExcelWorksheet::setName(const std::wstring& name)
{
    // The length is checked before the workbook is asked, so these rules hold for a detached sheet
    // too.
    if (name.empty() || name.size() > 31 || name.find_first_of(L":\\/?*[]") != std::wstring::npos)
        dataerror::workbook(L"You typed an invalid name for a sheet or chart.");
    if (const auto workbook = parent()) {
        for (const auto& sheet : workbook->sheets_)
            if (sheet.get() != this && equalsNoCase(sheet->name(), name))
                dataerror::workbook(L"That name is already taken. Try a different one.");
    }
    // Written without calling contents(), so renaming does not force the file to be read.
    data_.name = name;
    changed();
}

int32_t ExcelWorksheet::index() const
{
    const auto workbook = parent();
    if (!workbook)
        return 1;
    const auto& sheets = workbook->sheets_;
    const auto it = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.get() == this; });
    return static_cast<int32_t>(it - sheets.begin()) + 1;
}

void ExcelWorksheet::activate()
{
    if (const auto workbook = parent())
        workbook->setActive(this);
}

ExcelRange ExcelWorksheet::cells()
{
    return ExcelRange(shared_from_this(), {1, 1, xl::maxRows, xl::maxColumns});
}

ExcelRange ExcelWorksheet::usedRange()
{
    const CellArea used = contents().usedArea();
    return range(used.row, used.column, used.rows, used.columns);
}

ExcelRange ExcelWorksheet::range(int32_t row, int32_t column, int32_t rows, int32_t columns)
{
    return ExcelRange(shared_from_this(), {row, column, rows, columns});
}

void ExcelWorksheet::saveAs(const std::wstring& file)
{
    const auto workbook = parent();
    if (!workbook)
        dataerror::workbook(L"The sheet no longer belongs to a workbook.");
    workbook->saveAs(file);
}

SheetData& ExcelWorksheet::contents() const
{
    if (reader_) {
        SheetData read = reader_();
        // The sheet may have been renamed before its cells were needed.
        read.name = std::move(data_.name);
        // The reader is dropped only after it has succeeded: if it throws, the name and the reader
        // stay in place and the next use tries again. The data is replaced inside the same member.
        data_ = std::move(read);
        reader_ = nullptr;
    }
    return data_;
}

// Looks up without inserting, so reading an empty cell does not add one; null means the sheet
// stores nothing there.
const SheetCell* ExcelWorksheet::findCell(int32_t row, int32_t column) const
{
    const auto& cells = contents().cells;
    const auto it = cells.find({row, column});
    return it == cells.end() ? nullptr : &it->second;
}

// Inserts an empty cell when there is none. A caller that leaves it empty can remove it again with
// tidy().
SheetCell& ExcelWorksheet::cell(int32_t row, int32_t column)
{
    return contents().cells[{row, column}];
}

void ExcelWorksheet::tidy(int32_t row, int32_t column)
{
    auto& cells = contents().cells;
    const auto it = cells.find({row, column});
    // Both conditions must hold: a cell without a value but with a format of its own is kept.
    if (it != cells.end() && it->second.value.isEmpty() && it->second.format == CellFormat{})
        cells.erase(it);
}

void ExcelWorksheet::changed()
{
    if (const auto workbook = parent())
        workbook->changed();
}

} // namespace cad
