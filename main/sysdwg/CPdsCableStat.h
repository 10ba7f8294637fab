#pragma once

#include <string>

// The cables of one model over a list of links.
class CPdsCableStat {
public:
    // Metres: the longest link carrying the model.
    double m_dLength = 0.0;
    int m_nCount = 0;
    // Of the first cable met with the model.
    std::wstring m_strName;
};
