/*
 * Measures, draws and files the three points and the oblique angle. Measuring first flattens the
 * origins into the plane of the normal, so a height difference along the normal does not count.
 */
#include "host/database/entities/LinearDimensionData.h"

#include "host/base/TypedValue.h"
#include "host/database/entities/DimensionGraphics.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

namespace {

Point2d flat(const Point3d& world, const Vector3d& normal)
{
    const Point3d p = Matrix3d::worldToPlane(normal) * world;
    return Point2d(p.x, p.y);
}

} // namespace

double LinearDimensionData::measure(const Vector3d& normal, const Vector2d* direction) const
{
    const Vector2d span = flat(xLine2Point, normal) - flat(xLine1Point, normal);
    // For a span of (3,4) the aligned result is 5 and the one along the X axis 3. The absolute
    // value makes the order of the origins irrelevant.
    return direction ? std::fabs(span.dotProduct(*direction)) : span.length();
}

Vector2d LinearDimensionData::alignedDirection(const Vector3d& normal) const
{
    const Vector2d span = flat(xLine2Point, normal) - flat(xLine1Point, normal);
    // Origins that coincide in the plane give no direction; the X axis avoids a division by zero.
    return span.length() > kNoDirection ? span / span.length() : Vector2d::kXAxis;
}

void LinearDimensionData::build(DimensionGraphics& g, const Vector2d& direction) const
{
    g.linear(g.toPlane(xLine1Point), g.toPlane(xLine2Point), g.toPlane(dimLinePoint), direction, oblique);
}

void LinearDimensionData::setPoints(const Point3dArray& points)
{
    // Any other count changes nothing. The order is that of points().
    if (points.size() != 3)
        return;
    xLine1Point = points[0];
    xLine2Point = points[1];
    dimLinePoint = points[2];
}

void LinearDimensionData::dwgOut(DwgFiler* f) const
{
    f->writePoint3d(xLine1Point);
    f->writePoint3d(xLine2Point);
    f->writePoint3d(dimLinePoint);
    f->writeDouble(oblique);
}

void LinearDimensionData::dwgIn(DwgFiler* f)
{
    // Same order as dwgOut.
    f->readPoint3d(&xLine1Point);
    f->readPoint3d(&xLine2Point);
    f->readPoint3d(&dimLinePoint);
    f->readDouble(&oblique);
}

} // namespace cad
