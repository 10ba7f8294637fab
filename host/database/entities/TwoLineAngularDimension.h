#pragma once

#include "host/database/entities/Dimension.h"

namespace cad {

// An angular dimension between two lines (start and end point of each):
// the arc through the arc point about the point where the lines meet
// measures the angle between them that holds the arc point. Other modules
// derive their own entities from it and draw and file them as they like;
// a default one has all its points at the origin and shows nothing.
class CAD_API TwoLineAngularDimension : public Dimension {
    CAD_RX_DECLARE_MEMBERS(TwoLineAngularDimension)
public:
    TwoLineAngularDimension();
    TwoLineAngularDimension(const Point3d& xLine1Start, const Point3d& xLine1End, const Point3d& xLine2Start,
                            const Point3d& xLine2End, const Point3d& arcPoint,
                            const std::wstring& dimText = std::wstring(), ObjectId dimStyle = ObjectId());

    Point3d xLine1Start() const { return points_[0]; }
    Status setXLine1Start(const Point3d& point) { return setPoint(0, point); }
    Point3d xLine1End() const { return points_[1]; }
    Status setXLine1End(const Point3d& point) { return setPoint(1, point); }
    Point3d xLine2Start() const { return points_[2]; }
    Status setXLine2Start(const Point3d& point) { return setPoint(2, point); }
    Point3d xLine2End() const { return points_[3]; }
    Status setXLine2End(const Point3d& point) { return setPoint(3, point); }
    Point3d arcPoint() const { return points_[4]; }
    Status setArcPoint(const Point3d& point) { return setPoint(4, point); }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    // The angle in radians; 0 for parallel lines.
    double computeMeasurement() const override;
    bool isAngular() const override { return true; }
    void buildGraphics(DimensionGraphics& graphics) const override;
    Point3dArray definitionPoints() const override { return points_; }
    void setDefinitionPoints(const Point3dArray& points) override;
    int dxfDimensionType() const override { return 2; }
    Point3d dxfDefinitionPoint() const override { return points_[3]; }
    void setDxfDefinitionPoint(const Point3d& point) override { points_[3] = point; }

private:
    Status setPoint(int index, const Point3d& point);
    // The points in the plane of the normal.
    Point2dArray flatPoints() const;

    // Line 1 start and end, line 2 start and end, arc point.
    Point3dArray points_ = Point3dArray(5);
};

} // namespace cad
