#pragma once

// The relation of a first box to a second.
enum RectangleRelation {
    kRectangleApart = 0,
    kRectangleContain = 1, // the first contains the second
    kRectangleInside = 2,  // the first lies inside the second
    kRectangleOverlap = 3,
};
