#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cad {

class ExcelWorkbook;
class ExcelWorksheet;

// The sheets of a workbook, in tab order.
class CAD_API ExcelWorksheets {
public:
    explicit ExcelWorksheets(std::shared_ptr<ExcelWorkbook> workbook) : workbook_(std::move(workbook)) {}

    int32_t count() const;
    // By 1-based position or by name (ignoring case); cad::ComError when
    // there is no such sheet.
    std::shared_ptr<ExcelWorksheet> item(int32_t index) const;
    std::shared_ptr<ExcelWorksheet> item(const std::wstring& name) const;
    // A new empty sheet ("Sheet2", ...) before the active one, made active.
    std::shared_ptr<ExcelWorksheet> add();

private:
    std::shared_ptr<ExcelWorkbook> workbook_;
};

} // namespace cad
