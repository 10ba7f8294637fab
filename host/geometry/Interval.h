#pragma once

#include "host/CadApi.h"

namespace cad {

// A one-dimensional interval of real numbers, each side bounded or not, with
// its own tolerance for containment and equality tests.
class CAD_API Interval {
public:
    static constexpr double kDefaultTolerance = 1e-12;

    // Unbounded on both sides.
    explicit Interval(double tol = kDefaultTolerance) : tol_(tol) {}
    // Bounded; the bounds are taken in either order.
    Interval(double lower, double upper, double tol = kDefaultTolerance);

    double lowerBound() const { return lower_; }
    double upperBound() const { return upper_; }
    double tolerance() const { return tol_; }
    void setTolerance(double tol) { tol_ = tol; }

    // Bounded on both sides (the bounds in either order).
    Interval& set(double lower, double upper);
    // Unbounded on both sides.
    Interval& set();
    Interval& setLower(double lower);
    Interval& setUpper(double upper);
    Interval& setUnboundedBelow();
    Interval& setUnboundedAbove();

    bool isBoundedBelow() const { return boundedBelow_; }
    bool isBoundedAbove() const { return boundedAbove_; }
    bool isBounded() const { return boundedBelow_ && boundedAbove_; }
    bool isUnbounded() const { return !boundedBelow_ && !boundedAbove_; }
    bool isSingleton() const;
    // upper - lower; -1 when a side is unbounded.
    double length() const;
    // Within the bounds widened by the tolerance.
    bool contains(double value) const;
    bool contains(const Interval& other) const;
    // The common part; false when there is none.
    bool intersectWith(const Interval& other, Interval& result) const;
    bool isOverlapping(const Interval& other) const;
    // The value moved into the interval.
    double clamp(double value) const;
    bool isEqualTo(const Interval& other) const;
    bool operator==(const Interval& other) const { return isEqualTo(other); }

private:
    double lower_ = 0.0;
    double upper_ = 0.0;
    bool boundedBelow_ = false;
    bool boundedAbove_ = false;
    double tol_ = kDefaultTolerance;
};

} // namespace cad
