/*
 * Takes hatches from boundary to result. Loops go in as vertices with bulges, as edges or as ids
 * of boundary entities; the pattern supplies line families, and evaluation clips these to pieces
 * that are read back by index. Expected counts, lengths and areas follow from plain geometry, so
 * they hold whatever the clipping method. The associativity tests post boundaries and a hatch,
 * change one of them through a write guard that closes at once, and then open the hatch again to
 * see whether its loops followed.
 */
#include "host/database/DatabaseFixture.h"
#include "host/database/entities/DrawRecorder.h"
#include "host/database/entities/CurveTestSupport.h"
#include "host/database/entities/DxfGroups.h"

#include "host/database/IdMapping.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Region.h"

#include <cmath>

using namespace cad;

namespace {

const Point2dArray kSquare100{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Counterclockwise from the lower left corner. The first corner is not repeated at the end,
// because a vertex loop closes itself.
Point2dArray square(double x0, double y0, double size)
{
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

// A circle as a polyline loop of two half circles.
void circleLoop(const Point2d& c, double r, Point2dArray& pts, DoubleArray& bulges)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. Centre (5,
    // 5) with radius 2 gives the vertices (3, 5) and (7, 5), and the second arc runs back to the
    // first vertex.
    pts = {{c.x - r, c.y}, {c.x + r, c.y}};
    bulges = {1.0, 1.0};
}

// Multiplied by the line spacing, this sum estimates the hatched area, which lets tests check
// coverage without knowing the single pieces. Dots add nothing to it.
double totalLength(const Hatch& h)
{
    double sum = 0.0;
    for (int i = 0; i < h.numHatchLines(); ++i) {
        Point2d a, b;
        h.getHatchLineDataAt(i, a, b);
        sum += a.distanceTo(b);
    }
    return sum;
}

// One of the two variables is enough to locate the pattern files; the tests are skipped when
// neither is set.
bool needsSupportFiles()
{
    return std::getenv("WCS_SOURCE_DIR") == nullptr && std::getenv("CADHOST_SUPPORT") == nullptr;
}

} // namespace

class HatchTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first so that the database exists in either case. A skip raised in
        // SetUp keeps the test body from running, and the associativity tests inherit this.
        DatabaseFixture::SetUp();
        if (needsSupportFiles())
            GTEST_SKIP() << "run through ctest (pattern files)";
    }
};

TEST_F(HatchTest, PolylineLoopsKeepVerticesAndBulges)
{
    Hatch h;
    const Point2dArray pts{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Bulge i belongs to the side that starts at vertex i: the right side bends by 0.5, and the
    // closing side from (0, 10) to (0, 0) is a half circle, clockwise because its sign is
    // negative.
    const DoubleArray bulges{0, 0.5, 0, -1};
    ASSERT_EQ(h.appendLoop(Hatch::kExternal, pts, bulges), Status::ok);
    EXPECT_EQ(h.numLoops(), 1);
    // The vertex form adds the polyline flag by itself. A bad index gives -1 here, where the calls
    // that return a status give invalidIndex.
    EXPECT_EQ(h.loopTypeAt(0), Hatch::kExternal | Hatch::kPolyline);
    EXPECT_EQ(h.loopTypeAt(1), -1);
    int type = 0;
    Point2dArray outPts;
    DoubleArray outBulges;
    ASSERT_EQ(h.getLoopAt(0, type, outPts, outBulges), Status::ok);
    EXPECT_EQ(outPts, pts);
    EXPECT_EQ(outBulges, bulges);
    BoundaryEdges edges;
    ASSERT_EQ(h.getLoopAt(0, type, edges), Status::ok);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[1].type(), BoundaryEdge::Type::circularArc);
    EXPECT_TRUE(edges[3].arc()->isClockWise());

    // Missing bulges count as 0; too few vertices or too many bulges are refused.
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, pts, {}), Status::ok);
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, {{0, 0}}, {}), Status::invalidInput);
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, {{0, 0}, {1, 1}}, {0, 0, 0}), Status::invalidInput);
    EXPECT_EQ(h.getLoopAt(5, type, outPts, outBulges), Status::invalidIndex);
    // Two loops were accepted, so one is left and moves to index 0; index 1 is then out of range.
    ASSERT_EQ(h.removeLoopAt(0), Status::ok);
    EXPECT_EQ(h.numLoops(), 1);
    EXPECT_EQ(h.removeLoopAt(1), Status::invalidIndex);
}

TEST_F(HatchTest, EdgeLoopsMustCloseUp)
{
    Hatch h;
    const BoundaryEdges open{LineSeg2d(Point2d(0, 0), Point2d(10, 0)), LineSeg2d(Point2d(10, 0), Point2d(10, 10))};
    EXPECT_EQ(h.appendLoop(Hatch::kExternal, open), Status::invalidInput);
    BoundaryEdges closed = open;
    // The open chain ends at (10, 10) and began at (0, 0). This arc, given by its two end points
    // and a bulge, joins them.
    closed.emplace_back(CircArc2d({10, 10}, {0, 0}, 0.4));
    ASSERT_EQ(h.appendLoop(Hatch::kExternal | Hatch::kPolyline, closed), Status::ok);
    // The flag was passed in but is dropped, since the form of the loop decides it and not the
    // caller.
    EXPECT_EQ(h.loopTypeAt(0), Hatch::kExternal) << "an edge loop is no polyline loop";

    // An ellipse alone, and a closed spline, are loops.
    ASSERT_EQ(h.appendLoop(Hatch::kDefault, {EllipArc3d(Point3d(50, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis, 4, 2)}),
              Status::ok);
    // Degree 1 with four control points needs 4 + 1 + 1 = 6 knots. The first and last points
    // coincide, so the curve closes without a neighbour.
    const NurbCurve3d spline(1, {0, 0, 1, 2, 3, 3}, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 0}});
    ASSERT_EQ(h.appendLoop(Hatch::kDefault, {spline}), Status::ok);
    EXPECT_EQ(h.numLoops(), 3);
}

TEST_F(HatchTest, Ansi31OnSquareWithHolesGivesExactLineCounts)
{
    // 45 degree lines 3.175 apart: 45 cross the 100 square; those within
    // 28.28 of the diagonal (17 of them) also cross a centred 40 square hole
    // and fall in two pieces; a hole of radius 20 splits 13.
    struct Case {
        const char* name;
        bool circle;
        int lines;
        double area;
    };
    // Measured across the lines, the square reaches 70.71 from its centre, and 70.71 / 3.175 =
    // 22.3 gives 22 lines to each side plus the diagonal: 45. The square hole reaches 28.28, or
    // 8.9 spacings, so 8 + 8 + 1 = 17 lines are split; the circle reaches 20, or 6.3 spacings, so
    // 6 + 6 + 1 = 13 are.
    for (const Case& c : {Case{"square hole", false, 45 + 17, 10000 - 1600},
                          Case{"circular hole", true, 45 + 13, 10000 - kPi * 400}}) {
        SCOPED_TRACE(c.name);
        Hatch h;
        ASSERT_EQ(h.setPattern(HatchPatternType::preDefined, L"ANSI31"), Status::ok);
        ASSERT_EQ(h.appendLoop(Hatch::kExternal, kSquare100, {}), Status::ok);
        Point2dArray hole;
        DoubleArray bulges;
        if (c.circle)
            circleLoop({50, 50}, 20, hole, bulges);
        else
            hole = square(30, 30, 40);
        ASSERT_EQ(h.appendLoop(Hatch::kDefault, hole, bulges), Status::ok);
        ASSERT_EQ(h.evaluateHatch(), Status::ok);
        EXPECT_TRUE(h.isEvaluated());
        EXPECT_EQ(h.numHatchLines(), c.lines);
        double area = 0.0;
        h.getArea(area);
        EXPECT_NEAR(area, c.area, 1e-9);
        // Lines 3.175 apart cover the area: total length times spacing.
        EXPECT_NEAR(totalLength(h) * 3.175, c.area, 0.02 * c.area);
        // Every piece lies inside the square and outside the hole.
        for (int i = 0; i < h.numHatchLines(); ++i) {
            Point2d a, b;
            h.getHatchLineDataAt(i, a, b);
            // The middle is tested because the ends lie on the boundary itself. A piece that
            // wrongly ran across a hole would have its middle inside that hole, as square and hole
            // share a centre.
            const Point2d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
            EXPECT_GE(mid.x, -1e-9);
            EXPECT_LE(mid.x, 100 + 1e-9);
            if (c.circle)
                EXPECT_GE(mid.distanceTo({50, 50}), 20 - 1e-9);
            else
                EXPECT_FALSE(mid.x > 30 + 1e-9 && mid.x < 70 - 1e-9 && mid.y > 30 + 1e-9 && mid.y < 70 - 1e-9);
        }
    }
}

TEST_F(HatchTest, HatchStyleSelectsNestedLoops)
{
    // Square 100, hole 60 inside it, island 20 inside the hole.
    const auto lineArea = [](HatchStyle style) {
        Hatch h;
        h.setPattern(HatchPatternType::userDefined, L"_USER");
        h.setPatternSpace(1.0);
        h.setHatchStyle(style);
        h.appendLoop(Hatch::kExternal, kSquare100, {});
        h.appendLoop(Hatch::kDefault, square(20, 20, 60), {});
        h.appendLoop(Hatch::kDefault, square(40, 40, 20), {});
        double area = 0.0;
        h.getArea(area);
        // Sides of the loops fall exactly on pattern lines, so of two opposite sides just one may
        // count. For the full square, 100 lines of 100 give 10000; counting both sides would give
        // 10100 and counting neither 9900.
        EXPECT_NEAR(totalLength(h), area, 1e-6) << "unit spacing: length equals area";
        return area;
    };
    // The normal style alternates between filled and empty going inwards, so the island is filled
    // again. The outer style stops at the first hole, and the ignore style fills straight through
    // the inner loops.
    EXPECT_NEAR(lineArea(HatchStyle::normal), 10000 - 3600 + 400, 1e-9);
    EXPECT_NEAR(lineArea(HatchStyle::outer), 10000 - 3600, 1e-9);
    EXPECT_NEAR(lineArea(HatchStyle::ignore), 10000, 1e-9);
}

TEST_F(HatchTest, UserDefinedDoubleAndDashedPatterns)
{
    Hatch h;
    ASSERT_EQ(h.setPattern(HatchPatternType::userDefined, L"_USER"), Status::ok);
    h.setPatternSpace(10.0);
    h.setPatternAngle(0.0);
    // Doubling adds a second family at right angles to the first. Its offset of 10 across a line
    // that points up becomes (-10, 0).
    h.setPatternDouble(true);
    ASSERT_EQ(h.numPatternDefinitions(), 2);
    double angle, bx, by, ox, oy;
    DoubleArray dashes;
    ASSERT_EQ(h.getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes), Status::ok);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    EXPECT_NEAR(ox, -10.0, 1e-12);
    // The half unit keeps the sides off the pattern lines: from 0.5 to 100.5 lie the lines at 10,
    // 20 up to 100, ten in each direction.
    h.appendLoop(Hatch::kExternal, square(0.5, 0.5, 100), {});
    EXPECT_EQ(h.numHatchLines(), 10 + 10) << "evaluated on demand";

    // DOTS: dots every 3.175 along lines 3.175 apart, staggered by half.
    Hatch dots;
    ASSERT_EQ(dots.setPattern(HatchPatternType::preDefined, L"DOTS"), Status::ok);
    // The scale turns 3.175 into 6.35, and 63.5 / 6.35 = 10, so a row holds ten dots wherever its
    // stagger begins. The shift by 0.1 keeps dots off the boundary.
    dots.setPatternScale(2.0);
    dots.appendLoop(Hatch::kExternal, square(0.1, 0.1, 63.5), {});
    ASSERT_EQ(dots.evaluateHatch(), Status::ok);
    Point2d a, b;
    for (int i = 0; i < dots.numHatchLines(); ++i) {
        dots.getHatchLineDataAt(i, a, b);
        EXPECT_EQ(a, b) << "dots have no length";
    }
    EXPECT_EQ(dots.numHatchLines(), 10 * 10);

    Hatch dense;
    dense.setPattern(HatchPatternType::userDefined, L"_USER");
    // 100 / 1e-4 is a million spacings, which takes one line more than a million when both ends
    // count. The evaluation must give up and leave no partial result.
    dense.setPatternSpace(1e-4);
    dense.appendLoop(Hatch::kExternal, kSquare100, {});
    EXPECT_EQ(dense.evaluateHatch(), Status::failure) << "more than a million lines";
    EXPECT_EQ(dense.numHatchLines(), 0);
}

TEST_F(HatchTest, SolidFillDrawsFacesWithHoles)
{
    Hatch h;
    ASSERT_EQ(h.setPattern(HatchPatternType::preDefined, L"SOLID"), Status::ok);
    EXPECT_TRUE(h.isSolidFill());
    EXPECT_EQ(h.numPatternDefinitions(), 0);
    h.setElevation(5.0);
    h.appendLoop(Hatch::kExternal, square(0, 0, 10), {});
    Point2dArray hole;
    DoubleArray bulges;
    circleLoop({5, 5}, 2, hole, bulges);
    h.appendLoop(Hatch::kDefault, hole, bulges);
    double area = 0.0;
    h.getArea(area);
    // The hole's area is that of the true circle, pi times 2 squared, and not of the chords it is
    // drawn with.
    EXPECT_NEAR(area, 100 - 4 * kPi, 1e-9);
    DrawRecorder rec;
    h.worldDraw(&rec);
    ASSERT_EQ(rec.shells.size(), 1u);
    const auto& faces = rec.shells[0].faces;
    EXPECT_EQ(rec.shells[0].fill, GiFillType::fillAlways);
    // In the shell's face list a negative count marks a hole in the face before it. The square
    // takes entries 0 to 4, its count and four indexes, so the hole's count is entry 5.
    ASSERT_EQ(faces[0], 4) << "the square";
    EXPECT_LT(faces[5], 0) << "then its hole";
    for (const Point3d& p : rec.shells[0].vertices)
        EXPECT_EQ(p.z, 5.0);
    EXPECT_EQ(h.numHatchLines(), 0);
}

TEST_F(HatchTest, PatternLinesAreDrawnInTheHatchPlane)
{
    Hatch h;
    h.setPattern(HatchPatternType::userDefined, L"_USER");
    h.setPatternSpace(2.0);
    h.setNormal({0, 0, -1});
    h.setElevation(3.0);
    h.appendLoop(Hatch::kExternal, square(1, 1, 10), {});
    DrawRecorder rec;
    h.worldDraw(&rec);
    // One polyline is drawn for each evaluated line. With a spacing of 2 the square from 1 to 11
    // is crossed at 2, 4, 6, 8 and 10.
    ASSERT_EQ(rec.polylines.size(), static_cast<std::size_t>(h.numHatchLines()));
    ASSERT_EQ(h.numHatchLines(), 5);
    for (const Point3dArray& line : rec.polylines)
        for (const Point3d& p : line)
            EXPECT_NEAR(p.z, -3.0, 1e-12) << "elevation along a downward normal";
    Extents3d ext;
    ASSERT_EQ(h.getGeomExtents(ext), Status::ok);
    // Seen along a downward normal the plane's x axis points to world -X while y stays, so the
    // square from 1 to 11 lands between x = -11 and x = -1.
    EXPECT_TRUE(ext.minPoint().isEqualTo({-11, 1, -3}));
    EXPECT_TRUE(ext.maxPoint().isEqualTo({-1, 11, -3}));
}

TEST_F(HatchTest, TransformMovesLoopsAndPattern)
{
    Hatch h;
    h.setPattern(HatchPatternType::preDefined, L"ANSI31");
    h.appendLoop(Hatch::kExternal, square(0, 0, 10), {0, 0.2, 0, 0});
    h.appendSeedPoint({5, 5});
    // The right factor applies first, so the hatch is turned and then scaled. Vertex (10, 0) goes
    // to (0, 10) and on to (0, 20), and seed (5, 5) goes to (-5, 5) and on to (-10, 10).
    ASSERT_EQ(h.transformBy(Matrix3d::scaling(2.0) * Matrix3d::rotation(kPi / 2, Vector3d::kZAxis)), Status::ok);
    EXPECT_NEAR(h.patternScale(), 2.0, 1e-12);
    EXPECT_NEAR(h.patternAngle(), kPi / 2, 1e-12);
    double angle, bx, by, ox, oy;
    DoubleArray dashes;
    h.getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes);
    // The hatch's own angle of 90 degrees is added to the 45 degrees that the pattern definition
    // brings.
    EXPECT_NEAR(angle, kPi / 2 + kPi / 4, 1e-12);
    EXPECT_NEAR(std::hypot(ox, oy), 2 * 3.175, 1e-12);
    Point2d seed;
    h.getSeedPointAt(0, seed);
    EXPECT_TRUE(seed.isEqualTo({-10, 10}));
    int type = 0;
    Point2dArray pts;
    DoubleArray bulges;
    h.getLoopAt(0, type, pts, bulges);
    EXPECT_TRUE(pts[1].isEqualTo({0, 20}));

    ASSERT_EQ(h.transformBy(Matrix3d::mirroring(Plane(Point3d(), Vector3d::kXAxis))), Status::ok);
    h.getLoopAt(0, type, pts, bulges);
    EXPECT_EQ(bulges[1], -0.2) << "a mirror turns arcs round";
    // Unequal factors would make ellipses of the loop's circular arcs, so the call is refused.
    EXPECT_EQ(h.transformBy(Matrix3d::scaling(1, 2, 1)), Status::cannotScaleNonUniformly);

    Point3dArray grips;
    h.getGripPoints(grips);
    ASSERT_EQ(grips.size(), 1u);
    Point3dArray centres;
    IntArray ids;
    h.getOsnapPoints(OsnapMode::center, 0, {}, {}, Matrix3d(), centres, ids);
    EXPECT_EQ(centres.size(), 1u);
}

TEST_F(HatchTest, CloneAndDrawingFileKeepEveryField)
{
    auto* h = new Hatch();
    // The name is in no pattern file, so a copy that looked it up again instead of carrying it
    // over would lose it.
    h->setPattern(HatchPatternType::customDefined, L"NOT-ON-DISK");
    h->setPatternAngle(0.3);
    h->setPatternScale(1.5);
    h->setHatchStyle(HatchStyle::outer);
    h->setElevation(-2.5);
    h->setNormal({0, 0.6, 0.8});
    h->setOriginPoint({1, 2});
    h->appendLoop(Hatch::kExternal | Hatch::kOutermost, square(0, 0, 10), {0, 0.25, 0, 0});
    // One loop with the four edge kinds, joined end to end: line (2, 2) to (4, 2), half ellipse to
    // (4, 3), arc to (3, 4), spline back to (2, 2). The ellipse runs clockwise because its second
    // axis is -Y. The arc is clockwise too, with its angles measured that way: 90 degrees is (4,
    // 3) and 180 degrees is (3, 4). The middle weight of 0.5 makes the spline rational.
    ASSERT_EQ(h->appendLoop(Hatch::kDefault,
                  {LineSeg2d(Point2d(2, 2), Point2d(4, 2)),
                   EllipArc3d(Point3d(4, 2.5, 0), Vector3d::kXAxis, -Vector3d::kYAxis, 1, 0.5, kPi / 2, kPi * 1.5),
                   BoundaryEdge::arcFromFile({4, 4}, 1, kPi / 2, kPi, false),
                   NurbCurve3d(2, {0, 0, 0, 1, 1, 1}, {{3, 4, 0}, {2, 4, 0}, {2, 2, 0}}, {1, 0.5, 1})}),
              Status::ok);
    h->appendSeedPoint({1, 1});
    h->setPixelSize(0.125);
    h->setHatchObjectType(HatchObjectType::gradientObject);
    h->setGradient(GradientPatternType::userDefinedGradient, L"CYLINDER");
    h->setGradientAngle(0.7);
    h->setGradientShift(0.25);
    h->setGradientOneColorMode(true);
    h->setShadeTintValue(0.4);
    h->setGradientColors({Color::fromIndex(5), Color::fromRgb24(0x123456)}, {0.0, 1.0});
    const ObjectId id = post(h);
    ObjectGuard<Hatch> hatch(id, OpenMode::forRead);

    // Compares with the original through its guard, which therefore has to stay open. The pattern
    // angle gets a tolerance because drawing files hold it in degrees, and edges are granted a
    // small one even for the clone. The ASSERTs leave just this lambda, not the test.
    const auto check = [&](const Hatch& c, double tol) {
        EXPECT_EQ(c.patternType(), HatchPatternType::customDefined);
        EXPECT_EQ(c.patternName(), L"NOT-ON-DISK");
        EXPECT_NEAR(c.patternAngle(), 0.3, tol);
        EXPECT_EQ(c.patternScale(), 1.5);
        EXPECT_EQ(c.hatchStyle(), HatchStyle::outer);
        EXPECT_EQ(c.elevation(), -2.5);
        EXPECT_TRUE(c.normal().isEqualTo(hatch->normal()));
        ASSERT_EQ(c.numLoops(), 2);
        EXPECT_EQ(c.loopTypeAt(0), Hatch::kExternal | Hatch::kOutermost | Hatch::kPolyline);
        EXPECT_EQ(c.loopTypeAt(1), Hatch::kDefault);
        for (int i = 0; i < 2; ++i) {
            int t1 = 0, t2 = 0;
            BoundaryEdges a, b;
            hatch->getLoopAt(i, t1, a);
            c.getLoopAt(i, t2, b);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t k = 0; k < a.size(); ++k)
                EXPECT_TRUE(a[k].isEqualTo(b[k], Tol(tol + 1e-12, tol + 1e-12))) << "loop " << i << " edge " << k;
        }
        Point2d seed;
        c.getSeedPointAt(0, seed);
        EXPECT_EQ(seed, Point2d(1, 1));
        EXPECT_EQ(c.pixelSize(), 0.125);
        EXPECT_TRUE(c.isGradient());
        EXPECT_EQ(c.gradientName(), L"CYLINDER");
        EXPECT_EQ(c.gradientAngle(), 0.7);
        EXPECT_EQ(c.gradientShift(), 0.25);
        EXPECT_TRUE(c.gradientOneColorMode());
        EXPECT_EQ(c.shadeTintValue(), 0.4);
        std::vector<Color> colors;
        DoubleArray values;
        c.getGradientColors(colors, values);
        ASSERT_EQ(colors.size(), 2u);
        EXPECT_EQ(colors[0].colorIndex(), 5);
        EXPECT_EQ(colors[1].rgb24(), 0x123456u);
        EXPECT_EQ(values, (DoubleArray{0.0, 1.0}));
    };
    {
        SCOPED_TRACE("clone");
        auto copy = cloned(*hatch.object());
        check(*copy, 0.0);
        // The origin point and the gradient type are checked on the clone alone.
        EXPECT_EQ(copy->originPoint(), Point2d(1, 2));
        EXPECT_EQ(copy->gradientType(), GradientPatternType::userDefinedGradient);
    }
    {
        SCOPED_TRACE("drawing file");
        auto back = throughDxf(*hatch.object(), db.get());
        check(*back, 1e-12);
    }
}

TEST_F(HatchTest, DrawingFileKeepsPatternLinesOfUnknownPatterns)
{
    // A pattern this host does not know keeps the lines the file gives.
    ResBuf groups{{100, L"AcDbEntity"}, {8, L"0"}, {100, L"AcDbHatch"}, {10, Point3d(0, 0, 0)},
                  {210, Point3d(0, 0, 1)}, {2, L"THEIRS"}, {70, 0}, {71, 0}, {91, 1}, {92, 2}, {72, 0}, {73, 1},
                  {93, 4}, {10, Point3d(0, 0, 0)}, {10, Point3d(10, 0, 0)}, {10, Point3d(10, 10, 0)},
                  {10, Point3d(0, 10, 0)}, {97, 0}, {75, 0}, {76, 1}, {52, 0.0}, {41, 1.0}, {77, 0}, {78, 1},
                  {53, 0.0}, {43, 0.0}, {44, 0.5}, {45, 0.0}, {46, 1.0}, {79, 2}, {49, 0.5}, {49, -0.5}, {98, 0}};
    // The groups describe one closed polyline loop, the square from 0 to 10, and one family at
    // angle 0 with base (0, 0.5), offset (0, 1) and the dashes 0.5 and -0.5.
    MemoryDxfFiler in(groups, db.get());
    Hatch h;
    ASSERT_EQ(h.dxfInFields(&in), Status::ok);
    EXPECT_EQ(h.patternName(), L"THEIRS");
    ASSERT_EQ(h.numPatternDefinitions(), 1);
    ASSERT_EQ(h.evaluateHatch(), Status::ok);
    // Lines lie at y = 0.5 to 9.5, and a length of 10 holds ten repeats of dash and gap. A hundred
    // dashes of 0.5 make the total of 50.
    EXPECT_EQ(h.numHatchLines(), 10 * 10) << "ten lines of ten dashes";
    EXPECT_NEAR(totalLength(h), 50.0, 1e-9);
    // Moving the hatch moves those lines with it.
    h.transformBy(Matrix3d::translation({0.25, 0, 0}));
    Point2d a, b;
    // The square now starts at x = 0.25. Had the dashes stayed behind, the first would be cut to
    // run from 0.25 to 0.5; as they moved along, it is whole and ends at 0.75.
    h.getHatchLineDataAt(0, a, b);
    EXPECT_NEAR(a.x, 0.25, 1e-12);
    EXPECT_NEAR(b.x, 0.75, 1e-12);

    // Damaged counts do not read past the groups.
    ResBuf bad{{100, L"AcDbHatch"}, {91, 1000000}, {92, 0}, {93, 1000000}, {72, 1}, {10, Point3d()}};
    // The counts promise a million loops and a million edges, yet the groups end after one point.
    // The reader has to stop there and still report ok.
    MemoryDxfFiler badIn(bad, db.get());
    Hatch damaged;
    EXPECT_EQ(damaged.dxfInFields(&badIn), Status::ok);
}

TEST_F(HatchTest, ArcEdgesOfAnyAnglesEndAndKeepASweepOfOneTurnAtMost)
{
    // Drawing files give arc edges any angles; the sweep was once stepped by
    // whole turns into range, which never ended for a start of -1e308
    // degrees or an end of 1e20.
    const double huge[][2] = {{-1e308 / kDegreesPerRadian, kPi / 2}, {0.0, 1e20 / kDegreesPerRadian},
                              {-1e306, 1e306}, {1e300, 1e300}};
    for (const auto& angles : huge)
        for (const bool ccw : {true, false}) {
            // Both directions are tried since they may reduce the angles differently. The pairs
            // cover a huge start, a huge end, both at once, and equal huge angles, which must give
            // a full turn and not an empty arc.
            const CircArc2d arc = BoundaryEdge::arcFromFile({4, 4}, 2, angles[0], angles[1], ccw);
            EXPECT_GT(arc.sweep(), 0.0) << angles[0] << " " << angles[1];
            EXPECT_LE(arc.sweep(), kTwoPi);
            EXPECT_LE(std::fabs(arc.startAng()), kTwoPi) << "a huge start would swallow the sweep";
        }
    // Angles in range keep their points: counterclockwise from +X, or
    // clockwise for a clockwise arc; equal angles give a full turn.
    const struct {
        double start, end, sweep;
    } exact[] = {{kPi / 2, kPi, kPi / 2}, {kPi, kPi / 2, 1.5 * kPi}, {1.0, 1.0, kTwoPi}, {-kPi, 3 * kPi, kTwoPi},
                 {0.5, 0.5 + 4 * kTwoPi + 0.25, 0.25}};
    // From 180 to 90 degrees the sweep goes the long way, 1.5 pi. From -pi to 3 pi is two whole
    // turns and comes down to one, not to 0, while four turns and 0.25 leave 0.25.
    for (const auto& c : exact)
        for (const bool ccw : {true, false}) {
            const CircArc2d arc = BoundaryEdge::arcFromFile({4, 4}, 2, c.start, c.end, ccw);
            // A clockwise arc has its angles measured clockwise from +X, which negates the sine:
            // at 90 degrees with centre (4, 4) and radius 2 the point is (4, 2) and not (4, 6).
            const double turn = ccw ? 1.0 : -1.0;
            EXPECT_NEAR(arc.sweep(), c.sweep, 1e-9) << c.start << " " << c.end;
            EXPECT_TRUE(arc.startPoint().isEqualTo({4 + 2 * std::cos(c.start), 4 + turn * 2 * std::sin(c.start)}));
            EXPECT_TRUE(arc.endPoint().isEqualTo({4 + 2 * std::cos(c.end), 4 + turn * 2 * std::sin(c.end)}));
        }
}

TEST_F(HatchTest, DashedLinesFarOutOrOfGapsAloneEnd)
{
    // A dash of 0.5 does not move a position of 1e20, and a pattern of gaps
    // alone drew nothing along a line of 1e12 one repeat at a time: both
    // stepped along their lines for ever. The square far out spans a few
    // steps of a position there (2^14 at 1e20), so that its lines exist.
    const auto hatchOf = [&](double at, double size, double spacing, std::vector<double> dashes) {
        // Describes a square and one horizontal family. The dash count in group 79 comes last in
        // this list so that the dash groups can be appended right behind it, with the seed count
        // after them.
        ResBuf groups{{100, L"AcDbEntity"}, {8, L"0"}, {100, L"AcDbHatch"}, {10, Point3d(0, 0, 0)},
                      {210, Point3d(0, 0, 1)}, {2, L"THEIRS"}, {70, 0}, {71, 0}, {91, 1}, {92, 2}, {72, 0}, {73, 1},
                      {93, 4}, {10, Point3d(at, at, 0)}, {10, Point3d(at + size, at, 0)},
                      {10, Point3d(at + size, at + size, 0)}, {10, Point3d(at, at + size, 0)}, {97, 0}, {75, 0},
                      {76, 1}, {52, 0.0}, {41, 1.0}, {77, 0}, {78, 1}, {53, 0.0}, {43, 0.0}, {44, 0.0}, {45, 0.0},
                      {46, spacing}, {79, static_cast<int>(dashes.size())}};
        for (double d : dashes)
            groups.append({49, d});
        groups.append({98, 0});
        MemoryDxfFiler in(groups, db.get());
        auto h = std::make_unique<Hatch>();
        EXPECT_EQ(h->dxfInFields(&in), Status::ok);
        return h;
    };
    // Doubles near 1e20 are 16384 apart, so the side is eight such steps and the spacing exactly
    // one. Smaller values would collapse to a single coordinate and leave nothing to hatch.
    const double far = 1e20, side = 131072, spacing = 16384;
    const auto solid = hatchOf(far, side, spacing, {});
    ASSERT_EQ(solid->evaluateHatch(), Status::ok);
    // Without lines here, the dashed case below would end at once and prove nothing.
    ASSERT_GT(solid->numHatchLines(), 0) << "lines to step along";
    for (int i = 0; i < solid->numHatchLines(); ++i) {
        Point2d a, b;
        solid->getHatchLineDataAt(i, a, b);
        EXPECT_NEAR(a.x, far, side);
        EXPECT_NEAR(b.y, far, side);
    }
    EXPECT_EQ(hatchOf(far, side, spacing, {0.5, -0.5})->evaluateHatch(), Status::ok);
    // The square is crossed by about ten lines of 1e12, each with 5e11 repeats of the gap of 2.
    // Nothing is drawn, so the evaluation has to notice this without walking the repeats.
    const auto gaps = hatchOf(0, 1e12, 1e11, {-2.0});
    EXPECT_EQ(gaps->evaluateHatch(), Status::ok);
    EXPECT_EQ(gaps->numHatchLines(), 0);
}

// Adds helpers that open an object, act on it and close it again before they return. Tests can
// then change a boundary and look at the hatch straight afterwards, with no guard of their own
// left open on either.
class HatchAssociativityTest : public HatchTest {
protected:
    ObjectId circle(const Point3d& c, double r) { return post(new Circle(c, Vector3d::kZAxis, r)); }

    // An associative ANSI31 hatch of the boundaries, as the system makes one.
    ObjectId hatchOf(const std::vector<ObjectIdArray>& loops)
    {
        // Associativity is switched on before the loops are appended, because a hatch that is not
        // associative does not keep the ids it is given. One inner array makes one loop, and the
        // first is the external one.
        auto* h = new Hatch();
        h->setAssociative(true);
        h->setPattern(HatchPatternType::preDefined, L"ANSI31");
        for (std::size_t i = 0; i < loops.size(); ++i)
            EXPECT_EQ(h->appendLoop(i == 0 ? Hatch::kExternal : Hatch::kDefault, loops[i]), Status::ok);
        h->evaluateHatch();
        return post(h);
    }

    // The guard goes out of scope after f has run, so the object is closed when this returns. A
    // failed open ends this helper and not the calling test.
    template <class T, class F> void edit(ObjectId id, F f)
    {
        ObjectGuard<T> obj(id, OpenMode::forWrite);
        ASSERT_TRUE(obj);
        f(*obj.object());
    }

    // Returns the edges by value, so they stay usable after the hatch is closed.
    BoundaryEdges edgesOf(ObjectId hatchId, int loop)
    {
        ObjectGuard<Hatch> h(hatchId, OpenMode::forRead);
        int type = 0;
        BoundaryEdges edges;
        h->getLoopAt(loop, type, edges);
        return edges;
    }
};

TEST_F(HatchAssociativityTest, RingFollowsItsCircles)
{
    const ObjectId outer = circle({0, 0, 0}, 10), inner = circle({0, 0, 0}, 3);
    const ObjectId id = hatchOf({{outer}, {inner}});
    {
        ObjectGuard<Hatch> h(id, OpenMode::forRead);
        ObjectIdArray ids;
        h->getAssocObjIds(ids);
        // The ids come back in the order of the loops. The link has two ends: these ids in the
        // hatch, and the hatch's id among the persistent reactors of each boundary.
        EXPECT_EQ(ids, (ObjectIdArray{outer, inner}));
        EXPECT_TRUE(h->associative());
        double area = 0.0;
        h->getArea(area);
        EXPECT_NEAR(area, kPi * (100 - 9), 1e-9);
    }
    {
        ObjectGuard<Circle> c(outer, OpenMode::forRead);
        EXPECT_TRUE(c->hasPersistentReactor(id)) << "the boundary carries the hatch";
    }

    edit<Circle>(outer, [](Circle& c) { c.setCenter({1, 2, 0}); });
    BoundaryEdges edges = edgesOf(id, 0);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_TRUE(edges[0].arc()->center().isEqualTo({1, 2})) << "the hatch moved with its boundary";
    // Changing one boundary must update its own loop and leave the link to the other working. The
    // area then goes from pi (100 - 9) to pi (100 - 16).
    edit<Circle>(inner, [](Circle& c) { c.setRadius(4); });
    EXPECT_NEAR(edgesOf(id, 1)[0].arc()->radius(), 4.0, 1e-12);
    {
        ObjectGuard<Hatch> h(id, OpenMode::forRead);
        double area = 0.0;
        h->getArea(area);
        EXPECT_NEAR(area, kPi * (100 - 16), 1e-9);
    }

    // Erasing a boundary ends associativity; the loops stay as they were.
    edit<Circle>(inner, [](Circle& c) { c.erase(); });
    {
        ObjectGuard<Hatch> h(id, OpenMode::forRead);
        EXPECT_FALSE(h->associative());
        ObjectIdArray ids;
        h->getAssocObjIds(ids);
        EXPECT_TRUE(ids.empty());
        EXPECT_EQ(h->numLoops(), 2);
    }
    // The circle that was not erased must be released too, or it would go on notifying a hatch
    // that no longer follows it.
    ObjectGuard<Circle> c(outer, OpenMode::forRead);
    EXPECT_FALSE(c->hasPersistentReactor(id));
}

TEST_F(HatchAssociativityTest, LinesMakeOneLoopThatFollowsAndBreaks)
{
    const ObjectId a = post(new Line({0, 0, 0}, {10, 0, 0}));
    // The second line is drawn from (0, 10) to (10, 0), against the direction of the loop. Joining
    // the three therefore means reversing it, not just putting them in order.
    const ObjectId b = post(new Line({0, 10, 0}, {10, 0, 0}));
    const ObjectId c = post(new Line({0, 10, 0}, {0, 0, 0}));
    const ObjectId id = hatchOf({{a, b, c}});
    EXPECT_EQ(edgesOf(id, 0).size(), 3u);

    // Moving a corner of the triangle (both lines that meet there).
    edit<Line>(b, [](Line& l) { l.setStartPoint({0, 20, 0}); });
    // Between the two edits the triangle is open for a moment, and associativity has to survive
    // that. The new corner gives 10 * 20 / 2 = 100.
    edit<Line>(c, [](Line& l) { l.setStartPoint({0, 20, 0}); });
    {
        ObjectGuard<Hatch> h(id, OpenMode::forRead);
        EXPECT_TRUE(h->associative());
        double area = 0.0;
        h->getArea(area);
        EXPECT_NEAR(area, 100.0, 1e-9);
    }
    // A line pulled away opens the loop: the hatch waits until it closes again.
    const auto area = [&] {
        ObjectGuard<Hatch> h(id, OpenMode::forRead);
        EXPECT_TRUE(h->associative());
        double value = 0.0;
        h->getArea(value);
        return value;
    };
    edit<Line>(a, [](Line& l) { l.setEndPoint({20, 0, 0}); });
    // The second line still ends at (10, 0), so the boundary has a gap and the hatch keeps its
    // last good area. When that end follows to (20, 0), the area becomes 20 * 20 / 2 = 200.
    EXPECT_NEAR(area(), 100.0, 1e-9);
    edit<Line>(b, [](Line& l) { l.setEndPoint({20, 0, 0}); });
    EXPECT_NEAR(area(), 200.0, 1e-9);
}

TEST_F(HatchAssociativityTest, BoundaryIdsAreChecked)
{
    auto* pline = new Polyline();
    const Point2d pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (unsigned i = 0; i < 4; ++i)
        pline->addVertexAt(i, pts[i], i == 1 ? 0.5 : 0.0);
    pline->setClosed(true);
    const ObjectId plineId = post(pline);
    const ObjectId markerId = postMarker({0, 0, 0});
    const ObjectId gone = circle({0, 0, 0}, 1);
    // The id stays usable after the erase but now names an erased object, which appendLoop must
    // tell apart from an object of the wrong class.
    edit<Circle>(gone, [](Circle& c) { c.erase(); });

    Hatch h;
    ASSERT_EQ(h.appendLoop(Hatch::kExternal, ObjectIdArray{plineId}), Status::ok);
    EXPECT_EQ(h.loopTypeAt(0), Hatch::kExternal | Hatch::kPolyline) << "a closed polyline gives a polyline loop";
    int type = 0;
    Point2dArray vertices;
    DoubleArray bulges;
    h.getLoopAt(0, type, vertices, bulges);
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_NEAR(bulges[1], 0.5, 1e-12);
    ObjectIdArray ids;
    h.getAssocObjIds(ids);
    EXPECT_TRUE(ids.empty()) << "a hatch that is not associative keeps no boundaries";

    // The ids are refused for different reasons: not a usable boundary, erased, an empty list, and
    // a single line that does not close. None of these may leave a half-made loop, so the count
    // stays at 1.
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, ObjectIdArray{markerId}), Status::notThatKindOfClass);
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, ObjectIdArray{gone}), Status::wasErased);
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, ObjectIdArray{}), Status::invalidInput);
    EXPECT_EQ(h.appendLoop(Hatch::kDefault, ObjectIdArray{post(new Line({0, 0, 0}, {1, 0, 0}))}), Status::invalidInput);
    EXPECT_EQ(h.numLoops(), 1);
}

TEST_F(HatchAssociativityTest, MovingHatchAndBoundaryTogetherMovesOnce)
{
    const ObjectId c = circle({0, 0, 0}, 5);
    const ObjectId id = hatchOf({{c}});
    const Matrix3d move = Matrix3d::translation({10, 0, 0});
    // The circle's move already carries the hatch to x = 10, and the same move applied to the
    // hatch must not add another 10. The next pair does it in the opposite order, since a
    // selection may list either one first.
    edit<Circle>(c, [&](Circle& circle) { circle.transformBy(move); });
    edit<Hatch>(id, [&](Hatch& h) { h.transformBy(move); });
    EXPECT_TRUE(edgesOf(id, 0)[0].arc()->center().isEqualTo({10, 0}));
    edit<Hatch>(id, [&](Hatch& h) { h.transformBy(move); });
    edit<Circle>(c, [&](Circle& circle) { circle.transformBy(move); });
    EXPECT_TRUE(edgesOf(id, 0)[0].arc()->center().isEqualTo({20, 0}));
    // Alone the hatch stays with its boundary; without associativity it moves.
    edit<Hatch>(id, [&](Hatch& h) { h.transformBy(move); });
    EXPECT_TRUE(edgesOf(id, 0)[0].arc()->center().isEqualTo({20, 0}));
    edit<Hatch>(id, [&](Hatch& h) {
        h.setAssociative(false);
        h.transformBy(move);
    });
    EXPECT_TRUE(edgesOf(id, 0)[0].arc()->center().isEqualTo({30, 0}));
    // Brings the hatch back from 30 to 20, where the circle is, and links it afresh. The flag
    // alone would not restore the link: the loop has to be appended again by id while the hatch is
    // associative.
    edit<Hatch>(id, [&](Hatch& h) {
        h.transformBy(Matrix3d::translation({-10, 0, 0}));
        h.setAssociative(true);
        h.removeLoopAt(0);
        h.appendLoop(Hatch::kExternal, ObjectIdArray{c});
    });

    // A moved copy posted on its own does not follow the original's boundary.
    std::unique_ptr<Hatch> copy;
    {
        ObjectGuard<Hatch> h(id, OpenMode::forRead);
        copy = cloned(*h.object());
    }
    // The copy is moved before it is in the database. When it is posted its loop lies 50 away from
    // the circle, so it has to give up the link, and the circle keeps the original as its reactor.
    copy->transformBy(Matrix3d::translation({0, 50, 0}));
    const ObjectId copyId = post(copy.release());
    ObjectGuard<Hatch> placed(copyId, OpenMode::forRead);
    EXPECT_FALSE(placed->associative());
    ObjectGuard<Circle> boundary(c, OpenMode::forRead);
    EXPECT_FALSE(boundary->hasPersistentReactor(copyId));
    EXPECT_TRUE(boundary->hasPersistentReactor(id));
}

TEST_F(HatchAssociativityTest, ErasedHatchLeavesItsBoundaries)
{
    const ObjectId c = circle({0, 0, 0}, 5);
    const ObjectId id = hatchOf({{c}});
    edit<Hatch>(id, [](Hatch& h) { h.erase(); });
    {
        ObjectGuard<Circle> boundary(c, OpenMode::forRead);
        EXPECT_FALSE(boundary->hasPersistentReactor(id));
    }
    {
        // The last argument lets the guard open an erased object. Undoing the erase has to put the
        // hatch back among the circle's reactors, as the erase took it out.
        ObjectGuard<Hatch> h(id, OpenMode::forWrite, true);
        h->erase(false);
    }
    ObjectGuard<Circle> boundary(c, OpenMode::forRead);
    EXPECT_TRUE(boundary->hasPersistentReactor(id));
}

TEST_F(HatchTest, ExplodeGivesLinesOrRegions)
{
    auto* h = new Hatch();
    h->setPattern(HatchPatternType::preDefined, L"ANSI31");
    h->appendLoop(Hatch::kExternal, square(0, 0, 20), {});
    h->setElevation(2.0);
    h->setColorIndex(1);
    const ObjectId id = post(h);
    ObjectGuard<Hatch> hatch(id, OpenMode::forRead);
    OwnedEntities pieces;
    ASSERT_EQ(hatch->explode(pieces.items), Status::ok);
    // A pattern hatch gives one Line per evaluated piece, set at the hatch's elevation and with
    // its colour and layer.
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(hatch->numHatchLines()));
    for (Entity* e : pieces.items) {
        const Line* l = Line::cast(e);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->startPoint().z, 2.0);
        EXPECT_EQ(l->colorIndex(), 1);
        EXPECT_EQ(l->layerId(), hatch->layerId());
    }

    Hatch solid;
    solid.setPattern(HatchPatternType::preDefined, L"SOLID");
    solid.appendLoop(Hatch::kExternal, square(0, 0, 10), {});
    Point2dArray hole;
    DoubleArray bulges;
    circleLoop({5, 5}, 2, hole, bulges);
    solid.appendLoop(Hatch::kDefault, hole, bulges);
    // This square lies apart from the first, so it becomes a region of its own, while the circle
    // inside the first square stays with it as a hole. Three loops thus give two regions.
    solid.appendLoop(Hatch::kDefault, square(20, 0, 5), {});
    OwnedEntities regions;
    ASSERT_EQ(solid.explode(regions.items), Status::ok);
    ASSERT_EQ(regions.size(), 2u);
    const Region* first = regions.at<Region>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->numLoops(), 2);
    double area = 0.0;
    first->getArea(area);
    EXPECT_NEAR(area, 100 - 4 * kPi, 1e-9);
}

TEST_F(HatchAssociativityTest, DeepClonesFollowClonedBoundariesOnly)
{
    const ObjectId c = circle({0, 0, 0}, 5);
    const ObjectId id = hatchOf({{c}});
    // Clones the given ids into model space and uses the mapping to find what one original became.
    // The mapping pairs an original's id as key with its clone's id as value.
    const auto cloneOf = [&](const ObjectIdArray& ids, ObjectId original) {
        IdMapping map;
        EXPECT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Status::ok);
        IdPair pair;
        pair.key = original;
        EXPECT_TRUE(map.compute(pair));
        return pair.value;
    };
    // Hatch and boundary cloned together: the clone follows the cloned circle.
    const ObjectId hatchCopy = cloneOf({c, id}, id);
    ObjectIdArray ids;
    {
        ObjectGuard<Hatch> h(hatchCopy, OpenMode::forRead);
        h->getAssocObjIds(ids);
    }
    ASSERT_EQ(ids.size(), 1u);
    // The clone's stored id has to be translated to the cloned circle. If it still named the
    // original, moving that circle would drag both hatches along.
    EXPECT_NE(ids[0], c);
    edit<Circle>(ids[0], [](Circle& circle) { circle.setCenter({0, 30, 0}); });
    EXPECT_TRUE(edgesOf(hatchCopy, 0)[0].arc()->center().isEqualTo({0, 30}));
    EXPECT_TRUE(edgesOf(id, 0)[0].arc()->center().isEqualTo({0, 0})) << "the original stays";

    // The hatch cloned alone is not linked to the original's boundary: it
    // moves freely and stops being associative.
    const ObjectId alone = cloneOf({id}, id);
    edit<Hatch>(alone, [](Hatch& h) { h.transformBy(Matrix3d::translation({40, 0, 0})); });
    // Had the link to the original circle been kept, this move would have been held back, as it is
    // for a hatch moved without its boundary.
    EXPECT_TRUE(edgesOf(alone, 0)[0].arc()->center().isEqualTo({40, 0}));
    ObjectGuard<Hatch> h(alone, OpenMode::forRead);
    EXPECT_FALSE(h->associative());
}
