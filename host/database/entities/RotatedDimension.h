#pragma once

#include "host/database/entities/LinearDimension.h"

namespace cad {

// A linear dimension measured along a fixed direction (the rotation, in
// the plane of the normal): extension lines from two points to the
// dimension line through the dimension line point.
class CAD_API RotatedDimension : public LinearDimension {
    CAD_RX_DECLARE_MEMBERS(RotatedDimension)
public:
    RotatedDimension();
    RotatedDimension(double rotation, const Point3d& xLine1Point, const Point3d& xLine2Point,
                     const Point3d& dimLinePoint, const std::wstring& dimText = std::wstring(),
                     ObjectId dimStyle = ObjectId());

    double rotation() const { return rotation_; }
    Status setRotation(double angle);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    double computeMeasurement() const override;
    void buildGraphics(DimensionGraphics& graphics) const override;
    void transformAngles(const Matrix3d& xform) override;
    int dxfDimensionType() const override { return 0; }

private:
    Vector2d direction() const;

    double rotation_ = 0.0;
};

} // namespace cad
