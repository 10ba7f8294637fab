#pragma once

#include <cstddef>
#include <string>

// Hashes a text by its UTF-16 units, so that texts Utf16KeyLess holds
// equivalent hash alike.
struct Utf16KeyHash {
    std::size_t operator()(const std::wstring& text) const;
};
