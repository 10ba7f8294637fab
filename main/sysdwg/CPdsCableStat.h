#pragma once

#include <string>

// The cables of one model over a list of links.
class CPdsCableStat {
public:
    // Metres: the longest link carrying the spec.
    double m_dLength = 0.0;
    int m_nCount = 0;
    // Of the first cable met with the spec.
    std::wstring m_strName;
};
