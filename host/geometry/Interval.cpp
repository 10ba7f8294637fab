/*
 * Implements interval arithmetic on two bounds, each with a flag saying whether it counts. A
 * bound's stored number means something only while its flag is set, so the tests look at the flag
 * before the number. The tolerance widens containment, equality and intersection, but not
 * clamping.
 */
#include "host/geometry/Interval.h"

#include <algorithm>
#include <cmath>

namespace cad {

Interval::Interval(double lower, double upper, double tol) : tol_(tol) { set(lower, upper); }

Interval& Interval::set(double lower, double upper)
{
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    boundedBelow_ = boundedAbove_ = true;
    return *this;
}

Interval& Interval::set()
{
    // The old numbers stay in lower_ and upper_; only the flags tell that they no longer apply.
    boundedBelow_ = boundedAbove_ = false;
    return *this;
}

Interval& Interval::setLower(double lower)
{
    // Not ordered against the upper bound, unlike set(lower, upper); intersectWith relies on this
    // to detect crossed bounds afterwards.
    lower_ = lower;
    boundedBelow_ = true;
    return *this;
}

Interval& Interval::setUpper(double upper)
{
    upper_ = upper;
    boundedAbove_ = true;
    return *this;
}

Interval& Interval::setUnboundedBelow()
{
    boundedBelow_ = false;
    return *this;
}

Interval& Interval::setUnboundedAbove()
{
    boundedAbove_ = false;
    return *this;
}

bool Interval::isSingleton() const { return isBounded() && upper_ - lower_ <= tol_; }

double Interval::length() const { return isBounded() ? upper_ - lower_ : -1.0; }

bool Interval::contains(double value) const
{
    return (!boundedBelow_ || value >= lower_ - tol_) && (!boundedAbove_ || value <= upper_ + tol_);
}

bool Interval::contains(const Interval& other) const
{
    if (boundedBelow_ && (!other.boundedBelow_ || other.lower_ < lower_ - tol_))
        return false;
    return !boundedAbove_ || (other.boundedAbove_ && other.upper_ <= upper_ + tol_);
}

bool Interval::intersectWith(const Interval& other, Interval& result) const
{
    // The result is reset before the operands are read, so it must be a different object from
    // both. It is written even when the answer is false.
    result = Interval(std::max(tol_, other.tol_));
    if (boundedBelow_ || other.boundedBelow_)
        result.setLower(std::max(boundedBelow_ ? lower_ : -HUGE_VAL, other.boundedBelow_ ? other.lower_ : -HUGE_VAL));
    if (boundedAbove_ || other.boundedAbove_)
        result.setUpper(std::min(boundedAbove_ ? upper_ : HUGE_VAL, other.boundedAbove_ ? other.upper_ : HUGE_VAL));
    if (result.isBounded() && result.lower_ > result.upper_) {
        // With tolerance 1e-12, [0, 1] and [1 + 5e-13, 2] cross by 5e-13 and give the single value
        // 1 + 5e-13; a wider gap means no common part.
        if (result.lower_ - result.upper_ > result.tol_)
            return false;
        result.upper_ = result.lower_; // touching within the tolerance
    }
    return true;
}

bool Interval::isOverlapping(const Interval& other) const
{
    Interval common;
    return intersectWith(other, common);
}

double Interval::clamp(double value) const
{
    if (boundedBelow_ && value < lower_)
        return lower_;
    if (boundedAbove_ && value > upper_)
        return upper_;
    return value;
}

bool Interval::isEqualTo(const Interval& other) const
{
    const double t = std::max(tol_, other.tol_);
    return boundedBelow_ == other.boundedBelow_ && boundedAbove_ == other.boundedAbove_ &&
           (!boundedBelow_ || std::fabs(lower_ - other.lower_) <= t) &&
           (!boundedAbove_ || std::fabs(upper_ - other.upper_) <= t);
}

} // namespace cad
