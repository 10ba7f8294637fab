#pragma once

#include "host/database/entities/Dimension.h"
#include "host/database/entities/LinearDimensionData.h"

#include <functional>

namespace cad {

// The base of the linear dimensions (aligned and rotated): two extension
// line points, the dimension line point and the oblique angle of the
// extension lines, and how they are filed.
class CAD_API LinearDimension : public Dimension {
public:
    Point3d xLine1Point() const { return data_.xLine1Point; }
    Status setXLine1Point(const Point3d& point);
    Point3d xLine2Point() const { return data_.xLine2Point; }
    Status setXLine2Point(const Point3d& point);
    Point3d dimLinePoint() const { return data_.dimLinePoint; }
    Status setDimLinePoint(const Point3d& point);
    // The angle of the extension lines, 0 for perpendicular ones.
    double oblique() const { return data_.oblique; }
    Status setOblique(double angle);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    LinearDimension() = default;
    LinearDimension(const Point3d& xLine1Point, const Point3d& xLine2Point, const Point3d& dimLinePoint,
                    const std::wstring& dimText, ObjectId dimStyle);

    Point3dArray definitionPoints() const override { return data_.points(); }
    void setDefinitionPoints(const Point3dArray& points) override { data_.setPoints(points); }
    void transformAngles(const Matrix3d& xform) override;
    Point3d dxfDefinitionPoint() const override { return data_.dimLinePoint; }
    void setDxfDefinitionPoint(const Point3d& point) override { data_.dimLinePoint = point; }
    double dxfObliqueAngle() const override { return data_.oblique; }
    void setDxfObliqueAngle(double angle) override { data_.oblique = angle; }

    // Reads the groups of the aligned dimension subclass, handing the ones
    // it does not know to onOther; false when the object has no such subclass.
    bool readLinearGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& onOther);

    LinearDimensionData data_;
};

} // namespace cad
