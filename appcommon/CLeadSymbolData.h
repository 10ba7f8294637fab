#pragma once

// What a lead symbol is: its kind (0 from, 1 to, anything else from and to)
// and its elevation in metres.
struct CLeadSymbolData {
    int m_nKind = 0;
    double m_dElevation = 0.0;
};
