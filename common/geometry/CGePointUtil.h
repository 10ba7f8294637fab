#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <vector>

// Point operations shared by the whole system: tolerant equality (a box
// test per coordinate, strict), polar points, plane distances and angles,
// searches and filters over point arrays, and the orderings of point sets.
class VRELCOMMONLIB_API CGePointUtil {
public:
    CGePointUtil() = default;
    virtual ~CGePointUtil();

    static bool IsEqual(const cad::Point3d& a, const cad::Point3d& b, double tol);
    static bool IsEqual(const cad::Point3d& a, const cad::Point3d& b, bool compareZ, double tol);
    static bool IsEqual(const cad::Point2d& a, const cad::Point2d& b, double tol);
    static bool IsEqual(const std::vector<cad::Point3d>& a, const std::vector<cad::Point3d>& b, bool compareZ,
                        double tol);

    static cad::Point3d PolarPoint(const cad::Point3d& base, double angle, double distance);
    static cad::Point2d PolarPoint(const cad::Point2d& base, double angle, double distance);
    // The point of the line p1-p2 at elevation z, not limited to the segment.
    static cad::Point3d GetPointByElevation(const cad::Point3d& p1, const cad::Point3d& p2, double z);
    static double Get2dDistance(const cad::Point3d& a, const cad::Point3d& b);
    static double GetDistanceSquare(double x1, double y1, double x2, double y2);
    static double GetDistanceSquare(const cad::Point2d& a, const cad::Point2d& b);
    // In the drawing plane: z is ignored.
    static double GetDistanceSquare(const cad::Point3d& a, const cad::Point3d& b);
    // In [0, 2*pi).
    static double GetAngleOnXOY(const cad::Point3d& from, const cad::Point3d& to);
    static void Swap(cad::Point3d& a, cad::Point3d& b);
    static cad::Point3d GetMiddlePoint(const cad::Point3d& a, const cad::Point3d& b);
    static cad::Point2d GetMiddlePoint(const cad::Point2d& a, const cad::Point2d& b);

    // Index of the first equal point, -1 when none.
    static int FindPoint(const cad::Point3dArray& points, const cad::Point3d& p, double tol);
    static int FindPoint(const cad::Point2dArray& points, const cad::Point2d& p, double tol);
    // The number of equal pairs i < j.
    static int GetEqualPointCount(const cad::Point3dArray& points, bool compareZ, double tol);
    static bool HasEqualPoint(const cad::Point3dArray& a, const cad::Point3dArray& b, double tol);
    // False, leaving the results alone, for an empty array.
    static bool GetExtent(const cad::Point3dArray& points, double& minX, double& minY, double& maxX, double& maxY);
    // The first of equally near points; the origin for an empty array.
    static cad::Point3d FindClosestPoint(const cad::Point3dArray& points, const cad::Point3d& p);
    // Removes every point whose x and y equal those of a point before it in
    // the input order (even one that is removed itself).
    static void FilterEqualPoints(cad::Point3dArray& points, double tol);
    // Removes the points whose plane distance to p is not greater than tol.
    static void FilterEqualPoints(cad::Point3dArray& points, const cad::Point2d& p, double tol);

    // The first point stays first; the others follow by increasing
    // counterclockwise angle about it, reversed when clockwise.
    static bool SortPointsClockwise(cad::Point2dArray& points, bool clockwise);
    // False, leaving the array alone, when start is not in it (3D test).
    static bool SortPointsClockwise(cad::Point3dArray& points, const cad::Point3d& start, bool clockwise);
    // A closed vertex ring from unordered corners; points is reordered and
    // gets a copy of its first point appended. Fewer than three points make
    // no ring: nothing is appended and points stays as it is. The 2D form
    // clears verts first and works on a copy of the points.
    static void SortPolygonVerts(cad::Point3dArray& points, cad::Point3dArray& verts);
    static void SortPolygonVerts(cad::Point2dArray& points, cad::Point2dArray& verts);
    static void SortPointsXAscYAsc(std::vector<cad::Point2d>& points);
    static void SortPointsXAscYAsc(std::vector<cad::Point3d>& points);
    // Indexes of points that coincide in x and y with another one; with
    // firstOnly one representative (the lowest index) per group.
    static void GetSamePointSet(const cad::Point3dArray& points, double tol, bool firstOnly, cad::IntArray& indexes);
    // The pair (point of a, point of b) of smallest, respectively largest,
    // distance; the earliest pair wins a tie. Both sets non-empty.
    static std::vector<cad::Point3d*> FindClosestPoints(std::vector<cad::Point3d*> a, std::vector<cad::Point3d*> b);
    static std::vector<cad::Point3d*> FindFarthestPoints(std::vector<cad::Point3d*> a, std::vector<cad::Point3d*> b);

    // The centre of the angular ordering, kept between calls; the clockwise
    // sorts are therefore not re-entrant.
    static cad::Point3d m_startPt;

private:
    static bool ComparePoint2d(const cad::Point2d& a, const cad::Point2d& b);
    static bool ComparePoint3d(const cad::Point3d& a, const cad::Point3d& b);
    // 1 when a comes after b in the counterclockwise order, else 0.
    static int VectorCompare(const cad::Vector2d& a, const cad::Vector2d& b);
    static int PointVectorCmp(const cad::Point2d& a, const cad::Point2d& b);
    static int PointVectorCmp(const cad::Point3d& a, const cad::Point3d& b);
    static void QuickSort(cad::Point2dArray& points, int low, int high);
    static void QuickSort(cad::Point3dArray& points, int low, int high);
    template <class Point> static void SortAboutStart(std::vector<Point>& points, bool clockwise);
    template <class Point> static void AngularQuickSort(std::vector<Point>& points, int low, int high);
    static std::vector<cad::Point3d*> FindExtremePair(const std::vector<cad::Point3d*>& a,
                                                      const std::vector<cad::Point3d*>& b, bool closest);
};
