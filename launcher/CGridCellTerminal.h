#pragma once

#include "launcher/CGridCellTwoLines.h"

#include <string>

// One terminal in a cell: its upper and lower texts; the id travels with
// the cell unseen.
class CGridCellTerminal : public CGridCellTwoLines {
public:
    int m_nId = -1;
    std::wstring m_strUpper;
    std::wstring m_strLower;
    unsigned char m_bState = 1;

protected:
    std::wstring UpperText() const override { return m_strUpper; }
    std::wstring LowerText() const override { return m_strLower; }
    bool IsActive() const override { return m_bState == 1; }
    cad::UiPoint MinimumExtent() const override { return {70, 50}; }
};
