/*
 * Counts, finds and adds sheets directly in the workbook's own list, so changes made there show
 * here at once. Positions are 1-based outside and 0-based in the list.
 */
#include "host/data/ExcelWorksheets.h"

#include "host/data/DataErrors.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorksheet.h"
#include "host/platform/TextCase.h"

namespace cad {

int32_t ExcelWorksheets::count() const
{
    return static_cast<int32_t>(workbook_->sheets_.size());
}

std::shared_ptr<ExcelWorksheet> ExcelWorksheets::item(int32_t index) const
{
    if (index < 1 || index > count())
        dataerror::badIndex();
    return workbook_->sheets_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<ExcelWorksheet> ExcelWorksheets::item(const std::wstring& name) const
{
    for (const auto& sheet : workbook_->sheets_)
        if (equalsNoCase(sheet->name(), name))
            return sheet;
    // This call must not return, as there is no sheet to give back after the loop.
    dataerror::badIndex();
}

std::shared_ptr<ExcelWorksheet> ExcelWorksheets::add()
{
    SheetData data;
    data.name = workbook_->freeSheetName();
    // The active sheet's 0-based index is the new sheet's position: with index 1 active, the new
    // sheet takes index 1 and the old one moves to 2.
    return workbook_->addSheet(std::move(data), workbook_->active_);
}

} // namespace cad
