#pragma once

#include <string>

// One engineering-quantity line (工程数量) that a designer or a system
// drawing attaches to an entity: what is counted, how much of it, and the
// sub-system and material kind the quantity tables group it under. A plain
// value; a new line is empty with quantity 0.
class CGcslItem {
public:
    bool operator==(const CGcslItem&) const = default;

    std::wstring m_strName;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    std::wstring m_strRemark;
    double m_dQuantity = 0.0;
    std::wstring m_strSubSystemName;
    std::wstring m_strMaterialType;
};
