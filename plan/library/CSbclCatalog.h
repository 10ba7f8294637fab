#pragma once

#include <string>

// One row of table SbclCatalog: an equipment-material category with its
// three-digits-per-level code.
struct CSbclCatalog {
    int SbclCatalogID = 0;
    std::wstring Number;
    std::wstring Name;
};
