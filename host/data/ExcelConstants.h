#pragma once

#include <cstdint>

// The spreadsheet constants the system passes, with the original's numbers.
namespace cad::xl {

// Horizontal and vertical alignment.
inline constexpr int32_t general = 1;
inline constexpr int32_t left = -4131;
inline constexpr int32_t center = -4108;
inline constexpr int32_t right = -4152;
inline constexpr int32_t fill = 5;
inline constexpr int32_t justify = -4130;
inline constexpr int32_t centerAcrossSelection = 7;
inline constexpr int32_t distributed = -4117;
inline constexpr int32_t top = -4160;
inline constexpr int32_t bottom = -4107;

// Border items.
inline constexpr int32_t edgeLeft = 7;
inline constexpr int32_t edgeTop = 8;
inline constexpr int32_t edgeBottom = 9;
inline constexpr int32_t edgeRight = 10;
inline constexpr int32_t insideVertical = 11;
inline constexpr int32_t insideHorizontal = 12;

// Border line styles.
inline constexpr int32_t continuous = 1;
inline constexpr int32_t dash = -4115;
inline constexpr int32_t dashDot = 4;
inline constexpr int32_t dashDotDot = 5;
inline constexpr int32_t dot = -4118;
inline constexpr int32_t doubleLine = -4119;
inline constexpr int32_t slantDashDot = 13;
inline constexpr int32_t lineStyleNone = -4142;

// Border weights (the system also passes 3, drawn as medium).
inline constexpr int32_t hairline = 1;
inline constexpr int32_t thin = 2;
inline constexpr int32_t medium = -4138;
inline constexpr int32_t thick = 4;

// The largest sheet.
inline constexpr int32_t maxRows = 1048576;
inline constexpr int32_t maxColumns = 16384;

} // namespace cad::xl
