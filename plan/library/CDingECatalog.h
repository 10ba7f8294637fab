#pragma once

#include <string>

// One row of table DingECatalog: a pricing-norm category with its
// three-digits-per-level code.
struct CDingECatalog {
    int DingECatalogID = 0;
    std::wstring Number;
    std::wstring Name;
};
