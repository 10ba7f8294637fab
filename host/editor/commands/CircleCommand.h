#pragma once

namespace cad {

// CIRCLE: centre and radius or diameter, two points of a diameter (2P), or
// three points (3P).
class CircleCommand {
public:
    static void run();
};

} // namespace cad
