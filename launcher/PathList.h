#pragma once

#include <string>

// Folder lists separated by ";" (the host's support path, the trusted
// folders of a profile).

// Whether one entry of the list is exactly the folder; a longer folder that
// merely begins with it does not count.
bool ListsFolder(const std::wstring& list, const std::wstring& folder);
// The list without its trailing ";" characters.
std::wstring WithoutTrailingSeparators(std::wstring list);
