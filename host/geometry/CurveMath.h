#pragma once

// Numeric helpers shared by the curve classes of this folder. Internal: not
// exported from the host library.

#include "host/geometry/Extents3d.h"
#include "host/geometry/Interval.h"

#include <functional>
#include <vector>

namespace cad::curvemath {

// The angle moved into [0, 2*pi).
double normalizeAngle(double angle);

// The sweep from start to end moved into (0, 2*pi]; equal angles, or a
// difference of whole turns, give a full turn.
double sweepOf(double startAngle, double endAngle);

// Integral of f over [a, b] by adaptive Gauss-Legendre quadrature.
double integrate(const std::function<double(double)>& f, double a, double b);

// The parameter in [t0, t1] of the curve point nearest to p: a scan of
// `samples` intervals, then a golden-section search in the best bracket.
double closestParam(const std::function<Point3d(double)>& eval, double t0, double t1, const Point3d& p,
                    int samples);

// Colinear straight pieces: `other`'s parameters map onto `mine` as
// base + k * s. True, with the parameter, when the ranges share exactly one
// point within `slack`; false when apart, overlapping along a stretch or
// unbounded on a shared side.
bool touchingParam(const Interval& mine, const Interval& other, double base, double k, double slack, double& param);

// The box of c + u cos(t) + v sin(t) for t in [t0, t1] (ellipses and circles).
Extents3d trigExtents(const Point3d& c, const Vector3d& u, const Vector3d& v, double t0, double t1);

// The first `count` (0 to 2) of two computed points, as an array.
template <typename P>
std::vector<P> firstPoints(int count, const P& p1, const P& p2)
{
    std::vector<P> pts;
    if (count > 0)
        pts.push_back(p1);
    if (count > 1)
        pts.push_back(p2);
    return pts;
}

} // namespace cad::curvemath
