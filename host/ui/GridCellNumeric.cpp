/*
 * Accepts an edit when every character is 0 to 9; empty text passes too.
 */
#include "host/ui/GridCellNumeric.h"

#include <algorithm>

namespace cad {

bool GridCellNumeric::validateEdit(const std::wstring& text) const
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

} // namespace cad
