#pragma once

namespace cad {

// LINE: segments from point to point; Undo takes the last one back, Close
// joins the first point; Enter ends.
class LineCommand {
public:
    static void run();
};

} // namespace cad
