#pragma once

#include "host/CadApi.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point3d.h"

namespace cad {

// Coordinate systems of the point transformation, by the codes the system
// passes: 0 world, 1 the current user system, 2 the display system of the
// current viewport, 3 paper-space display (as 2 here).
namespace coordsys {
inline constexpr int world = 0;
inline constexpr int user = 1;
inline constexpr int display = 2;
inline constexpr int paperDisplay = 3;
} // namespace coordsys

// Transforms a point (displacement false) or a vector (true) between two
// systems; false, leaving the result alone, for an unknown code or when no
// document is open.
CAD_API bool trans(const Point3d& in, int from, int to, bool displacement, Point3d& out);

// The current user system of the current document as the matrix from user
// to world coordinates (identity without a document).
CAD_API bool getCurrentUcs(Matrix3d& ucsToWorld);
CAD_API bool setCurrentUcs(const Matrix3d& ucsToWorld);
CAD_API Point3d ucsToWorld(const Point3d& p);
CAD_API Point3d worldToUcs(const Point3d& p);

} // namespace cad
