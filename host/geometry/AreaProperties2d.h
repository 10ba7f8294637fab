#pragma once

#include "host/geometry/Extents2d.h"

namespace cad {

// Area properties of a plane region bounded by closed loops of line and arc
// segments (vertices with bulges: vertex i starts segment i, which ends at
// vertex i + 1 or, for the last vertex, at vertex 0; the bulge is tan(sweep /
// 4), positive counterclockwise). Outer loops add, holes subtract; the
// winding of a loop does not matter. Moments are taken about the coordinate
// axes through the origin (the coordinates given), principal ones about the
// centroid.
class CAD_API AreaProperties2d {
public:
    AreaProperties2d() = default;
    AreaProperties2d(const Point2dArray& vertices, const DoubleArray& bulges);

    // Adds a loop; missing bulges count as 0. Loops with fewer than two
    // vertices add nothing.
    AreaProperties2d& addLoop(const Point2dArray& vertices, const DoubleArray& bulges, bool isHole = false);

    double area() const { return area_; }
    double perimeter() const { return perimeter_; }
    // The origin when the area is 0.
    Point2d centroid() const;
    const Extents2d& extents() const { return extents_; }
    // Integrals of y^2 and of x^2: moments about the X and the Y axis.
    void getMomentsOfInertia(double& aboutX, double& aboutY) const;
    // Integral of x*y.
    double productOfInertia() const { return ixy_; }
    // Moments about the principal axes through the centroid. The first axis
    // is the principal direction nearest to +X (within 45 degrees), the second
    // is it turned by 90 degrees.
    void getPrincipalMoments(double& first, double& second) const;
    void getPrincipalAxes(Vector2d& first, Vector2d& second) const;
    // sqrt(moment / area) for the moments about X and Y; 0 for no area.
    void getRadiiOfGyration(double& aboutX, double& aboutY) const;

private:
    // Integrals over the region of 1, x, y, x^2, y^2 and x*y.
    double area_ = 0.0, sx_ = 0.0, sy_ = 0.0, ixx_ = 0.0, iyy_ = 0.0, ixy_ = 0.0;
    double perimeter_ = 0.0;
    Extents2d extents_;

    double principalAngle() const;
    // Centroidal second moments.
    void getCentroidal(double& cxx, double& cyy, double& cxy) const;
};

} // namespace cad
