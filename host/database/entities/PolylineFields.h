#pragma once

// The fields 2D and 3D polylines share in drawing files: flags, spline
// kinds and the fitting they file.

#include "host/base/Status.h"

#include <cstdint>

namespace cad {

class DwgFiler;

namespace polylinefields {

// Polyline flags and spline kinds of drawing files.
constexpr int kClosed = 1;
constexpr int kCurveFit = 2;
constexpr int kSplineFit = 4;
constexpr int kPolyline3d = 8;
constexpr int kLinetypeGeneration = 128;
constexpr int kQuadratic = 5;
constexpr int kCubic = 6;

// The spline kind of a curve-type group (75); unknown kinds are cubic.
template <class Type> Type splineType(int curveType)
{
    return curveType == kQuadratic ? Type::quadSplinePoly : Type::cubicSplinePoly;
}

// The spline kind a fit without a kind named keeps: quadratic stays, all
// else becomes cubic.
template <class Type> Type splineTypeFor(Type current)
{
    return current == Type::quadSplinePoly ? Type::quadSplinePoly : Type::cubicSplinePoly;
}

// The value of the curve-type group (75): the spline kind, 0 for the rest
// (filed as a default value).
std::int32_t curveType(bool spline, bool quadratic);

// A type past lastType reads as the first, simplePoly.
int readPolyType(DwgFiler* filer, int lastType);
template <class Type> Type readPolyType(DwgFiler* filer)
{
    return static_cast<Type>(readPolyType(filer, static_cast<int>(Type::cubicSplinePoly)));
}

// Segments per spline span; a count below one reads as the default 8.
void readSplineSegments(DwgFiler* filer, int& segments);

} // namespace polylinefields

} // namespace cad
