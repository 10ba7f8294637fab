#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Matrix3d.h"

namespace cad {

// The view a viewport-dependent drawing is made for.
class CAD_API GiViewport {
public:
    virtual ~GiViewport();

    virtual Matrix3d getModelToEyeTransform() const = 0;
    virtual Matrix3d getEyeToModelTransform() const = 0;
    virtual Matrix3d getWorldToEyeTransform() const = 0;
    virtual Matrix3d getEyeToWorldTransform() const = 0;
    virtual bool isPerspective() const { return false; }
    virtual Point3d getCameraLocation() const = 0;
    virtual Point3d getCameraTarget() const = 0;
    virtual Vector3d getCameraUpVector() const = 0;
    virtual ObjectId viewportObjectId() const { return ObjectId(); }
    virtual int acadWindowId() const { return 1; }
    // Lower-left and upper-right corners of the viewport in display coordinates.
    virtual void getViewportDcsCorners(Point2d& lowerLeft, Point2d& upperRight) const = 0;
    virtual double linetypeScaleMultiplier() const { return 1.0; }
    // Pixels that one drawing unit covers at a point, in x and y.
    virtual void getNumPixelsInUnitSquare(const Point3d& point, Point2d& pixelArea) const = 0;
};

} // namespace cad
