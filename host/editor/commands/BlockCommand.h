#pragma once

namespace cad {

// BLOCK: defines a block from selected entities about a base point; the
// entities move into the definition.
class BlockCommand {
public:
    static void run();
};

} // namespace cad
