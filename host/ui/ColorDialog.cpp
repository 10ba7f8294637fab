/*
 * Asks the current driver for a colour index and checks the answer, so that callers get either an
 * index they allowed or nothing.
 */
#include "host/ui/ColorDialog.h"

#include "host/ui/UiDriver.h"

namespace cad {

std::optional<int> ColorDialog::choose(int current, bool allowByLayer)
{
    const auto chosen = UiDriver::current().colorDialog(current, allowByLayer);
    if (!chosen)
        return std::nullopt;
    // An answer of 256 without allowByLayer is logged and counts as a cancel.
    const bool valid = (*chosen >= 1 && *chosen <= 255) || (allowByLayer && (*chosen == 0 || *chosen == 256));
    if (!valid) {
        UiDriver::current().log(L"colour dialog: " + std::to_wstring(*chosen) + L" is not offered; cancelled");
        return std::nullopt;
    }
    return chosen;
}

} // namespace cad
