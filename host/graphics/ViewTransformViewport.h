#pragma once

#include "host/gi/GiViewport.h"
#include "host/graphics/ViewTransform.h"

namespace cad {

// The viewport that drawables asking for viewport drawing see when a
// consumer draws through a view transform onto a device of a given size.
class CAD_API ViewTransformViewport : public GiViewport {
public:
    ViewTransformViewport(const ViewTransform& view, double deviceWidth, double deviceHeight);

    Matrix3d getModelToEyeTransform() const override { return view_.worldToEye(); }
    Matrix3d getEyeToModelTransform() const override { return view_.worldToEye().inverse(); }
    Matrix3d getWorldToEyeTransform() const override { return view_.worldToEye(); }
    Matrix3d getEyeToWorldTransform() const override { return view_.worldToEye().inverse(); }
    Point3d getCameraLocation() const override;
    Point3d getCameraTarget() const override;
    Vector3d getCameraUpVector() const override;
    void getViewportDcsCorners(Point2d& lowerLeft, Point2d& upperRight) const override;
    void getNumPixelsInUnitSquare(const Point3d& point, Point2d& pixelArea) const override;

private:
    // The eye point under a device point.
    Point3d eyeAt(double x, double y) const;

    ViewTransform view_;
    double width_;
    double height_;
};

} // namespace cad
