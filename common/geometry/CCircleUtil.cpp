/*
 * Creates circles and hands them to CDwgDatabaseUtil for posting, and does the plane geometry of
 * three points. Mark circles carry a tag in their extended data under an application name; erasing
 * looks for the same pair, so both calls must be given the same name.
 */
#include "common/geometry/CCircleUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CCoordinateUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/geometry/CircArc2d.h"

#include <cmath>

namespace {

const wchar_t* const kMarkCircleTag = L"MarkCircle";

} // namespace

CCircleUtil::~CCircleUtil() = default;

cad::ObjectId CCircleUtil::Add(const cad::Point3d& centre, double radius, const wchar_t* layer, cad::Database* db)
{
    return CDwgDatabaseUtil::PostToModelSpace(new cad::Circle(centre, cad::Vector3d::kZAxis, radius), layer, db);
}

cad::ObjectId CCircleUtil::AddInDcs(const cad::Point3d& centre, double radius, const wchar_t* layer)
{
    auto* circle = new cad::Circle(centre, CCoordinateUtil::GetCurrentDcsZAxis(), radius);
    return CDwgDatabaseUtil::PostToModelSpace(circle, layer, nullptr);
}

cad::ObjectId CCircleUtil::AddMarkCircle(const cad::Point3d& centre, double radius, const wchar_t* appName,
                                         const wchar_t* layer, cad::Database* db)
{
    auto* circle = new cad::Circle(centre, cad::Vector3d::kZAxis, radius);
    circle->setColorIndex(1, true);
    // The tag is attached before posting, while the circle is still held here by pointer.
    CXDataUtil::SetString(circle, appName, kMarkCircleTag);
    return CDwgDatabaseUtil::PostToModelSpace(circle, layer, db);
}

void CCircleUtil::EraseAllMarkCircles(const wchar_t* appName)
{
    // Just the working database is searched, so marks posted to another database stay. Entities
    // are opened for writing because a match is erased at once, and one that gives no object is
    // passed over.
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (entity && CXDataUtil::HasString(entity.object(), appName, kMarkCircleTag))
            entity->erase();
    }
}

bool CCircleUtil::GetArcParams(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3,
                               cad::Point2d& centre, double& radius)
{
    // Three collinear points determine no circle; the answer is true whatever the points, so
    // ThreePointIsCollinear has to be asked beforehand.
    const cad::CircArc2d arc(p1, p2, p3);
    centre = arc.center();
    radius = arc.radius();
    return true;
}

bool CCircleUtil::ThreePointIsCollinear(const cad::Point2d& p1, const cad::Point2d& p2, const cad::Point2d& p3)
{
    // The limit is on area, not on angle, so small triangles pass as collinear too: a right angle
    // with legs of 0.0005 gives 0.00000025. Coinciding points also pass.
    return std::abs((p1.y - p3.y) * (p1.x - p2.x) - (p1.y - p2.y) * (p1.x - p3.x)) < 1e-6;
}
