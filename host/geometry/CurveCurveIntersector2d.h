#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class CircArc2d;
class LinearEnt2d;

// Which operands of an intersection count as extended: a straight piece to
// its unbounded line, an arc to its full circle.
enum class Extend { none, first, second, both };

// Intersections of two plane curves under an extension mode. The points
// come in the order the first curve meets them where that is defined (along
// a straight first curve), else in the order computed; tangent contact gives
// one point; coincident circles, colinear overlaps and degenerate curves give
// none.
class CAD_API CurveCurveIntersector2d {
public:
    static Point2dArray intersect(const LinearEnt2d& a, const LinearEnt2d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
    static Point2dArray intersect(const LinearEnt2d& a, const CircArc2d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
    static Point2dArray intersect(const CircArc2d& a, const LinearEnt2d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
    static Point2dArray intersect(const CircArc2d& a, const CircArc2d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
};

// True when the mode extends the first, respectively the second operand.
inline bool extendsFirst(Extend e) { return e == Extend::first || e == Extend::both; }
inline bool extendsSecond(Extend e) { return e == Extend::second || e == Extend::both; }
// The mode for the operands swapped.
inline Extend swapped(Extend e)
{
    return e == Extend::first ? Extend::second : e == Extend::second ? Extend::first : e;
}

} // namespace cad
