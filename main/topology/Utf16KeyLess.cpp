/*
 * Compares two texts unit by unit until they differ or both end.
 */
#include "main/topology/Utf16KeyLess.h"

#include "main/topology/Utf16UnitReader.h"

bool Utf16KeyLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    Utf16UnitReader readerA(a), readerB(b);
    for (;;) {
        const std::int32_t unitA = readerA.Next();
        const std::int32_t unitB = readerB.Next();
        // An ended text reads -1, below any unit, so a prefix sorts first.
        if (unitA != unitB)
            return unitA < unitB;
        if (unitA < 0)
            return false;
    }
}
