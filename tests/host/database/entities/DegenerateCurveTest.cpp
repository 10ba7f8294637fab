/*
 * Builds curves that have no vertices, coincident points, a zero radius or only their default
 * state, and puts each through queries and edits with ordinary, out-of-range and non-finite
 * arguments. A refusing status is an accepted answer, so what is tested is that the calls return
 * and that the numbers they deliver are finite. For each curve the queries come first and the
 * calls that may alter it come last, so the queries see the shape as it was built.
 */
#include "CurveTestSupport.h"

#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Xline.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>
#include <limits>

using namespace cad;

namespace {

bool finite(const Point3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
// Goes through the point overload so that both kinds of result are judged by the same test.
bool finite(const Vector3d& v) { return finite(Point3d(v.x, v.y, v.z)); }

std::vector<std::unique_ptr<Curve>> degenerateCurves()
{
    std::vector<std::unique_ptr<Curve>> curves;
    curves.push_back(std::make_unique<Line>(Point3d(1, 1, 1), Point3d(1, 1, 1)));
    curves.push_back(std::make_unique<Arc>(Point3d(1, 1, 0), 0.0, 0.0, 1.0));
    curves.push_back(std::make_unique<Circle>(Point3d(1, 1, 0), Vector3d::kZAxis, 0.0));
    curves.push_back(std::make_unique<Polyline>());
    auto single = std::make_unique<Polyline>();
    single->addVertexAt(0, {2, 2});
    curves.push_back(std::move(single));
    // Three vertices on one point and a closed outline: each segment, the closing one included,
    // starts and ends at (2, 2), so there is no chord to take a direction from.
    auto stacked = std::make_unique<Polyline>();
    for (unsigned i = 0; i < 3; ++i)
        stacked->addVertexAt(i, {2, 2}, 1.0);
    stacked->setClosed(true);
    curves.push_back(std::move(stacked));
    curves.push_back(std::make_unique<Spline>());
    curves.push_back(std::make_unique<Spline>(Point3dArray{{0, 0, 0}, {0, 0, 0}}));
    curves.push_back(std::make_unique<Xline>());
    curves.push_back(std::make_unique<Ray>());
    curves.push_back(std::make_unique<Polyline2d>());
    curves.push_back(std::make_unique<Polyline3d>());
    curves.push_back(std::make_unique<Polyline3d>(Polyline3d::Type::cubicSplinePoly, Point3dArray{{0, 0, 0}}));
    curves.push_back(std::make_unique<Ellipse>());
    return curves;
}

} // namespace

class DegenerateCurveTest : public DatabaseFixture {};

// Every operation on degenerate curves, and with absurd arguments, answers
// a status; whatever it answers ok for holds finite numbers.
TEST_F(DegenerateCurveTest, AnswersStatusesAndNeverNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The probe runs along y = 2 in the plane z = 0, so it passes through (2, 2), where the
    // one-vertex and the stacked polylines lie.
    const Line probe({-5, 2, 0}, {5, 2, 0});
    for (const auto& curve : degenerateCurves()) {
        const std::string name(curve->isA()->name().begin(), curve->isA()->name().end());
        SCOPED_TRACE(name);
        double value = 0.0;
        Point3d p;
        Vector3d v;
        // Each value serves both as a parameter and as a distance. 1e300 is finite itself, but its
        // square is beyond the range of a double, so a formula that squares it without a check
        // yields infinity.
        for (double param : {0.0, 0.5, 1.0, -1.0, 1e300, nan, inf}) {
            if (curve->getPointAtParam(param, p) == Status::ok) {
                EXPECT_TRUE(finite(p)) << param;
            }
            if (curve->getDistAtParam(param, value) == Status::ok) {
                EXPECT_TRUE(std::isfinite(value)) << param;
            }
            if (curve->getParamAtDist(param, value) == Status::ok) {
                EXPECT_TRUE(std::isfinite(value)) << param;
            }
            if (curve->getFirstDeriv(param, v) == Status::ok) {
                EXPECT_TRUE(finite(v)) << param;
            }
            if (curve->getSecondDeriv(param, v) == Status::ok) {
                EXPECT_TRUE(finite(v)) << param;
            }
        }
        for (bool extend : {false, true}) {
            if (curve->getClosestPointTo({3, 4, 5}, p, extend) == Status::ok) {
                EXPECT_TRUE(finite(p));
            }
            if (curve->getClosestPointTo({3, 4, 5}, Vector3d(0, 0, 1), p, extend) == Status::ok) {
                EXPECT_TRUE(finite(p));
            }
        }
        if (curve->getParamAtPoint({1, 1, 1}, value) == Status::ok) {
            EXPECT_TRUE(std::isfinite(value));
        }
        if (curve->getArea(value) == Status::ok) {
            EXPECT_TRUE(std::isfinite(value));
        }
        Extents3d ext;
        if (curve->getGeomExtents(ext) == Status::ok) {
            EXPECT_TRUE(finite(ext.minPoint()) && finite(ext.maxPoint()));
        }
        Point3dArray pts;
        // The statuses are dropped here; whatever points the list holds after both calls must be
        // finite.
        curve->intersectWith(&probe, Intersect::extendBoth, pts);
        curve->intersectWith(&probe, Intersect::extendBoth, Plane(), pts);
        for (const Point3d& q : pts)
            EXPECT_TRUE(finite(q));
        // The lists are new for each mode, so a bad point is reported with the mode that produced
        // it.
        for (int mode = 1; mode <= 13; ++mode) {
            Point3dArray snaps;
            IntArray ids;
            curve->getOsnapPoints(static_cast<OsnapMode>(mode), 0, {1, 2, 3}, {3, 2, 1}, Matrix3d(), snaps, ids);
            for (const Point3d& q : snaps)
                EXPECT_TRUE(finite(q)) << "snap mode " << mode;
        }
        // Collects the results of the three calls below and deletes them at the end of this
        // curve's turn, whatever statuses came back.
        OwnedEntities made;
        curve->getOffsetCurves(1.0, made.items);
        curve->getSplitCurves(DoubleArray{0.5, nan}, made.items);
        curve->explode(made.items);
        // From here on the calls may change the curve, so they must stay behind the queries. Each
        // one works on what the previous one left.
        curve->extend(-1.0);
        curve->extend(true, Point3d(9, 9, 9));
        curve->reverseCurve();
        // A scale of zero is singular: it would map the whole curve onto one point and has no
        // inverse.
        curve->transformBy(Matrix3d::scaling(0.0));
        Entity* copy = nullptr;
        if (curve->getTransformedCopy(Matrix3d::translation({1, 0, 0}), copy) == Status::ok)
            delete copy;
        EXPECT_TRUE(cloned(*curve) != nullptr);
    }
}
