#pragma once

#include <string>

// One equipment material (设备材料) of table SBCL, filed under a catalog of
// materials.
class CSBCL {
public:
    int SBCLID = 0;
    std::wstring Name;
    std::wstring Spec;
    std::wstring Unit;
    // The material's own formula (材料公式), beside the relation's.
    std::wstring Formula;
    std::wstring Remark;
    int SbclCatalogID = 0;
    // Not a column: the formula of the relation through which an item map
    // found the material; empty from every other reader.
    std::wstring RFormula;
};
