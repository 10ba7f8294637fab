#pragma once

namespace cad {

// -LAYER: makes, sets and lists layers and changes their colour, linetype
// and states, by name lists with wildcards, until Enter.
class LayerCommand {
public:
    static void run();
};

} // namespace cad
