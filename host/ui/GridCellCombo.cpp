/*
 * Limits what a combo cell's editor may end with and widens the cell for its arrow.
 */
#include "host/ui/GridCellCombo.h"

#include <algorithm>

namespace cad {

bool GridCellCombo::validateEdit(const std::wstring& text) const
{
    // Options must match exactly, including case.
    return (style_ & 3) != kDropDownList || std::find(options_.begin(), options_.end(), text) != options_.end();
}

UiPoint GridCellCombo::extent() const
{
    // Room for the drop-down arrow.
    UiPoint e = GridCell::extent();
    e.x += 16;
    return e;
}

} // namespace cad
