/*
 * Owns the sheets of one workbook, tracks which is active, and writes them out as .xlsx. A
 * workbook starts in make(), which guarantees at least one sheet and a valid active index;
 * activeSheet() depends on both. Saving goes from save() through saveAs() to saveCopyAs(), where
 * the file is written; the name and saved state change only after that succeeds. The application
 * is held weakly, so a workbook does not keep it alive.
 */
#include "host/data/ExcelWorkbook.h"

#include "host/data/DataErrors.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorksheet.h"
#include "host/data/ExcelWorksheets.h"
#include "host/data/WorkbookFile.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

// Both names start out equal, which save() reads as having no file yet. Members are initialised in
// declaration order, so name_ has to be declared before fullName_, or it would copy a text already
// moved away.
ExcelWorkbook::ExcelWorkbook(std::weak_ptr<ExcelApplication> application, std::wstring name)
    : application_(std::move(application)), name_(name), fullName_(std::move(name))
{
}

ExcelWorkbook::~ExcelWorkbook() = default;

std::shared_ptr<ExcelWorkbook> ExcelWorkbook::make(std::weak_ptr<ExcelApplication> application, std::wstring name,
                                                   WorkbookData data)
{
    std::shared_ptr<ExcelWorkbook> workbook(new ExcelWorkbook(std::move(application), std::move(name)));
    // Sheets are added once the shared_ptr exists because each is given a pointer back to its
    // workbook. Readers pair with sheets by index; a sheet without one gets a default SheetReader.
    for (size_t i = 0; i < data.sheets.size(); ++i)
        workbook->sheets_.push_back(std::make_shared<ExcelWorksheet>(
            workbook, std::move(data.sheets[i]), i < data.readers.size() ? std::move(data.readers[i]) : SheetReader()));
    if (workbook->sheets_.empty()) {
        SheetData sheet;
        sheet.name = L"Sheet1";
        workbook->sheets_.push_back(std::make_shared<ExcelWorksheet>(workbook, std::move(sheet)));
    }
    // Clamps the index to the last sheet: with three sheets, 7 becomes 2. The subtraction cannot
    // wrap because the list is not empty by now.
    workbook->active_ = std::min(data.activeSheet, workbook->sheets_.size() - 1);
    return workbook;
}

ExcelWorksheets ExcelWorkbook::worksheets()
{
    return ExcelWorksheets(shared_from_this());
}

std::shared_ptr<ExcelWorksheet> ExcelWorkbook::activeSheet() const
{
    return sheets_[active_];
}

std::shared_ptr<ExcelWorksheet> ExcelWorkbook::addSheet(SheetData data, size_t position)
{
    auto sheet = std::make_shared<ExcelWorksheet>(weak_from_this(), std::move(data));
    // A position past the end appends the sheet.
    sheets_.insert(sheets_.begin() + static_cast<long>(std::min(position, sheets_.size())), sheet);
    // Must follow the insertion, which may shift the sheets behind it and leave the old index
    // pointing at another sheet.
    setActive(sheet.get());
    changed();
    return sheet;
}

std::wstring ExcelWorkbook::freeSheetName() const
{
    for (int n = 1;; ++n) {
        // Takes the lowest free number, ignoring case: with "sheet1" and "Sheet3" present the
        // result is "Sheet2".
        const std::wstring name = L"Sheet" + std::to_wstring(n);
        if (std::none_of(sheets_.begin(), sheets_.end(), [&](const auto& s) { return equalsNoCase(s->name(), name); }))
            return name;
    }
}

void ExcelWorkbook::setActive(const ExcelWorksheet* sheet)
{
    const auto it = std::find_if(sheets_.begin(), sheets_.end(), [&](const auto& s) { return s.get() == sheet; });
    if (it != sheets_.end())
        active_ = static_cast<size_t>(it - sheets_.begin());
}

// Leaves the workbook's name and saved state alone, so a workbook shown this way still counts as
// unsaved. Returns the absolute path written, which may differ from the one given.
std::wstring ExcelWorkbook::saveCopyAs(const std::wstring& file) const
{
    const std::filesystem::path path = xlsxPathFor(file);
    std::vector<const SheetData*> sheets;
    for (const auto& sheet : sheets_)
        sheets.push_back(&sheet->data());
    writeXlsx(sheets, active_, path);
    std::error_code ec;
    return fromFsPath(std::filesystem::absolute(path, ec).lexically_normal());
}

void ExcelWorkbook::saveAs(const std::wstring& file)
{
    // Comes first so that a failed write throws before any member changes.
    fullName_ = saveCopyAs(file);
    name_ = fromFsPath(fsPath(fullName_).filename());
    readOnly_ = false;
    saved_ = true;
}

void ExcelWorkbook::save()
{
    if (readOnly_)
        dataerror::workbook(L"'" + name_ + L"' is read-only. To save a copy, use another name.");
    // After a saveAs, fullName_ is an absolute path and name_ just its file name, so they are no
    // longer equal.
    if (fullName_ == name_)
        dataerror::workbook(L"'" + name_ + L"' has no file yet; save it under a name first.");
    saveAs(fullName_);
}

void ExcelWorkbook::close()
{
    // The application's list may hold the last reference to this workbook, so detach can destroy
    // it; nothing after this call may use its members.
    if (const auto application = application_.lock())
        application->detach(this);
}

} // namespace cad
