#pragma once

// In which order a numbering run numbers (stored as sortMode): by
// coordinates, along a route curve, or one pick at a time.
enum class CNumberSortMode : int { byCoordinates = 0, alongCurve = 1, byPicking = 2 };
