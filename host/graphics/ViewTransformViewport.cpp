/*
 * Answers a drawable's questions about the camera by working backwards from a view transform. The
 * transform stores no camera, so target and corners are found by taking device points back into
 * eye space through eyeAt, and from there into the world where needed. This relies on the view's
 * matrices being invertible.
 */
#include "host/graphics/ViewTransformViewport.h"

namespace cad {

ViewTransformViewport::ViewTransformViewport(const ViewTransform& view, double deviceWidth, double deviceHeight)
    : view_(view), width_(deviceWidth), height_(deviceHeight)
{
}

Point3d ViewTransformViewport::eyeAt(double x, double y) const
{
    const Matrix3d deviceToEye = view_.worldToEye() * view_.worldToDevice().inverse();
    return deviceToEye * Point3d(x, y, 0.0);
}

Point3d ViewTransformViewport::getCameraTarget() const
{
    return getEyeToWorldTransform() * eyeAt(width_ / 2, height_ / 2);
}

Point3d ViewTransformViewport::getCameraLocation() const
{
    // Under a parallel projection only the direction to the camera matters, so one eye unit from
    // the target is enough.
    return getCameraTarget() + getEyeToWorldTransform() * Vector3d::kZAxis;
}

Vector3d ViewTransformViewport::getCameraUpVector() const
{
    return (getEyeToWorldTransform() * Vector3d::kYAxis).normal();
}

void ViewTransformViewport::getViewportDcsCorners(Point2d& lowerLeft, Point2d& upperRight) const
{
    // Device y grows downwards, so the lower left corner is at y = height_. At scale 2, with the
    // eye origin in the middle of 800 by 600, the corners are (-200, -150) and (200, 150).
    lowerLeft = eyeAt(0.0, height_).convert2d();
    upperRight = eyeAt(width_, 0.0).convert2d();
}

void ViewTransformViewport::getNumPixelsInUnitSquare(const Point3d&, Point2d& pixelArea) const
{
    // The density is the same everywhere in a parallel view, so the point is not needed. The
    // result is pixels per unit along x and along y, not their product.
    pixelArea = Point2d(view_.scale(), view_.scale());
}

} // namespace cad
