#pragma once

#include "launcher/CGridCellTwoLines.h"

#include <string>
#include <vector>

// A group of terminals in one cell: their names joined with "," above, the
// caption below. The ids and the extra text travel with the cell unseen.
class CGridCellGroup : public CGridCellTwoLines {
public:
    std::vector<int> m_arrIds;
    std::vector<std::wstring> m_arrNames;
    std::wstring m_strCaption;
    std::wstring m_strExtra;
    unsigned char m_bState = 1;

protected:
    std::wstring UpperText() const override;
    std::wstring LowerText() const override { return m_strCaption; }
    bool IsActive() const override { return m_bState == 1; }
    cad::UiPoint MinimumExtent() const override { return {150, 50}; }
};
