#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/drawing/CRectExtent.h"
#include "common/drawing/RectangleRelation.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"

#include <vector>

namespace cad {
class Entity;
class Polyline;
} // namespace cad

// Axis-aligned extents: sizes, margins, entity boxes, point and box tests,
// a polyline along a box, and the merging of many entity boxes into the
// boxes of the groups they form. Everything but the 3D IsIn looks at x and
// y only.
class VRELCOMMONLIB_API CExtentUtil {
public:
    CExtentUtil() = default;
    virtual ~CExtentUtil();

    static double GetWidth(const cad::Extents3d& extents);
    static double GetHeight(const cad::Extents3d& extents);
    static cad::Extents3d Expand(const cad::Extents3d& extents, double margin);
    // The border counts as inside; no tolerance.
    static bool IsIn(const cad::Extents3d& extents, const cad::Point2d& p);
    static bool IsIn(const cad::Extents3d& extents, const cad::Point3d& p);
    // Either box contains the other, within 1e-7.
    static bool Contain(const cad::Extents3d& a, const cad::Extents3d& b);
    // The boxes overlap or touch, within 1e-7.
    static bool Intersect(const cad::Extents3d& a, const cad::Extents3d& b);
    // The tolerance is added to b's values in every test, so with a
    // positive tolerance two equal boxes overlap rather than nest.
    static RectangleRelation GetExtentRelation(const cad::Extents3d& a, const cad::Extents3d& b, double tolerance);
    static RectangleRelation GetExtentRelation(double aMinX, double aMaxX, double aMinY, double aMaxY, double bMinX,
                                               double bMaxX, double bMinY, double bMaxY, double tolerance);
    static bool GetExtent(const cad::ObjectId& id, cad::Extents3d& extents);
    // Width and height are left alone on failure.
    static bool GetExtent(const cad::ObjectId& id, double& width, double& height);
    // A new closed polyline, counterclockwise from the lower left corner;
    // the caller owns it. The entity forms give null when the entity has no
    // extents (or cannot be opened).
    static cad::Polyline* GetExtentPolyline(const cad::Extents3d& extents);
    static cad::Polyline* GetExtentPolyline(const cad::Entity* entity);
    static cad::Polyline* GetExtentPolyline(const cad::ObjectId& id);
    static CRectExtent AcDbExtentToRectExtent(const cad::Extents3d& extents);
    static cad::Extents3d RectExtentToAcDbExtent(const CRectExtent& rect);
    // The boxes of the entities (proxies left out), merged where they
    // overlap within the tolerance; result is replaced.
    static void GetLocalCombinedExtent(const cad::ObjectIdArray& ids, double tolerance,
                                       std::vector<CRectExtent>& result);

private:
    static void UnionExtents(std::vector<CRectExtent>& boxes, double tolerance);
    // The larger area first.
    static bool CompareRectExtentByArea(const CRectExtent& a, const CRectExtent& b);
};
