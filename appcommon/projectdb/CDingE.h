#pragma once

#include <string>

// One pricing norm (定额) of table DingE: a priced work item of the cost
// estimate, filed under a catalog of norms.
class CDingE {
public:
    int DingEID = 0;
    std::wstring Name;
    std::wstring Number;
    double Price = 0.0;
    std::wstring Remark;
    std::wstring Spec;
    std::wstring Unit;
    // Not a column: the formula of the relation through which an item map
    // found the norm; empty from every other reader.
    std::wstring RFormula;
    int DingECatalogID = 0;
};
