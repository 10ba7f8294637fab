#pragma once

#include "host/base/Color.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <vector>

namespace cad {

// One face of a shell in world coordinates: its outer loop and holes, and
// for every loop edge (from vertex i to i + 1, closing) its visibility and
// its own colour when the shell gave one.
struct CAD_API GiShellFace {
    std::vector<Point3dArray> loops;
    std::vector<std::vector<bool>> edgeVisible;
    std::vector<std::vector<std::optional<Color>>> edgeColors;
    std::optional<Color> color;
    bool visible = true;
};

} // namespace cad
