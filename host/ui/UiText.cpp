#include "host/ui/UiText.h"

#include <charconv>
#include <cwctype>
#include <cwchar>

namespace cad {

namespace {

wchar_t fold(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Numbers are parsed locale-independently from their ASCII form; any other
// character makes the text fail to parse.
std::string asciiForm(std::wstring_view text)
{
    std::string out;
    // A foreign character becomes '?' instead of being dropped, which would let the digits around
    // it join into a valid number.
    for (wchar_t c : text)
        out += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    return out;
}

} // namespace

bool UiText::equalsNoCase(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

bool UiText::startsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

int UiText::compareNoCase(std::wstring_view a, std::wstring_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = fold(a[i]), y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::wstring UiText::trim(std::wstring_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::wstring(text.substr(begin, end - begin));
}

std::vector<std::wstring> UiText::split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // Empty parts are kept: "a||b" split at '|' gives a, an empty part and b, and an empty
        // text gives one empty part.
        parts.emplace_back(text.substr(start, at == std::wstring_view::npos ? std::wstring_view::npos : at - start));
        if (at == std::wstring_view::npos)
            return parts;
        start = at + 1;
    }
}

int UiText::toInt(std::wstring_view text, int fallback)
{
    const std::string t = asciiForm(trim(text));
    int value = 0;
    // from_chars takes no leading plus, so "+5" is read from its second character. "12x" stops
    // short of the end and an overflowing number sets error; both give the fallback.
    const char* begin = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    return (!t.empty() && error == std::errc() && end == t.data() + t.size()) ? value : fallback;
}

bool UiText::toDouble(std::wstring_view text, double& value)
{
    const std::string t = asciiForm(trim(text));
    double v = 0;
    const char* begin = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        return false;
    // Written only on success, so a failed parse leaves the caller's value as it was.
    value = v;
    return true;
}

long UiText::leadingInteger(std::wstring_view text)
{
    // wcstol needs a terminated string, which a view does not promise. "12abc" gives 12 and "abc"
    // gives 0.
    const std::wstring t(text);
    return std::wcstol(t.c_str(), nullptr, 10);
}

std::wstring UiText::formatNumber(double value)
{
    char buffer[64];
    // At most 15 significant digits, so 0.1 + 0.2 prints as 0.3; that length fits well inside the
    // buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::wstring(buffer, result.ptr);
}

} // namespace cad
