#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <vector>

// Axis-parallel rectangles against each other and points against a
// rectangle, with a tolerance; and the contour crossings of one grid cell.
class VRELCOMMONLIB_API CGeRectangleUtil {
public:
    CGeRectangleUtil() = default;
    virtual ~CGeRectangleUtil();

    // Each rectangle by any two opposite corners. Touching rectangles, and
    // rectangles up to tol apart, intersect.
    static bool IntersectWithRectangle(const cad::Point2d& a1, const cad::Point2d& a2, const cad::Point2d& b1,
                                       const cad::Point2d& b2, double tol);
    // The corners as minimum and maximum; the border widened by tol counts.
    static bool IsIn(const cad::Point2d& min, const cad::Point2d& max, double x, double y, double tol);
    static bool IsIn(const cad::Point2d& min, const cad::Point2d& max, const cad::Point2d& p, double tol);
    // Contour segments of the level in the unit cell whose corner values run
    // (0,0), (1,0), (1,1), (0,1); true when some edge is crossed.
    static bool FindContourPointsInSquare(double (&values)[4], double level,
                                          std::vector<cad::Point2dArray>& segments);

private:
    static bool InterpolatePointInLine(double a, double b, double level, double& t);
};
