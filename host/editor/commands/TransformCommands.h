#pragma once

namespace cad {

// ROTATE, SCALE and MIRROR transform a selection (each entity's own
// transformBy); GRIP moves one grip of one entity by an offset, as dragging
// that grip would.
class TransformCommands {
public:
    // Base point and angle, about the drawing's Z axis.
    static void rotate();
    // Base point and a factor above 0.
    static void scale();
    // Two points of the mirror line; the sources are kept (mirrored copies
    // made) unless the answer says to erase them.
    static void mirror();
    // The entity, the grip's index in its grip list and the offset.
    static void grip();
};

} // namespace cad
