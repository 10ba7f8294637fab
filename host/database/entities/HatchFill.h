#pragma once

#include "host/base/Status.h"
#include "host/database/entities/BoundaryLoop.h"
#include "host/database/entities/HatchPatternLine.h"
#include "host/geometry/Extents2d.h"

#include <utility>
#include <vector>

namespace cad {

// The geometry of a hatch's filling, computed from its loops in the plane
// of the hatch: which loops count for a hatch style, the pattern lines
// clipped to the area with the even-odd rule, the faces of a solid fill
// and the area. Internal to the host.
class HatchFill {
public:
    using Segment = std::pair<Point2d, Point2d>;

    // One face of a fill: an outer ring and the rings of its holes, as
    // points around them, and the indices of their loops.
    struct Face {
        Point2dArray outer;
        std::vector<Point2dArray> holes;
        int outerLoop = -1;
        std::vector<int> holeLoops;
    };

    // Which loops the style keeps: all (0, normal), the outermost ones and
    // those directly inside them (1, outer), the outermost ones (2, ignore).
    HatchFill(const std::vector<BoundaryLoop>& loops, int style);

    bool isEmpty() const { return rings_.empty(); }
    const Extents2d& extents() const { return extents_; }
    // Dash and line pieces of the pattern inside the area, dots as pieces
    // of no length. failure, and no pieces, past maxSegments.
    Status patternSegments(const HatchPatternLines& pattern, std::size_t maxSegments,
                           std::vector<Segment>& segments) const;
    std::vector<Face> faces() const;
    double area() const;

private:
    struct Ring {
        Point2dArray points;
        DoubleArray bulges;
        Point2dArray polygon; // sampled, for containment tests
        Extents2d extents;
        int depth = 0;
        int parent = -1;
        int loop = -1;
    };

    void addCrossings(const Ring& ring, const Vector2d& along, const Vector2d& across, double h0, double spacing,
                      long long firstLine, std::vector<DoubleArray>& crossings) const;

    std::vector<Ring> rings_;
    Extents2d extents_;
    double deviation_ = 0.0;
};

} // namespace cad
