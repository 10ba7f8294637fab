#pragma once

namespace cad {

// ARC: through three points, or from a centre, a start point and an end
// point (counter-clockwise).
class ArcCommand {
public:
    static void run();
};

} // namespace cad
