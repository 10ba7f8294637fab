#pragma once

#include "host/CadApi.h"

namespace cad {

// Tolerances for geometric comparisons. The process-wide value is what every
// comparison uses unless a caller passes its own.
class CAD_API Tol {
public:
    Tol() = default;
    Tol(double equalPoint, double equalVector) : equalPoint_(equalPoint), equalVector_(equalVector) {}

    double equalPoint() const { return equalPoint_; }
    double equalVector() const { return equalVector_; }
    void setEqualPoint(double v) { equalPoint_ = v; }
    void setEqualVector(double v) { equalVector_ = v; }

    static Tol& global();
    static void setGlobal(const Tol& tol) { global() = tol; }

private:
    double equalPoint_ = 1e-7;
    double equalVector_ = 1e-7;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegreesPerRadian = 180.0 / kPi;
// Below this length a vector has no usable direction whatever the tolerance.
constexpr double kNoDirection = 1e-12;

} // namespace cad
