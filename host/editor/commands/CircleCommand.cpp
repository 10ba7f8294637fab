/*
 * Draws a circle from prompts. The command gathers a centre and a radius in user coordinates by
 * one of three routes, then hands both to one helper that converts the centre to world coordinates
 * and appends the entity. That helper also stores the radius, which becomes the default of the
 * next centre-and-radius prompt, whichever route it came from.
 */
#include "host/editor/commands/CircleCommand.h"

#include "host/database/entities/Circle.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/geometry/CircArc2d.h"

namespace cad {

namespace {

double lastRadius = 10.0;

// The normal is the Z axis of the current UCS, so the circle lies parallel to the user's XY plane.
void post(const Point3d& ucsCenter, double radius)
{
    Matrix3d ucs;
    getCurrentUcs(ucs);
    Point3d origin;
    Vector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    lastRadius = radius;
    CommandSupport::post(new Circle(ucsToWorld(ucsCenter), z.normal(), radius));
}

bool askPoint(const wchar_t* prompt, Point3d& p) { return getPoint(nullptr, prompt, p) == rt::normal; }

} // namespace

void CircleCommand::run()
{
    initGet(0, L"3P 2P");
    Point3d center;
    const int rc = getPoint(nullptr, L"\nSpecify center point for circle or [3P/2P]: ", center);
    if (rc == rt::keyword) {
        std::wstring kw;
        getInput(kw);
        Point3d a, b, c;
        if (!askPoint(L"\nSpecify first point on circle: ", a) || !askPoint(L"\nSpecify second point on circle: ", b))
            return;
        if (kw == L"2P") {
            post(Point3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2), a.distanceTo(b) / 2);
            return;
        }
        if (!askPoint(L"\nSpecify third point on circle: ", c))
            return;
        // The fit uses x and y alone; the circle takes its elevation from the first point. Points
        // (0,0), (2,0) and (1,1) give centre (1,0) and radius 1.
        CircArc2d arc;
        if (!arc.set(Point2d(a.x, a.y), Point2d(b.x, b.y), Point2d(c.x, c.y))) {
            CommandSupport::print(L"\nCircle does not exist.\n");
            return;
        }
        post(Point3d(arc.center().x, arc.center().y, a.z), arc.radius());
        return;
    }
    if (rc != rt::normal)
        return;
    initGet(initget::noZero | initget::noNegative, L"Diameter");
    double radius = lastRadius;
    const std::wstring prompt = L"\nSpecify radius of circle or [Diameter] <" + CommandSupport::number(lastRadius) + L">: ";
    const int r = getDist(&center, prompt.c_str(), radius);
    if (r == rt::keyword) {
        // With a last radius of 10 the prompt offers 20.0000, and Enter halves that back to 10.
        double diameter = lastRadius * 2;
        initGet(initget::noZero | initget::noNegative);
        const std::wstring dp = L"\nSpecify diameter of circle <" + CommandSupport::number(diameter) + L">: ";
        const int d = getDist(&center, dp.c_str(), diameter);
        if (d != rt::normal && d != rt::none)
            return;
        radius = diameter / 2;
    } else if (r != rt::normal && r != rt::none) {
        return;
    }
    post(center, radius);
}

} // namespace cad
