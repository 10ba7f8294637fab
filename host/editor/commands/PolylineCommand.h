#pragma once

namespace cad {

// PLINE: a lightweight polyline of line and arc segments (arcs continue
// tangentially to the end point), with widths, Close, Undo and Length.
class PolylineCommand {
public:
    static void run();
};

} // namespace cad
