/*
 * Applies text typed by the user: userType refuses it or cuts it to the limit, then stores it,
 * marks the box modified and notifies.
 */
#include "host/ui/EditBox.h"

#include <algorithm>

namespace cad {

EditBox::EditBox() : Control(ControlKind::edit) {}

bool EditBox::userType(const std::wstring& text, std::wstring& reason)
{
    if (!isEnabled() || isReadOnly()) {
        reason = L"the edit box is read-only or disabled";
        return false;
    }
    // An empty text passes, so a number box can be emptied.
    if (hasStyle(L"number") && !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        reason = L"the edit box takes digits only";
        return false;
    }
    // Text that is too long is cut, not refused: with limit 3, "12345" is stored as "123".
    const std::wstring accepted = limit_ > 0 && int(text.size()) > limit_ ? text.substr(0, limit_) : text;
    setText(accepted);
    modified_ = true;
    // Comes last, so a handler sees the new text and the modified flag.
    notify(UiEvent::changed);
    return true;
}

std::wstring EditBox::describe() const
{
    return hasStyle(L"password") ? std::wstring(text().size(), L'*') : text();
}

} // namespace cad
