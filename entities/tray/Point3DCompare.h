#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/geometry/Point3d.h"

// A tolerant ordering of points for sorted maps and sets: coordinates that
// differ by less than 0.01 count as equal, x decides first, then y, then z.
// Within a chain of points closer than 0.01 the relation is not transitive;
// callers keep their points farther apart than that.
struct OSTRELWEAKCURRENTDB_API Point3DCompare {
    static constexpr double kTolerance = 0.01;

    bool operator()(cad::Point3d a, cad::Point3d b) const;
};
