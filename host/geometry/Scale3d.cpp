/*
 * Compares scales factor by factor against the vector tolerance, limit included; the difference is
 * absolute, not relative to the factors.
 */
#include "host/geometry/Scale3d.h"

#include <cmath>

namespace cad {

bool Scale3d::isEqualTo(const Scale3d& s, const Tol& tol) const
{
    const double t = tol.equalVector();
    return std::fabs(sx - s.sx) <= t && std::fabs(sy - s.sy) <= t && std::fabs(sz - s.sz) <= t;
}

} // namespace cad
