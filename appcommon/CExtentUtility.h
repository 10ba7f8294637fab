#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Curve;
class Polyline;
} // namespace cad

// Extents boxes: their corners, a box widened by a margin, its outline as
// a polyline, the union of several entities' boxes and the box of one.
// Polylines returned by Create... and GetFirstOffsetPolyline are new and
// belong to the caller.
class CExtentUtility {
public:
    CExtentUtility() = default;
    virtual ~CExtentUtility();

    // (min x, min y), (min x, max y), (max x, max y), (max x, min y).
    static cad::Point2dArray GetExtentCorners2d(const cad::Extents3d& extents);
    // The minimum corner, (min x, max y, min z), the maximum corner,
    // (max x, min y, max z).
    static cad::Point3dArray GetExtentCorners(const cad::Extents3d& extents);
    // Grown by the margin in x and y, flattened to z 0.
    static cad::Extents3d ExpandExtents(const cad::Extents3d& extents, double margin);
    // Closed, through the corners of GetExtentCorners2d, width 0.
    static cad::Polyline* CreateExtentsPolyline(const cad::Extents3d& extents);
    // The outline in the colour, in model space of the working drawing.
    static cad::ObjectId AddExtentsPolyline(const cad::Extents3d& extents, int colorIndex);
    // The curve's first offset curve at the distance when it is a
    // lightweight polyline; null otherwise.
    static cad::Polyline* GetFirstOffsetPolyline(const cad::Curve* pCurve, double distance);
    static double GetDiagonalLength(const cad::Extents3d& extents);
    // The union of the entities' boxes; ids that do not open and entities
    // without extents are skipped. The box at the origin when none counts.
    static void GetUnionExtents(const cad::ObjectIdArray& ids, cad::Extents3d& extents);
    static bool GetEntityExtents(cad::ObjectId id, cad::Extents3d& extents);
};
