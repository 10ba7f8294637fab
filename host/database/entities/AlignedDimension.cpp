/*
 * Supplies the measurement and graphics of a dimension that runs parallel to its extension line
 * points, leaving the geometry to the shared data_ helper.
 */
#include "host/database/entities/AlignedDimension.h"

#include "host/base/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(AlignedDimension, Dimension, L"DIMENSION", [] { return new AlignedDimension(); })

AlignedDimension::AlignedDimension() = default;

AlignedDimension::AlignedDimension(const Point3d& xLine1Point, const Point3d& xLine2Point,
                                   const Point3d& dimLinePoint, const std::wstring& dimText, ObjectId dimStyle)
    : LinearDimension(xLine1Point, xLine2Point, dimLinePoint, dimText, dimStyle)
{
}

// No direction is passed, since the distance follows the two points themselves.
double AlignedDimension::computeMeasurement() const { return data_.measure(normal(), nullptr); }

void AlignedDimension::buildGraphics(DimensionGraphics& graphics) const
{
    data_.build(graphics, data_.alignedDirection(normal()));
}

} // namespace cad
