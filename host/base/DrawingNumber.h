#pragma once

#include <cmath>

namespace cad {

// The largest size of a number a drawing holds: far beyond any building
// (1e20 stands in the header for "no extents yet"), and small enough that
// what is computed from such numbers (extents, views, the layout of a
// text, squared distances) stays finite. A larger one, read from a file or
// typed, would leave a drawing whose saved file no reader takes.
constexpr double kLargestDrawingNumber = 1e100;

// Whether a number may stand in a drawing and its file.
inline bool isDrawingNumber(double value) { return std::fabs(value) <= kLargestDrawingNumber; }

} // namespace cad
