#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Database;
} // namespace cad

// Circles posted to a drawing, among them red mark circles tagged with
// extended data so that they can be found and erased again, and the circle
// through three points.
class VRELCOMMONLIB_API CCircleUtil {
public:
    CCircleUtil() = default;
    virtual ~CCircleUtil();

    static cad::ObjectId Add(const cad::Point3d& centre, double radius, const wchar_t* layer = nullptr,
                             cad::Database* db = nullptr);
    // In the plane of the screen: the normal is the current view direction.
    static cad::ObjectId AddInDcs(const cad::Point3d& centre, double radius, const wchar_t* layer = nullptr);
    static cad::ObjectId AddMarkCircle(const cad::Point3d& centre, double radius, const wchar_t* appName,
                                       const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    // Erases the mark circles of the application in model space of the
    // working database.
    static void EraseAllMarkCircles(const wchar_t* appName);
    static bool GetArcParams(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3,
                             cad::Point2d& centre, double& radius);
    // Twice the triangle's area below 1e-6.
    static bool ThreePointIsCollinear(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3);
};
