#pragma once

#include <cmath>

// A route's length in metres, added up step by step in whole micrometres.
// A sum of doubles depends on the order of its terms in its last binary
// places (2.8 + 0.8 + 7.175 is 10.774999999999999, 7.175 + 0.8 + 2.8 is
// 10.775), so the one route added up in two places printed two figures;
// whole numbers add up exactly, in any order, and the route has one length.
class CRouteLength {
public:
    void Add(double metres) { m_micrometres += std::round(metres * kMicrometresPerMetre); }
    double Metres() const { return m_micrometres / kMicrometresPerMetre; }

private:
    static constexpr double kMicrometresPerMetre = 1e6;
    // A whole number, exact up to 2^53 micrometres (9,000 km and more).
    double m_micrometres = 0;
};
