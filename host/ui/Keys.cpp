/*
 * Translates between key names and key codes in both directions. Each way handles the Alt prefix
 * by calling itself on the remainder, then tries the shared table, function keys, and single
 * digits or letters. Names are read ignoring case.
 */
#include "host/ui/Keys.h"

#include "host/ui/UiText.h"

#include <array>
#include <utility>

namespace cad {

namespace {

// Order matters for name(), which returns the first entry with a code: "Return" and "Escape" win
// over "Enter" and "Esc".
constexpr std::array<std::pair<const wchar_t*, int>, 19> kNamed{{
    {L"Back", Keys::kBack},       {L"Tab", Keys::kTab},         {L"Return", Keys::kReturn},
    {L"Enter", Keys::kReturn},    {L"Shift", Keys::kShift},     {L"Control", Keys::kControl},
    {L"Escape", Keys::kEscape},   {L"Esc", Keys::kEscape},      {L"Space", Keys::kSpace},
    {L"PageUp", Keys::kPageUp},   {L"PageDown", Keys::kPageDown}, {L"End", Keys::kEnd},
    {L"Home", Keys::kHome},       {L"Left", Keys::kLeft},       {L"Up", Keys::kUp},
    {L"Right", Keys::kRight},     {L"Down", Keys::kDown},       {L"Insert", Keys::kInsert},
    {L"Delete", Keys::kDelete},
}};

} // namespace

int Keys::code(std::wstring_view name)
{
    constexpr std::wstring_view altPrefix = L"Alt+";
    if (name.size() > altPrefix.size() && UiText::equalsNoCase(name.substr(0, altPrefix.size()), altPrefix)) {
        const int key = code(name.substr(altPrefix.size()));
        // An unknown key stays 0 instead of becoming a bare Alt, and "Alt+Alt+A" is refused
        // because the inner result already has the bit.
        return key && !(key & kAlt) ? key | kAlt : 0;
    }
    for (const auto& [n, c] : kNamed)
        if (UiText::equalsNoCase(name, n))
            return c;
    // A lone "F" is left for the letter case below; "F13" fails the range and ends as 0.
    if (name.size() >= 2 && (name[0] == L'F' || name[0] == L'f')) {
        const int n = UiText::toInt(name.substr(1), -1);
        if (n >= 1 && n <= 12)
            return kF1 + n - 1;
    }
    if (name.size() == 1) {
        const wchar_t c = name[0];
        if (c >= L'0' && c <= L'9')
            return c;
        if (c >= L'a' && c <= L'z')
            return c - L'a' + L'A';
        if (c >= L'A' && c <= L'Z')
            return c;
    }
    return 0;
}

std::wstring Keys::name(int code)
{
    if (code & kAlt)
        return L"Alt+" + name(code & ~kAlt);
    for (const auto& [n, c] : kNamed)
        if (c == code)
            return n;
    if (code >= kF1 && code < kF1 + 12)
        return L"F" + std::to_wstring(code - kF1 + 1);
    if ((code >= L'0' && code <= L'9') || (code >= L'A' && code <= L'Z'))
        return std::wstring(1, static_cast<wchar_t>(code));
    // A fallback for display only: code() returns 0 for such a name.
    return L"#" + std::to_wstring(code);
}

} // namespace cad
