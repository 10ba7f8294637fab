#pragma once

#include "host/database/entities/Dimension.h"
#include "host/database/entities/LinearDimensionData.h"

namespace cad {

// A linear dimension measured along a fixed direction (the rotation, in
// the plane of the normal): extension lines from two points to the
// dimension line through the dimension line point.
class CAD_API RotatedDimension : public Dimension {
    CAD_RX_DECLARE_MEMBERS(RotatedDimension)
public:
    RotatedDimension();
    RotatedDimension(double rotation, const Point3d& xLine1Point, const Point3d& xLine2Point,
                     const Point3d& dimLinePoint, const std::wstring& dimText = std::wstring(),
                     ObjectId dimStyle = ObjectId());

    Point3d xLine1Point() const { return data_.xLine1Point; }
    Status setXLine1Point(const Point3d& point);
    Point3d xLine2Point() const { return data_.xLine2Point; }
    Status setXLine2Point(const Point3d& point);
    Point3d dimLinePoint() const { return data_.dimLinePoint; }
    Status setDimLinePoint(const Point3d& point);
    double rotation() const { return rotation_; }
    Status setRotation(double angle);
    // The angle of the extension lines, 0 for perpendicular ones.
    double oblique() const { return data_.oblique; }
    Status setOblique(double angle);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    double computeMeasurement() const override;
    void buildGraphics(DimensionGraphics& graphics) const override;
    Point3dArray definitionPoints() const override { return data_.points(); }
    void setDefinitionPoints(const Point3dArray& points) override { data_.setPoints(points); }
    void transformAngles(const Matrix3d& xform) override;
    int dxfDimensionType() const override { return 0; }
    Point3d dxfDefinitionPoint() const override { return data_.dimLinePoint; }
    void setDxfDefinitionPoint(const Point3d& point) override { data_.dimLinePoint = point; }
    double dxfObliqueAngle() const override { return data_.oblique; }
    void setDxfObliqueAngle(double angle) override { data_.oblique = angle; }

private:
    Vector2d direction() const;

    LinearDimensionData data_;
    double rotation_ = 0.0;
};

} // namespace cad
