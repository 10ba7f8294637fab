#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Database;
class Line;
} // namespace cad

// Straight segments in the plane: sides, intersections with end-point
// classification, distances, interpolation (also by height), and lines and
// arrows posted to a drawing. 3D points are used by their x and y unless an
// operation says otherwise.
class VRELCOMMONLIB_API CLineUtil {
public:
    CLineUtil() = default;
    virtual ~CLineUtil();

    // 1 left of p1 -> p2, -1 right, 0 when the cross product (twice the
    // triangle's area) is below tol.
    static int PtInLeftOfLine(double x1, double y1, double x2, double y2, double x, double y, double tol);
    static int PtInLeftOfLine(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& pt, double tol);
    static int PtInLeftOfLine(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& pt, double tol);
    // The distance to the unbounded line is below tol; false for p1 = p2.
    static bool PtIsInLine(double x1, double y1, double x2, double y2, double x, double y, double tol);
    static bool PtIsInLine(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& pt, double tol);
    static bool PtIsInLine(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& pt, double tol);
    // To the unbounded line; to p1 when p1 and p2 coincide.
    static double PtDistanceToLineSquare(double x1, double y1, double x2, double y2, double x, double y);
    static double PtDistanceToLineSquare(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& pt);
    static double PtDistanceToLineSquare(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& pt);
    static double PtDistanceToLine(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& pt);
    static double PtDistanceToLine(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& pt);
    static bool PointIsOn(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& pt, double tol);
    // In space: the distance to the segment is below tol.
    static bool PointIsOn(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& pt, double tol);
    static bool ThreePointIsCollinear(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& p3,
                                      double tol);
    static bool ThreePointIsCollinearXOY(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& p3,
                                         double tol);

    // -1 parallel or degenerate, 0 apart, 1 end meets end, 2 an end meets the
    // inside of the other, 3 crossing; with infinite, 1 whenever the lines meet.
    static int IntersectWithLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                 double y4, bool infinite, double tol);
    static int IntersectWithLine(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3,
                                 const cad::Point2d& p4, bool infinite, double tol);
    static int IntersectWithLine(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& p3,
                                 const cad::Point3d& p4, bool infinite, double tol);
    // -1 parallel (offset 1000), 0 apart (offset: how far outside a segment
    // they meet, in that segment's parameter), 3 crossing (offset untouched).
    static int IntersectWithLineNoTol(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                      double y4, double& offset);
    static int IntersectWithLineNoTol(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3,
                                      const cad::Point2d& p4, double& offset);
    static int IntersectWithLineNoTol(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& p3,
                                      const cad::Point3d& p4, double& offset);
    static bool GetIntersectPoint(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3,
                                  const cad::Point2d& p4, cad::Point2d& out);
    // The unbounded lines through p1 along angle1 and through p2 along angle2.
    static bool GetIntersectPoint(const cad::Point2d& p1, double angle1, const cad::Point2d& p2, double angle2,
                                  cad::Point2d& out);
    static bool GetExtendIntersectPoint(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3,
                                        const cad::Point2d& p4, double tol, cad::Point2d& out);

    // p1 + t * (p2 - p1).
    static cad::Point3d InterpolatePoint(const cad::Point3d& p1, const cad::Point3d& p2, double t);
    static void InterpolatePoint(const cad::Point3d& p1, const cad::Point3d& p2, double t, cad::Point3d& out);
    // The plane point of the segment at height z; with halfOpen a height
    // equal to an end's counts as just below it, so a shared vertex is found
    // on one of two consecutive segments only.
    static bool InterpolatePoint(const cad::Point3d& p1, const cad::Point3d& p2, double z, cad::Point2d& out,
                                 bool halfOpen);
    static bool InterpolatePoint(const cad::Point3d& p1, const cad::Point3d& p2, double z, cad::Point3d& out,
                                 bool halfOpen);
    static cad::Point2d GetMiddlePoint(const cad::Point2d& p1, const cad::Point2d& p2);
    static cad::Point3d GetMiddlePoint(const cad::Point3d& p1, const cad::Point3d& p2);

    static void Reverse(cad::Line* line);
    static cad::ObjectId Add(const cad::Point3d& start, const cad::Point3d& end, const wchar_t* layer = nullptr,
                             cad::Database* db = nullptr);
    // Shaft and two wings, outside any database; the caller owns them.
    static std::vector<cad::Line*> NewArrow(const cad::Point3d& start, const cad::Point3d& tip, double headLength,
                                            double halfAngle);
    // Shaft, wing +, wing - posted to the working database.
    static cad::ObjectIdArray AddArrow(const cad::Point3d& start, const cad::Point3d& tip, double wingLength,
                                       double headAngle, const wchar_t* layer);
    // An arrow of the length centred on centre, pointing along angle.
    static cad::ObjectIdArray AddArrow(const cad::Point3d& centre, double length, double angle, const wchar_t* layer);
};
