/*
 * Asks for points, works out centre, radius and angles in user coordinates, and adds the arc to
 * the drawing. Both ways of input end in post(), which moves the finished arc into world
 * coordinates. An unfinished input adds nothing.
 */
#include "host/editor/commands/ArcCommand.h"

#include "host/database/entities/Arc.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/geometry/CircArc2d.h"

#include <cmath>

namespace cad {

namespace {

// Angles are in radians and run counter-clockwise from start to end. Transforming the finished arc
// carries its centre, angles and plane over together.
void post(const Point3d& ucsCenter, double radius, double startAngle, double endAngle)
{
    Matrix3d ucs;
    getCurrentUcs(ucs);
    auto* arc = new Arc(ucsCenter, radius, startAngle, endAngle);
    if (!ucs.isEqualTo(Matrix3d()))
        arc->transformBy(ucs);
    CommandSupport::post(arc);
}

double angleOf(const Point3d& center, const Point3d& p) { return std::atan2(p.y - center.y, p.x - center.x); }

void fromCenter()
{
    Point3d center, start, end;
    if (getPoint(nullptr, L"\nSpecify center point of arc: ", center) != rt::normal ||
        getPoint(&center, L"\nSpecify start point of arc: ", start) != rt::normal ||
        getPoint(&center, L"\nSpecify end point of arc: ", end) != rt::normal)
        return;
    // The end point gives only a direction, as the radius comes from the start point: centre
    // (0,0), start (2,0) and end (0,5) give radius 2 from 0 to pi/2.
    post(center, center.distanceTo(start), angleOf(center, start), angleOf(center, end));
}

} // namespace

void ArcCommand::run()
{
    initGet(0, L"Center");
    Point3d start;
    const int rc = getPoint(nullptr, L"\nSpecify start point of arc or [Center]: ", start);
    if (rc == rt::keyword) {
        fromCenter();
        return;
    }
    if (rc != rt::normal)
        return;
    Point3d second, end;
    if (getPoint(&start, L"\nSpecify second point of arc: ", second) != rt::normal ||
        getPoint(&second, L"\nSpecify end point of arc: ", end) != rt::normal)
        return;
    CircArc2d arc;
    if (!arc.set(Point2d(start.x, start.y), Point2d(second.x, second.y), Point2d(end.x, end.y))) {
        CommandSupport::print(L"\nArc does not exist.\n");
        return;
    }
    // The start point's z serves for the whole arc. A clockwise arc is posted with its ends
    // swapped: (1,0), (0,-1), (-1,0) is stored from pi to 0, which still passes through (0,-1).
    const Point3d center(arc.center().x, arc.center().y, start.z);
    // The stored arc runs counter-clockwise.
    if (arc.isClockWise())
        post(center, arc.radius(), angleOf(center, end), angleOf(center, start));
    else
        post(center, arc.radius(), angleOf(center, start), angleOf(center, end));
}

} // namespace cad
