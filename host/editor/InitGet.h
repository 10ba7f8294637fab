#pragma once

namespace cad::initget {

// Flags of initGet: the rules for the next prompt's answer.
inline constexpr int noNull = 1;          // Enter is refused
inline constexpr int noZero = 2;          // zero is refused
inline constexpr int noNegative = 4;      // negative values are refused
inline constexpr int noLimits = 8;        // no drawing-limits check (accepted, nothing to check)
inline constexpr int accept3d = 16;       // a point's Z is kept (else the current elevation)
inline constexpr int dashes = 32;         // rubber bands drawn dashed (no effect here)
inline constexpr int twoD = 64;           // distances measured in the XY plane
inline constexpr int arbitraryInput = 128; // any text is accepted and answered as a keyword

} // namespace cad::initget
