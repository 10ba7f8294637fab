#pragma once

#include "main/topology/Utf16KeyLess.h"

#include <string>

// Texts of the same UTF-16 units: the keys Utf16KeyLess holds equivalent,
// which the topology file cannot tell apart.
struct Utf16KeyEqual {
    bool operator()(const std::wstring& a, const std::wstring& b) const
    {
        return a == b || (!Utf16KeyLess()(a, b) && !Utf16KeyLess()(b, a));
    }
};
