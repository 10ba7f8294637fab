/*
 * Finds, creates and opens workbooks in the list that the application owns; no copy of that list
 * is kept here. Both forms of add and open build a workbook from its contents first and attach it
 * to the application last, so a file that fails to read leaves the list as it was.
 */
#include "host/data/ExcelWorkbooks.h"

#include "host/data/DataErrors.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/WorkbookFile.h"
#include "host/platform/Path.h"

#include <algorithm>

namespace cad {

int32_t ExcelWorkbooks::count() const
{
    return static_cast<int32_t>(application_->workbooks_.size());
}

std::shared_ptr<ExcelWorkbook> ExcelWorkbooks::item(int32_t index) const
{
    if (index < 1 || index > count())
        dataerror::badIndex();
    return application_->workbooks_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<ExcelWorkbook> ExcelWorkbooks::add()
{
    WorkbookData data;
    data.sheets.emplace_back().name = L"Sheet1";
    auto workbook = ExcelWorkbook::make(application_, application_->nextBookName(), std::move(data));
    application_->attach(workbook);
    return workbook;
}

std::shared_ptr<ExcelWorkbook> ExcelWorkbooks::add(const std::wstring& templateFile)
{
    // For "/t/offer.xltx" the stem is "offer" and the workbook is named "offer1". Only the name
    // and the contents are passed on, not the template's path.
    WorkbookData data = readWorkbookFile(templateFile);
    const std::wstring stem = fromFsPath(fsPath(templateFile).stem());
    auto workbook = ExcelWorkbook::make(application_, stem + L"1", std::move(data));
    application_->attach(workbook);
    return workbook;
}

std::shared_ptr<ExcelWorkbook> ExcelWorkbooks::open(const std::wstring& file, bool readOnly)
{
    std::error_code ec;
    // Made absolute and normalized so that different spellings of a path compare equal: from
    // "/work", "a/../b.xlsx" becomes "/work/b.xlsx". Symbolic links are not resolved.
    const std::wstring fullName = fromFsPath(std::filesystem::absolute(fsPath(file), ec).lexically_normal());
    const auto& open = application_->workbooks_;
    const auto it = std::find_if(open.begin(), open.end(), [&](const auto& w) { return w->fullName() == fullName; });
    // The workbook comes back as it is; the readOnly argument does not alter it.
    if (it != open.end())
        return *it;
    WorkbookData data = readWorkbookFile(file);
    auto workbook = ExcelWorkbook::make(application_, fromFsPath(fsPath(fullName).filename()), std::move(data));
    workbook->fullName_ = fullName;
    workbook->readOnly_ = readOnly;
    application_->attach(workbook);
    return workbook;
}

} // namespace cad
