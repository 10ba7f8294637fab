#pragma once

// Object snaps and listing helpers shared by the surface entities. Internal:
// not exported from the host library.

#include "host/database/Entity.h"
#include "host/geometry/LineSeg3d.h"

#include <string>
#include <vector>

namespace cad::surfaces {

// Snap points of straight edges: end (their ends), mid, near (to the pick
// point) and perpendicular (from the last point); other modes add nothing.
void addEdgeSnaps(OsnapMode mode, const std::vector<LineSeg3d>& edges, const Point3d& pickPoint,
                  const Point3d& lastPoint, Point3dArray& snapPoints);

// "\n<label> X=... Y=... Z=..." and "\n<label> <value>" lines of LIST.
std::wstring listPoint(const wchar_t* label, const Point3d& p);
std::wstring listValue(const wchar_t* label, double value);

} // namespace cad::surfaces
