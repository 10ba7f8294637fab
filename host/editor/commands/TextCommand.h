#pragma once

namespace cad {

// TEXT: one line of text at a start point (or another justification),
// with height, rotation and the current or a chosen text style.
class TextCommand {
public:
    static void run();
};

} // namespace cad
