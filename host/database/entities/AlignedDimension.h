#pragma once

#include "host/database/entities/LinearDimension.h"

namespace cad {

// A linear dimension measured along the line through its two extension
// line points, its dimension line parallel to them through the dimension
// line point.
class CAD_API AlignedDimension : public LinearDimension {
    CAD_RX_DECLARE_MEMBERS(AlignedDimension)
public:
    AlignedDimension();
    AlignedDimension(const Point3d& xLine1Point, const Point3d& xLine2Point, const Point3d& dimLinePoint,
                     const std::wstring& dimText = std::wstring(), ObjectId dimStyle = ObjectId());

protected:
    double computeMeasurement() const override;
    void buildGraphics(DimensionGraphics& graphics) const override;
    int dxfDimensionType() const override { return 1; }
};

} // namespace cad
