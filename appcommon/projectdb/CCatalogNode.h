#pragma once

#include <string>

// One category of a numbered catalog tree as the tree shows it: its id (the
// tree item's data), its Number and its Name.
struct CCatalogNode {
    int Id = 0;
    std::wstring Number;
    std::wstring Name;
};
