#pragma once

#include <string>

// One catalog of other quantity items; its Number places it in the tree,
// three digits per level.
class COtherRDItemCatalog {
public:
    int OtherRDItemCatalogID = 0;
    std::wstring Number;
    std::wstring Name;
};
