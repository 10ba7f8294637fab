#pragma once

// Small pieces of text and path handling shared by the utilities of the
// library; not exported.

#include <string>
#include <string_view>

namespace base_support {

// A blank is the space character and nothing else: tabs and line breaks are
// white space, which only the operations that say so treat like blanks.
inline constexpr std::wstring_view kBlanks = L" ";
inline constexpr std::wstring_view kWhiteSpace = L" \t\n\r\v\f";

bool IsBlank(wchar_t c);

// The text without the given characters at both ends, or at its end only.
std::wstring Trim(std::wstring_view text, std::wstring_view characters = kBlanks);
std::wstring TrimEnd(std::wstring_view text, std::wstring_view characters = kBlanks);

// The path of a file in a folder: the folder's trailing separators ('\' or
// '/') are dropped and the name joined with '/'.
std::wstring FileInFolder(std::wstring_view folder, std::wstring_view name);

} // namespace base_support
