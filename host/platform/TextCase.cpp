/*
 * Offers two kinds of case conversion. foldCase and the comparisons built on it use a fixed
 * Unicode locale, so their results do not change with the process locale; toUpper and toLower
 * follow it. Each converts character by character, so the length stays the same.
 */
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace cad {

namespace {

// The process locale may be "C", whose case tables know only ASCII.
locale_t unicodeLocale()
{
    // Created on first use and kept for the life of the process. If it cannot be created it is
    // null, and foldCase then leaves characters beyond ASCII unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

wchar_t foldCase(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    const locale_t locale = unicodeLocale();
    return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

std::wstring foldCase(std::wstring_view text)
{
    std::wstring out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](wchar_t c) { return foldCase(c); });
    return out;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return foldCase(x) == foldCase(y); });
}

bool endsWithNoCase(std::wstring_view text, std::wstring_view suffix)
{
    // The size test keeps the subtraction from wrapping. "PLAN.DXF" with ".dxf" compares from
    // index 4.
    return text.size() >= suffix.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::wstring toUpper(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
}

std::wstring toLower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

} // namespace cad
