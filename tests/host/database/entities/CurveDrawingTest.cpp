/*
 * Checks which drawing primitives curves send out, by drawing them into a recorder and examining
 * what it kept. The recorder plays world draw, geometry and traits at once, so whatever a curve
 * asks for leads back to the same object. It keeps polylines, arcs and shells in separate lists
 * and drops everything else. Lists grow across worldDraw calls, so a count covers all curves drawn
 * into one recorder.
 */
#include "CurveTestSupport.h"

#include "host/database/entities/Arc.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>

using namespace cad;

namespace {

// Records the primitives an entity draws.
class Recorder : public GiWorldDraw, public GiGeometry, public GiSubEntityTraits {
public:
    // The points are copied into these lists, because the pointers passed to the primitives belong
    // to the curve being drawn.
    std::vector<Point3dArray> polylines;
    std::vector<CircArc3d> arcs;
    std::vector<Point3dArray> shells;

    RegenType regenType() const override { return RegenType::standardDisplay; }
    GiSubEntityTraits& subEntityTraits() override { return *this; }
    GiGeometry& rawGeometry() override { return *this; }

    bool circle(const Point3d& c, double r, const Vector3d& n) override
    {
        // A full circle goes into the same list as arcs, so counts of arcs include circles.
        arcs.emplace_back(c, n, r);
        return false;
    }
    bool circularArc(const Point3d& c, double r, const Vector3d& n, const Vector3d& start, double sweep,
                     GiArcType) override
    {
        // The start vector serves as the arc's zero direction, so the angles run from 0 to the
        // sweep and startPoint lies along that vector.
        arcs.emplace_back(c, n, start, r, 0.0, sweep);
        return false;
    }
    bool polyline(std::uint32_t n, const Point3d* pts, const Vector3d*, std::int64_t) override
    {
        polylines.emplace_back(pts, pts + n);
        return false;
    }
    bool polygon(std::uint32_t, const Point3d*) override { return false; }
    bool shell(std::uint32_t n, const Point3d* pts, std::uint32_t, const std::int32_t*, const GiEdgeData*,
               const GiFaceData*, const GiVertexData*) override
    {
        // Only the vertices are kept; the face list is dropped, so tests can check where corners
        // lie but not how they are joined.
        shells.emplace_back(pts, pts + n);
        return false;
    }
    bool text(const Point3d&, const Vector3d&, const Vector3d&, double, double, double, const std::wstring&) override
    {
        return false;
    }
    bool text(const Point3d&, const Vector3d&, const Vector3d&, const std::wstring&, int, bool,
              const GiTextStyle&) override
    {
        return false;
    }
    bool xline(const Point3d&, const Point3d&) override { return false; }
    bool ray(const Point3d&, const Point3d&) override { return false; }
    bool draw(GiDrawable*) override { return false; }
    // Transforms are not applied, so points are recorded exactly as the curve passed them.
    bool pushModelTransform(const Matrix3d&) override { return false; }
    bool popModelTransform() override { return false; }

    // Traits set by a curve are discarded and the getters give fixed values, so nothing about
    // colour, layer or line type can be tested with this recorder.
    void setColor(std::uint16_t) override {}
    std::uint16_t color() const override { return 0; }
    void setTrueColor(const Color&) override {}
    Color trueColor() const override { return Color(); }
    void setLayer(ObjectId) override {}
    ObjectId layerId() const override { return ObjectId(); }
    void setLineType(ObjectId) override {}
    ObjectId lineTypeId() const override { return ObjectId(); }
    void setLineTypeScale(double) override {}
    double lineTypeScale() const override { return 1.0; }
    void setLineWeight(LineWeight) override {}
    LineWeight lineWeight() const override { return LineWeight::byLayer; }
    void setFillType(GiFillType) override {}
    GiFillType fillType() const override { return GiFillType::fillNever; }
    void setSelectionMarker(std::int64_t) override {}
    void setThickness(double) override {}
    double thickness() const override { return 0.0; }
};

} // namespace

// Adds nothing to DatabaseFixture; the curves are local objects, drawn without being posted.
class CurveDrawingTest : public DatabaseFixture {};

// The five segments are two straight, one arc, one straight and one tapered. The arc breaks the
// straight run, which gives two polylines, one arc and one shell.
TEST_F(CurveDrawingTest, PolylineDrawsRunsOfLinesArcsAndWideShells)
{
    Polyline pl;
    pl.addVertexAt(0, {0, 0});
    pl.addVertexAt(1, {10, 0});
    // The bulge is the tangent of a quarter of the arc's angle, negative for clockwise, so -1 is a
    // half circle. From (10, 10) to (10, 20) its centre is (10, 15) and its radius 5.
    pl.addVertexAt(2, {10, 10}, -1.0); // clockwise half circle out to x = 5
    pl.addVertexAt(3, {10, 20});
    pl.addVertexAt(4, {0, 20}, 0.0, 2.0, 0.0);
    pl.addVertexAt(5, {0, 30});
    pl.setElevation(1.0);
    Recorder rec;
    pl.worldDraw(&rec);
    ASSERT_EQ(rec.polylines.size(), 2u);
    EXPECT_EQ(rec.polylines[0].size(), 3u) << "consecutive straight segments go out as one polyline";
    // The elevation becomes the z of every recorded point.
    expectPoint(rec.polylines[0][2], {10, 10, 1});
    ASSERT_EQ(rec.arcs.size(), 1u);
    expectPoint(rec.arcs[0].center(), {10, 15, 1});
    expectPoint(rec.arcs[0].startPoint(), {10, 10, 1});
    expectPoint(rec.arcs[0].endPoint(), {10, 20, 1});
    expectPoint(rec.arcs[0].midPoint(), {5, 15, 1});
    ASSERT_EQ(rec.shells.size(), 1u) << "the tapered segment is filled";
    // A width of 2 at the start gives corners 1 to each side of (0, 20). The end width is 0, so
    // the other two corners meet at (0, 30), yet four are still sent.
    ASSERT_EQ(rec.shells[0].size(), 4u);
    EXPECT_TRUE(hasPoint(rec.shells[0], {1, 20, 1}));
    EXPECT_TRUE(hasPoint(rec.shells[0], {-1, 20, 1}));
    EXPECT_TRUE(hasPoint(rec.shells[0], {0, 30, 1}));
}

// Bulge 1 over a chord of 10 is a half circle of radius 5 about (5, 0). Width 1 puts the band's
// edges at 4.5 and 5.5, and no separate centre line is drawn.
TEST_F(CurveDrawingTest, WideArcsAreFilledBands)
{
    Polyline pl;
    pl.addVertexAt(0, {0, 0}, 1.0, 1.0, 1.0);
    pl.addVertexAt(1, {10, 0});
    Recorder rec;
    pl.worldDraw(&rec);
    ASSERT_EQ(rec.shells.size(), 1u);
    for (const Point3d& p : rec.shells[0]) {
        const double r = p.distanceTo({5, 0, 0});
        EXPECT_TRUE(std::fabs(r - 5.5) < 1e-9 || std::fabs(r - 4.5) < 1e-9) << "on the band's edges";
    }
    EXPECT_TRUE(rec.polylines.empty());
    EXPECT_TRUE(rec.arcs.empty());
}

TEST_F(CurveDrawingTest, OtherCurvesDrawThroughThePrimitives)
{
    Recorder rec;
    Arc arc({0, 0, 0}, 2.0, 0.0, kPi / 2);
    arc.worldDraw(&rec);
    ASSERT_EQ(rec.arcs.size(), 1u);
    EXPECT_NEAR(rec.arcs[0].sweep(), kPi / 2, 1e-12);
    Ellipse ellipse({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5);
    ellipse.worldDraw(&rec);
    // One polyline in the shared recorder shows that the arc before it added none.
    ASSERT_EQ(rec.polylines.size(), 1u);
    for (const Point3d& p : rec.polylines[0])
        EXPECT_NEAR(p.x * p.x / 16 + p.y * p.y / 4, 1.0, 1e-12);
    Polyline2d fitted(Polyline2d::Type::fitCurvePoly, {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    Recorder fit;
    fitted.worldDraw(&fit);
    // Three points of an open polyline make two segments, so four arcs.
    EXPECT_EQ(fit.arcs.size(), 4u) << "two arcs per curve-fit segment";
}
