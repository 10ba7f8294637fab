/*
 * Trims text at one or both ends and joins file paths, with Trim and FileInFolder both relying on
 * TrimEnd.
 */
#include "common/base/BaseSupport.h"

namespace base_support {

bool IsBlank(wchar_t c)
{
    return kBlanks.find(c) != std::wstring_view::npos;
}

std::wstring Trim(std::wstring_view text, std::wstring_view characters)
{
    const size_t first = text.find_first_not_of(characters);
    if (first == std::wstring_view::npos)
        return {};
    return TrimEnd(text.substr(first), characters);
}

std::wstring TrimEnd(std::wstring_view text, std::wstring_view characters)
{
    // When every character is trimmed, npos + 1 wraps to 0 and the result is empty.
    return std::wstring(text.substr(0, text.find_last_not_of(characters) + 1));
}

std::wstring FileInFolder(std::wstring_view folder, std::wstring_view name)
{
    return TrimEnd(folder, L"\\/") + L"/" + std::wstring(name);
}

} // namespace base_support
