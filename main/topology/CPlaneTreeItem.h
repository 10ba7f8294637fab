#pragma once

#include <string>

// A device reached from the root of a plan, as the system drawing numbers it.
class CPlaneTreeItem {
public:
    std::wstring m_handle;     // the device entity's handle text
    std::wstring m_parent;     // the parent device's handle text; empty for the root
    double m_pathLength = 0.0; // straight distances along the route to the root
    double m_layoutY = 0.0;    // left to the caller: where a drawing of the tree places it
};
