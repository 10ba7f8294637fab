/*
 * Holds one scale factor per axis, with 1 on each as the default, which leaves sizes unchanged.
 */
#pragma once

#include "host/geometry/Tol.h"

namespace cad {

class CAD_API Scale3d {
public:
    double sx = 1.0, sy = 1.0, sz = 1.0;

    constexpr Scale3d() = default;
    // Explicit, so a plain number is not taken for a uniform scale by accident.
    constexpr explicit Scale3d(double s) : sx(s), sy(s), sz(s) {}
    constexpr Scale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    bool isEqualTo(const Scale3d& s, const Tol& tol = Tol::global()) const;
    // Equal within the global tolerance, not bit for bit.
    bool operator==(const Scale3d& s) const { return isEqualTo(s); }
    Scale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
};

} // namespace cad
