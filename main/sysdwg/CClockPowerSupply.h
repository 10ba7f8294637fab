#pragma once

#include <string>

// The power supply of the slave clocks of the railway clock drawing: the
// supplying device's name, the type of the cable to each clock and that
// cable's length in metres.
class CClockPowerSupply {
public:
    std::wstring m_strName;
    std::wstring m_strCableSpec;
    double m_dCableLength = 8.0;
};
