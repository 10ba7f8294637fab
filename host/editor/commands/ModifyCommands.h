#pragma once

namespace cad {

// ERASE, MOVE, COPY, EXPLODE and LIST: each works on a selection (or the
// pick-first set).
class ModifyCommands {
public:
    static void erase();
    // Base point and second point, or a displacement.
    static void move();
    // Copies to second points until Enter.
    static void copy();
    // Replaces entities by their pieces; those that cannot explode stay.
    static void explode();
    static void list();
};

} // namespace cad
