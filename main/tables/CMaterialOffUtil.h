#pragma once

#include "main/tables/COutputColumn.h"

#include <string>
#include <vector>

// The column model of the engineering quantity table: its default headers
// (the legend column only when AppConfig.ini asks for it), the default
// output columns and the decimals of a column's number pattern.
class CMaterialOffUtil {
public:
    CMaterialOffUtil() = default;
    virtual ~CMaterialOffUtil();

    static std::vector<std::wstring> GetDefaultColumnNames();
    // Every header but the legend, keyed by its position, pattern "0.00";
    // the first column and the quantity column left-aligned, the others
    // centred.
    static COutputColumnMap GetDefaultOutputColumns();
    // The characters after the first "." of the pattern (0 without one or
    // when it leads); false and the output untouched for a missing key.
    static bool GetColumnPrecision(const COutputColumnMap& outputColumns, int nKey, int& nDecimals);
};
