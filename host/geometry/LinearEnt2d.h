#pragma once

#include "host/geometry/LinearEnt.h"

namespace cad {

class Line2d;
class LinearEnt2d;
class Matrix2d;

extern template class LinearEnt<LinearEnt2d, Point2d, Vector2d, Line2d, Matrix2d>;

// A straight piece of the plane (see LinearEnt). Line2d, Ray2d and LineSeg2d
// are its kinds.
class CAD_API LinearEnt2d : public LinearEnt<LinearEnt2d, Point2d, Vector2d, Line2d, Matrix2d> {
public:
    using LinearEnt::LinearEnt;

    // Where the two pieces, as bounded, meet in exactly one point. Colinear
    // pieces meet only when they touch end to end; an overlap along a stretch,
    // parallel or degenerate pieces give false.
    bool intersectWith(const LinearEnt2d& other, Point2d& result, const Tol& tol = Tol::global()) const;
};

} // namespace cad
