#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <vector>

namespace cad {

// Traces the closed boundary around a point in the XY plane: the line and
// arc pieces of the entities (lines, arcs, circles, polylines ...) are
// split where they cross, and the smallest loop of pieces that encloses the
// point is followed counter-clockwise.
class BoundaryTracer {
public:
    struct Loop {
        std::vector<Point2d> vertices;
        std::vector<double> bulges; // from each vertex to the next (closed)
    };

    explicit BoundaryTracer(const ObjectIdArray& entities);
    // The loop around the point (world coordinates; z is ignored); nothing
    // when the point lies in no closed area.
    std::optional<Loop> trace(const Point2d& point) const;

    struct Piece {
        bool arc = false;
        Point2d a, b;           // segment ends
        Point2d center;         // arcs: counter-clockwise from start over sweep
        double radius = 0, start = 0, sweep = 0;
        Point2d at(double t) const; // t in [0, 1]
    };

private:
    std::vector<Piece> pieces_;
};

} // namespace cad
