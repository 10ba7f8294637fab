#pragma once

namespace cad {

// -INSERT (also INSERT): a reference to a block of the drawing at a point,
// with scale and rotation, asking for the values of its attributes.
class InsertCommand {
public:
    static void run();
};

} // namespace cad
