#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cad {

class ExcelApplication;
class ExcelWorkbook;

// The open workbooks of an application.
class CAD_API ExcelWorkbooks {
public:
    explicit ExcelWorkbooks(std::shared_ptr<ExcelApplication> application) : application_(std::move(application)) {}

    int32_t count() const;
    // By 1-based position; cad::ComError past the end.
    std::shared_ptr<ExcelWorkbook> item(int32_t index) const;

    // A new workbook ("Book1", ...) with one empty sheet, made active.
    std::shared_ptr<ExcelWorkbook> add();
    // A new workbook with the contents of a template file (.xlsx, .xltx,
    // .xls or .xlt), named after it ("mytemplate1").
    std::shared_ptr<ExcelWorkbook> add(const std::wstring& templateFile);
    // Opens a workbook file (.xlsx or .xls, told apart by their contents);
    // a file that is open already is returned again. cad::ComError when
    // the file is missing or not a workbook.
    std::shared_ptr<ExcelWorkbook> open(const std::wstring& file, bool readOnly = false);

private:
    std::shared_ptr<ExcelApplication> application_;
};

} // namespace cad
