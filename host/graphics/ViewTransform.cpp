/*
 * Builds the matrices that carry world points to eye space and on to device pixels. The named
 * constructors differ in how they find the eye axes, scale and centres, and all end in the private
 * constructor, which does the flip to y down. The copies made by composedWith and translatedBy
 * multiply on opposite sides of the matrix: the first acts on points before the view, the second
 * after it.
 */
#include "host/graphics/ViewTransform.h"

#include "host/geometry/Tol.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// The smaller ratio wins so that the whole field fits: 200 by 100 on 800 by 600 gives min(4, 6) =
// 4. When one ratio is not positive the other decides, and when neither gives a usable scale the
// result is 1, so callers never get zero or infinity.
double fitScale(double fieldWidth, double fieldHeight, double deviceWidth, double deviceHeight)
{
    const double sx = fieldWidth > 0.0 ? deviceWidth / fieldWidth : 0.0;
    const double sy = fieldHeight > 0.0 ? deviceHeight / fieldHeight : 0.0;
    const double s = sx > 0.0 && sy > 0.0 ? std::min(sx, sy) : std::max(sx, sy);
    return s > 0.0 && std::isfinite(s) ? s : 1.0;
}

} // namespace

ViewTransform::ViewTransform(const Matrix3d& worldToEye, double scale, const Point2d& eyeCenter,
                             const Point2d& deviceCenter)
    : worldToEye_(worldToEye), scale_(scale)
{
    // Eye (x right, y up) to device (x right, y down) about the two centres.
    Matrix3d eyeToDevice;
    eyeToDevice.entry[0][0] = scale;
    eyeToDevice.entry[1][1] = -scale;
    // Depth is scaled like x and y; a zero here would make the matrix singular, and
    // ViewTransformViewport inverts it.
    eyeToDevice.entry[2][2] = scale;
    // The offsets make eyeCenter land on deviceCenter. With scale 2, eye centre (10, 5) and device
    // centre (100, 50) they are 80 and 60, so eye (10, 5) maps to (80 + 20, 60 - 10) = (100, 50).
    eyeToDevice.entry[0][3] = deviceCenter.x - scale * eyeCenter.x;
    eyeToDevice.entry[1][3] = deviceCenter.y + scale * eyeCenter.y;
    worldToDevice_ = eyeToDevice * worldToEye;
}

ViewTransform ViewTransform::fromView(const Point3d& target, const Vector3d& viewDirection, const Vector3d& up,
                                      double fieldWidth, double fieldHeight, double deviceWidth,
                                      double deviceHeight, double twist)
{
    const Vector3d z = viewDirection.length() < kNoDirection ? Vector3d::kZAxis : viewDirection.normal();
    // Taking off the part of up that lies along z leaves y square to the line of sight. If nothing
    // is left, up was parallel to the view direction and some perpendicular has to serve.
    Vector3d y = up - z * up.dotProduct(z);
    if (y.length() < kNoDirection)
        y = z.crossProduct(z.perpVector());
    y.normalize();
    Vector3d x = y.crossProduct(z).normal();
    // Turning the eye axes by -twist makes the picture turn by +twist: after a quarter turn, what
    // pointed right points up.
    if (twist != 0.0) {
        x.rotateBy(-twist, z);
        y.rotateBy(-twist, z);
    }
    Matrix3d eyeToWorld;
    // The target becomes the eye origin, which is why the eye centre passed below is (0, 0).
    eyeToWorld.setCoordSystem(target, x, y, z);
    return ViewTransform(eyeToWorld.inverse(), fitScale(fieldWidth, fieldHeight, deviceWidth, deviceHeight),
                         Point2d(0, 0), Point2d(deviceWidth / 2, deviceHeight / 2));
}

ViewTransform ViewTransform::planWindow(const Extents2d& window, double deviceWidth, double deviceHeight)
{
    const Point2d c = window.center();
    const double w = window.maxPoint().x - window.minPoint().x;
    const double h = window.maxPoint().y - window.minPoint().y;
    return ViewTransform(Matrix3d::kIdentity, fitScale(w, h, deviceWidth, deviceHeight), c,
                         Point2d(deviceWidth / 2, deviceHeight / 2));
}

ViewTransform ViewTransform::planAt(const Point2d& worldCenter, double scale, const Point2d& deviceCenter,
                                    double twist)
{
    // The turn is about worldCenter, which therefore stays in place and can still serve as the eye
    // centre.
    const Matrix3d turn = Matrix3d::rotation(twist, Vector3d::kZAxis, Point3d(worldCenter, 0.0));
    return ViewTransform(turn, scale, worldCenter, deviceCenter);
}

ViewTransform ViewTransform::composedWith(const Matrix3d& modelToWorld) const
{
    // scale_ remains the view's own, whatever scaling modelToWorld brings.
    ViewTransform out = *this;
    out.worldToEye_ = worldToEye_ * modelToWorld;
    out.worldToDevice_ = worldToDevice_ * modelToWorld;
    return out;
}

ViewTransform ViewTransform::translatedBy(double dx, double dy) const
{
    // Only the device matrix moves; worldToEye_ and scale_ stay, so the shift is in device units.
    ViewTransform out = *this;
    out.worldToDevice_ = Matrix3d::translation(Vector3d(dx, dy, 0.0)) * worldToDevice_;
    return out;
}

} // namespace cad
