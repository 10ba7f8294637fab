#pragma once

namespace cad {

// Where a point lies on a window (the non-client hit-test codes, same values).
namespace ht {
inline constexpr int nowhere = 0;
inline constexpr int client = 1;
inline constexpr int caption = 2;
inline constexpr int left = 10;
inline constexpr int right = 11;
inline constexpr int top = 12;
inline constexpr int topLeft = 13;
inline constexpr int topRight = 14;
inline constexpr int bottom = 15;
inline constexpr int bottomLeft = 16;
inline constexpr int bottomRight = 17;
inline constexpr int border = 18;
} // namespace ht

} // namespace cad
