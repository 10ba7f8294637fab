/*
 * Tells whether a dialog or control template carries a style by a linear search of its list; names
 * match exactly, case included.
 */
#include "host/ui/DialogTemplate.h"

#include <algorithm>

namespace cad {

namespace {

bool contains(const std::vector<std::wstring>& styles, std::wstring_view style)
{
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

} // namespace

bool ControlTemplate::hasStyle(std::wstring_view style) const { return contains(styles, style); }

bool DialogTemplate::hasStyle(std::wstring_view style) const { return contains(styles, style); }

} // namespace cad
