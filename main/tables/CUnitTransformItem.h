#pragma once

#include <string>

// One conversion row of UnitTransform: table rows whose unit reads the old
// unit get the new one and their quantity multiplied by the factor.
struct CUnitTransformItem {
    std::wstring m_strOldUnit;
    std::wstring m_strNewUnit;
    double m_dFactor = 0.0;
};
