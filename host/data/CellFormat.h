#pragma once

#include "host/data/ExcelConstants.h"

#include <string>

namespace cad {

struct BorderLine {
    int32_t lineStyle = xl::lineStyleNone;
    int32_t weight = xl::thin;
    bool operator==(const BorderLine&) const = default;
    auto operator<=>(const BorderLine&) const = default;
};

// The formatting of one cell of a workbook.
struct CellFormat {
    std::wstring fontName = L"Calibri";
    double fontSize = 11;
    bool bold = false;
    bool italic = false;
    int32_t horizontalAlignment = xl::general;
    int32_t verticalAlignment = xl::bottom;
    bool wrapText = false;
    BorderLine left, top, bottom, right;
    std::wstring numberFormat; // empty for the general format

    bool operator==(const CellFormat&) const = default;
    auto operator<=>(const CellFormat&) const = default;
};

} // namespace cad
