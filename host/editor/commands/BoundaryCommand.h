#pragma once

namespace cad {

// -BOUNDARY: traces the closed boundary around each point given and adds
// it as a polyline (or a region); Advanced options: boundary set, island
// detection, object type.
class BoundaryCommand {
public:
    static void run();
};

} // namespace cad
