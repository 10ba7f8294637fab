#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {

class Text;

// Where and how a text goes, asked as TEXT and -ATTDEF ask it: start point
// or another justification, style, height and rotation.
struct TextPlacement {
    Point3d point; // user coordinates
    int horizontal = 0;
    int vertical = 0;
    ObjectId style;
    double height = 2.5;
    double rotation = 0;

    // Prints the current style and height, then asks; false when cancelled.
    bool ask();
    // Places a new text (position or alignment point, height, rotation,
    // style), then takes it from user to world coordinates.
    void applyTo(Text& text) const;
};

} // namespace cad
