#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class CircArc2d;
class CircArc3d;
class LinearEnt2d;
class LinearEnt3d;

// Which operands of an intersection count as extended: a straight piece to
// its unbounded line, an arc to its full circle.
enum class Extend { none, first, second, both };

// True when the mode extends the first, respectively the second operand.
inline bool extendsFirst(Extend e) { return e == Extend::first || e == Extend::both; }
inline bool extendsSecond(Extend e) { return e == Extend::second || e == Extend::both; }
// The mode for the operands swapped.
inline Extend swapped(Extend e)
{
    return e == Extend::first ? Extend::second : e == Extend::second ? Extend::first : e;
}

// Intersections of two curves under an extension mode, over the plane or
// space types (CurveCurveIntersector2d, CurveCurveIntersector3d). The points
// come in the order the first curve meets them where that is defined (along
// a straight first curve), else in the order computed; tangent contact gives
// one point; coincident circles, colinear overlaps and degenerate curves give
// none. Space curves meet where they come within the point tolerance of each
// other.
template <typename Point, typename Linear, typename Arc>
class CAD_API CurveCurveIntersector {
public:
    using Points = std::vector<Point>;

    static Points intersect(const Linear& a, const Linear& b, Extend extend = Extend::none,
                            const Tol& tol = Tol::global());
    static Points intersect(const Linear& a, const Arc& b, Extend extend = Extend::none,
                            const Tol& tol = Tol::global());
    static Points intersect(const Arc& a, const Linear& b, Extend extend = Extend::none,
                            const Tol& tol = Tol::global());
    static Points intersect(const Arc& a, const Arc& b, Extend extend = Extend::none, const Tol& tol = Tol::global());
};

using CurveCurveIntersector2d = CurveCurveIntersector<Point2d, LinearEnt2d, CircArc2d>;
using CurveCurveIntersector3d = CurveCurveIntersector<Point3d, LinearEnt3d, CircArc3d>;
extern template class CurveCurveIntersector<Point2d, LinearEnt2d, CircArc2d>;
extern template class CurveCurveIntersector<Point3d, LinearEnt3d, CircArc3d>;

} // namespace cad
