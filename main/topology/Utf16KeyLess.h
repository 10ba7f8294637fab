#pragma once

#include <string>

// Orders texts by their UTF-16 code units, as the topology file does; wide
// texts here are UTF-32, which orders characters above U+FFFF differently.
struct Utf16KeyLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};
