/*
 * Finds the first empty text in the order the caller lists them and shows its message; a text of
 * blanks alone counts as filled unless trimmed beforehand.
 */
#include "plan/library/LibraryItemTexts.h"

#include "host/ui/MessageBox.h"

namespace library_item {

std::optional<std::wstring> FirstMissingText(std::initializer_list<RequiredText> required)
{
    for (const auto& [pText, szMessage] : required)
        if (pText->empty())
            return std::wstring(szMessage);
    return std::nullopt;
}

bool ShowMissingText(const std::optional<std::wstring>& missing)
{
    if (missing)
        cad::MessageBox::show(*missing);
    return missing.has_value();
}

} // namespace library_item
