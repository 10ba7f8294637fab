#pragma once

#include "main/tables/CUnitTransformItem.h"

#include <string>
#include <vector>

class OstrelDwgTable;

// Converts the units of a quantity table in place. The unit and quantity
// columns follow the table's layout as the table reader sees it: columns 4
// and 5 after a legend column (header cell (0, 1) reading "图例"), else 3
// and 4. A row matches a conversion row when its unit text equals the old
// unit as a whole, so "m" leaves "mm" and "m2" alone.
class CUnitTransformUtil {
public:
    CUnitTransformUtil() = default;
    virtual ~CUnitTransformUtil();

    // Every matching conversion row applies, in list order, to the unit the
    // row had before: the quantity takes each factor, the unit the last new
    // unit. Quantities print with at most three decimals. A table too narrow
    // for the quantity column is left alone.
    static void Transform(OstrelDwgTable* pTable, const std::vector<CUnitTransformItem>& items);
    static int GetUnitColumn(const OstrelDwgTable* pTable);
    // The first character of a minus the first of b as character codes, an
    // empty text's first character being 0: 0 when they begin alike. The
    // conversion matches whole units instead, so that "m" leaves "mm" alone.
    static int CompareFirstChar(const std::wstring& a, const std::wstring& b);
};
