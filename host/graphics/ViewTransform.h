#pragma once

#include "host/geometry/Extents2d.h"
#include "host/geometry/Matrix3d.h"

namespace cad {

// A parallel projection from the world onto a device: device x to the right,
// device y down, in pixels (or points for vector output). Every consumer of a
// view (renderers, graphics-system views, plots) maps points with it; since
// the projection is affine, arcs and text frames map with the same matrix.
class CAD_API ViewTransform {
public:
    ViewTransform() = default;

    // Looking from target + viewDirection towards the target, with the up
    // vector (made perpendicular to the direction) and the view turned by
    // twist radians about the line of sight, showing a field of the given
    // size (drawing units) centred on the target, fitted into the device
    // with its aspect kept.
    static ViewTransform fromView(const Point3d& target, const Vector3d& viewDirection, const Vector3d& up,
                                  double fieldWidth, double fieldHeight, double deviceWidth, double deviceHeight,
                                  double twist = 0.0);
    // The plan view of a window of the world's XY plane, fitted into the
    // device with its aspect kept and centred.
    static ViewTransform planWindow(const Extents2d& window, double deviceWidth, double deviceHeight);
    // The plan view with a fixed scale (device units per drawing unit): the
    // window's centre lands on the device point, the view turned by twist.
    static ViewTransform planAt(const Point2d& worldCenter, double scale, const Point2d& deviceCenter,
                                double twist = 0.0);

    const Matrix3d& worldToDevice() const { return worldToDevice_; }
    // The same view looking at what an extra transform puts into the world.
    ViewTransform composedWith(const Matrix3d& modelToWorld) const;
    // The same view moved on the device.
    ViewTransform translatedBy(double dx, double dy) const;
    Point2d toDevice(const Point3d& p) const { return (worldToDevice_ * p).convert2d(); }
    Vector2d toDevice(const Vector3d& v) const { return (worldToDevice_ * v).convert2d(); }
    // Device units per drawing unit.
    double scale() const { return scale_; }
    // The world-to-eye part (x right, y up, z towards the viewer).
    const Matrix3d& worldToEye() const { return worldToEye_; }

private:
    ViewTransform(const Matrix3d& worldToEye, double scale, const Point2d& eyeCenter, const Point2d& deviceCenter);

    Matrix3d worldToEye_;
    Matrix3d worldToDevice_;
    double scale_ = 1.0;
};

} // namespace cad
