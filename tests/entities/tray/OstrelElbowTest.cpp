/*
 * Covers the two-branch elbow in its level and riser kinds: branch ends, outline, plan symbols by
 * corner style, exploded pieces, listing and filing. The expected points are worked out by hand
 * for one size, L = 200, W = 100 and T = 50, so each test varies just the kind, sweep, style or
 * switches. Level elbows are drawn as centre line, outer edge, inner edge and caps, and the tests
 * index the recorded pieces in that order. Primitives, polyline entities and shells are recorded
 * in separate lists, which is how the tests tell thin lines, wide lines and bodies apart.
 */
#include "FittingTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "host/base/RxClass.h"

#include <cmath>

using namespace fitting_test;

namespace {

// Reach of a 200 long leg climbing at 45 degrees, the same along the plan and in height: about
// 141.42.
const double kD = 200.0 * std::cos(cad::kPi / 4.0);

// W = 100, L = 200, T = 50, start angle 0; centre (0, 0, z).
std::unique_ptr<OstrelElbow> MakeElbow(ElbowType type, double z = 0.0, double sweep = cad::kPi / 2.0, short style = 0)
{
    auto elbow = std::make_unique<OstrelElbow>(cad::Point3d(0, 0, z), 200.0, 100.0, 50.0, type, 0.0, sweep);
    elbow->SetDisplayStyle(style);
    return elbow;
}

// Index of the elbow's own version item in its filed items.
constexpr std::size_t kElbowVersionItem = 16;

} // namespace

TEST_F(FittingTest, ElbowBranchEndsByKind)
{
    struct Case {
        const char* name;
        ElbowType type;
        double sweep;
        cad::Point3d v0, v1;
        const wchar_t* text;
    };
    // A level end is pulled back from L by W/2 · tan((π - sweep) / 2). A sweep of 3π/4 gives 50 ·
    // tan(π/8) = 20.71, so the end lies at 179.29; a right angle gives 50 · 1 and the end at 150.
    const double e = 50.0 * std::tan(cad::kPi / 8.0);  // sweep 3π/4
    // Riser kinds put the second end above or below the centre: 1000 + 200 = 1200 for the lower
    // ones, 1000 - 150 = 850 for the upper one. The upper 135 kind spreads its 150 over both
    // directions, 150 · cos 45° = 106.066, hence a height of 893.934.
    const Case cases[] = {
        {"level", kElbowLevel, cad::kPi / 2.0, {150, 0, 1000}, {0, 150, 1000}, L"水平等径"},
        {"level 135", kElbowLevel, 3.0 * cad::kPi / 4.0, {200 - e, 0, 1000},
         {(200 - e) * std::cos(3 * cad::kPi / 4), (200 - e) * std::sin(3 * cad::kPi / 4), 1000}, L"水平等径"},
        {"lower outer", kElbowLowerOuter, cad::kPi / 2.0, {150, 0, 1000}, {0, 0, 1200}, L"垂直等径下弯通（外）"},
        {"lower inner", kElbowLowerInner, cad::kPi / 2.0, {200, 0, 1000}, {0, 0, 1200}, L"垂直等径下弯通（内）"},
        {"lower 135", kElbowLower135, cad::kPi / 2.0, {200, 0, 1000}, {-kD, 0, 1000 + kD}, L"135度垂直等径下弯通"},
        {"upper", kElbowUpper, cad::kPi / 2.0, {150, 0, 1000}, {0, 0, 850}, L"垂直等径上弯通"},
        {"upper 135", kElbowUpper135, cad::kPi / 2.0, {150, 0, 1000}, {-106.066017, 0, 893.933983}, L"135度垂直等径上弯通"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto elbow = MakeElbow(c.type, 1000.0, c.sweep);
        ExpectPoints(elbow->GetBranchEndpoints(), {c.v0, c.v1});
        EXPECT_EQ(elbow->GetLinkType(), c.text);
        EXPECT_EQ(elbow->GetElbowType(), c.type);
    }
    EXPECT_NEAR(e, 20.71, 0.01);
}

// An unknown kind has no text, no outline, no drawing, and keeps the
// branch ends it had.
TEST_F(FittingTest, ElbowOfAnUnknownKindKeepsItsBranchEnds)
{
    auto elbow = MakeElbow(kElbowLevel);
    elbow->Set({500, 0, 0}, 300.0, 100.0, 50.0, static_cast<ElbowType>(9), 1.0, 1.0);
    EXPECT_EQ(elbow->GetLinkType(), L"");
    // These ends still belong to the first centre and length; the 500 and 300 given to Set have
    // not reached them.
    ExpectPoints(elbow->GetVerts(), {{150, 0, 0}, {0, 150, 0}});
    EXPECT_TRUE(elbow->GetBoundaryPoints().empty());
    for (const cad::RegenType regen : {cad::RegenType::standardDisplay, cad::RegenType::renderCommand})
        EXPECT_EQ(Draw(*elbow, regen).primitiveCount(), 0u);
    const Pieces pieces = Explode(*elbow);
    EXPECT_TRUE(pieces.entities.empty());
}

TEST_F(FittingTest, ElbowOutlineByKindAndStyle)
{
    // The walk starts at branch 0 on the inner edge, crosses the inner cut to branch 1 and comes
    // back along the outer edge. Styles 0 and 1 keep the outer corner (-50, -50) as a single
    // point; styles 2 and 3 replace it with the two ends of the cut. A fillet adds no points here,
    // so styles 2 and 3 share one outline.
    const cad::Point3dArray sharp{{150, 50, 0}, {100, 50, 0}, {50, 100, 0}, {50, 150, 0},
                                  {-50, 150, 0}, {-50, -50, 0}, {150, -50, 0}};
    ExpectPoints(MakeElbow(kElbowLevel, 0, cad::kPi / 2, 0)->GetBoundaryPoints(), sharp);
    ExpectPoints(MakeElbow(kElbowLevel, 0, cad::kPi / 2, 1)->GetBoundaryPoints(), sharp);
    // 200 - (50 + 41.42) = 108.58, which puts the cut's ends at -50 + 108.58 = 58.58.
    const double n = 200 - (50 + 100 * kQuarterBulge);  // the outer cut's ends from the outer corner
    const cad::Point3dArray cut{{150, 50, 0},  {100, 50, 0},          {50, 100, 0},          {50, 150, 0},
                                {-50, 150, 0}, {-50, -50 + n, 0},     {-50 + n, -50, 0},    {150, -50, 0}};
    ExpectPoints(MakeElbow(kElbowLevel, 0, cad::kPi / 2, 2)->GetBoundaryPoints(), cut);
    ExpectPoints(MakeElbow(kElbowLevel, 0, cad::kPi / 2, 3)->GetBoundaryPoints(), cut);
    EXPECT_NEAR(-50 + n, 58.58, 0.01);

    // Riser elbows: a plan rectangle over the level leg (or both legs).
    ExpectPoints(MakeElbow(kElbowLowerOuter, 1000)->GetBoundaryPoints(),
                 {{150, 50, 1000}, {-50, 50, 1000}, {-50, -50, 1000}, {150, -50, 1000}});
    ExpectPoints(MakeElbow(kElbowUpper, 1000)->GetBoundaryPoints(),
                 {{150, 50, 1000}, {-50, 50, 1000}, {-50, -50, 1000}, {150, -50, 1000}});
    // The inner kind's rectangle stops at x = 0, while the outer kind above runs on to -50; both
    // are 200 long.
    ExpectPoints(MakeElbow(kElbowLowerInner, 1000)->GetBoundaryPoints(),
                 {{200, 50, 1000}, {0, 50, 1000}, {0, -50, 1000}, {200, -50, 1000}});
    // Both legs are covered, so the far edge takes the height of the climbing leg's end, 1000 +
    // 141.42.
    ExpectPoints(MakeElbow(kElbowLower135, 1000)->GetBoundaryPoints(),
                 {{200, 50, 1000}, {-kD, 50, 1000 + kD}, {-kD, -50, 1000 + kD}, {200, -50, 1000}});

    // The outline turns with the start angle.
    OstrelElbow turned({0, 0, 0}, 200.0, 100.0, 50.0, kElbowLevel, cad::kPi / 2.0, cad::kPi / 2.0);
    // The first sharp point (150, 50) turned by a quarter.
    EXPECT_TRUE(Near(turned.GetBoundaryPoints()[0], {-50, 150, 0}));
}

TEST_F(FittingTest, ElbowShowWidthDoublesEveryPlanSize)
{
    auto elbow = MakeElbow(kElbowLevel);
    // The plan is scaled by show width over W, here 200 / 100 = 2.
    elbow->SetShowWidth(200.0);
    cad::Point3dArray doubled = MakeElbow(kElbowLevel)->GetBoundaryPoints();
    for (cad::Point3d& pt : doubled)
        pt = {pt.x * 2, pt.y * 2, 0};
    ExpectPoints(elbow->GetBoundaryPoints(), doubled);
    // A negative show width counts as none, and the true size comes back.
    elbow->SetShowWidth(-1.0);
    ExpectPoints(elbow->GetBoundaryPoints(), MakeElbow(kElbowLevel)->GetBoundaryPoints());
}

// Thin lines show the pieces as primitives: the outer line, the inner line,
// then the caps.
TEST_F(FittingTest, ElbowPlanByCornerStyle)
{
    auto sharp = MakeElbow(kElbowLevel, 30.0);
    TrayDrawRecorder drawn = Draw(*sharp);
    ASSERT_EQ(drawn.polylines.size(), 4u);
    ExpectPoints(drawn.polylines[0].points, {{150, -50, 30}, {-50, -50, 30}, {-50, 150, 30}});
    ExpectPoints(drawn.polylines[1].points, {{150, 50, 30}, {100, 50, 30}, {50, 100, 30}, {50, 150, 30}});
    ExpectPoints(drawn.polylines[2].points, {{150, 50, 30}, {150, -50, 30}});
    ExpectPoints(drawn.polylines[3].points, {{50, 150, 30}, {-50, 150, 30}});
    EXPECT_TRUE(drawn.arcs.empty());

    auto filleted = MakeElbow(kElbowLevel, 30.0, cad::kPi / 2.0, 3);
    drawn = Draw(*filleted);
    ASSERT_EQ(drawn.arcs.size(), 2u);
    // Each edge splits into line, arc and line; with the arcs in their own list, four lines and
    // two caps remain.
    ASSERT_EQ(drawn.polylines.size(), 6u);  // two lines per edge, two caps
    // Outer fillet about (58.58, 58.58), inner one about (100, 100): quarter arcs.
    const double outer = 200 - (50 + 100 * kQuarterBulge);
    EXPECT_TRUE(Near(drawn.arcs[0].center, {-50 + outer, -50 + outer, 30}));
    EXPECT_NEAR(drawn.arcs[0].radius, outer, 1e-9);
    EXPECT_TRUE(Near(drawn.arcs[1].center, {100, 100, 30}));
    EXPECT_NEAR(drawn.arcs[1].radius, 50, 1e-9);
    for (const auto& arc : drawn.arcs)
        EXPECT_NEAR(arc.sweep, cad::kPi / 2.0, 1e-9);
    ExpectPoints(drawn.polylines[0].points, {{150, -50, 30}, {-50 + outer, -50, 30}});

    // Style 1 fillets the inner corner only; style 2 cuts both corners.
    auto innerArc = MakeElbow(kElbowLevel, 0.0, cad::kPi / 2.0, 1);
    drawn = Draw(*innerArc);
    EXPECT_EQ(drawn.arcs.size(), 1u);
    // The outer edge stays one polyline through its sharp corner, as in style 0.
    ExpectPoints(drawn.polylines[0].points, {{150, -50, 0}, {-50, -50, 0}, {-50, 150, 0}});
    auto chamfered = MakeElbow(kElbowLevel, 0.0, cad::kPi / 2.0, 2);
    drawn = Draw(*chamfered);
    EXPECT_TRUE(drawn.arcs.empty());
    ExpectPoints(drawn.polylines[0].points, {{150, -50, 0}, {-50 + outer, -50, 0}, {-50, -50 + outer, 0}, {-50, 150, 0}});
}

TEST_F(FittingTest, ElbowCentreLineAndCapsFollowTheirSwitches)
{
    auto elbow = MakeElbow(kElbowLevel, 0.0, cad::kPi / 2.0, 2);
    elbow->SetIsDrawCenterLine(true);
    elbow->SetCenterLineWidth(0.5);
    elbow->SetIsDrawCap(1, false);
    elbow->SetIsDrawCap(2, false);  // no such branch: nothing changes
    elbow->SetIsDrawCap(-1, false);
    const TrayDrawRecorder drawn = Draw(*elbow);
    // The centre line is wide enough to be a polyline entity: its chamfer
    // cuts m + W/2 · t from each end.
    ASSERT_EQ(drawn.plines.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn.plines[0].width, 0.5);
    // 150 - 50 - 20.71 = 79.29, the distance from the centre at which the chamfer meets both legs.
    const double cut = 150 - 50 - 50 * kQuarterBulge;
    ExpectPoints(drawn.plines[0].points, {{150, 0, 0}, {cut, 0, 0}, {0, cut, 0}, {0, 150, 0}});
    // Outer, inner and cap 0 only.
    ASSERT_EQ(drawn.polylines.size(), 3u);
    ExpectPoints(drawn.polylines[2].points, {{150, 50, 0}, {150, -50, 0}});
}

TEST_F(FittingTest, ElbowExplodesIntoOnePolylinePerPiece)
{
    auto elbow = MakeElbow(kElbowLevel, 30.0, cad::kPi / 2.0, 3);
    elbow->SetLineWidth(2.0);
    elbow->setColorIndex(3);
    elbow->setLinetypeScale(4.0);
    Pieces pieces = Explode(*elbow);
    ASSERT_EQ(pieces.status, cad::Status::ok);
    // Pieces 0 to 2 are the outer edge, 3 to 5 the inner one, 6 and 7 the caps; piece 4 is thus
    // the inner fillet.
    ASSERT_EQ(pieces.entities.size(), 8u);  // line, arc, line per edge; two caps
    for (std::size_t i = 0; i < pieces.entities.size(); ++i) {
        const cad::Polyline* pl = pieces.polyline(i);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->numVerts(), 2u);
        EXPECT_DOUBLE_EQ(pl->elevation(), 30.0);
        double width = 0;
        pl->getConstantWidth(width);
        EXPECT_DOUBLE_EQ(width, 2.0);
        EXPECT_EQ(pl->colorIndex(), 3);
        EXPECT_DOUBLE_EQ(pl->linetypeScale(), 4.0);
        // The pieces come back outside any drawing.
        EXPECT_EQ(pl->database(), nullptr);
    }
    // The inner fillet runs from Q' (50, 100) to P' (100, 50) with bulge t.
    ExpectPoints(pieces.points(4), {{50, 100, 30}, {100, 50, 30}});
    double bulge = 0;
    pieces.polyline(4)->getBulgeAt(0, bulge);
    // A bulge is the tangent of a quarter of the arc's angle, tan 22.5° = 0.4142 here, and is
    // positive for a counterclockwise arc. Going from (50, 100) to (100, 50) about (100, 100) is
    // counterclockwise, so the order of the two points and the sign must change together.
    EXPECT_NEAR(bulge, kQuarterBulge, 1e-12);

    elbow->SetDisplayStyle(0);
    pieces = Explode(*elbow);
    ASSERT_EQ(pieces.entities.size(), 4u);
    // Outer edge with its sharp corner, inner edge with its chamfer, then the two caps.
    EXPECT_EQ(pieces.polyline(0)->numVerts(), 3u);
    EXPECT_EQ(pieces.polyline(1)->numVerts(), 4u);
    EXPECT_EQ(pieces.polyline(2)->numVerts(), 2u);
    EXPECT_EQ(pieces.polyline(3)->numVerts(), 2u);
}

TEST_F(FittingTest, ElbowDrawsByRegenerationType)
{
    auto elbow = MakeElbow(kElbowLevel);
    elbow->SetLineWidth(10.0);
    // Wide lines are polyline entities on screen and for explode, thin
    // primitives in proxy graphics.
    for (const cad::RegenType regen : {cad::RegenType::standardDisplay, cad::RegenType::forExplode}) {
        const TrayDrawRecorder drawn = Draw(*elbow, regen);
        EXPECT_EQ(drawn.plines.size(), 4u);
        EXPECT_TRUE(drawn.shells.empty());
    }
    const TrayDrawRecorder proxy = Draw(*elbow, cad::RegenType::saveWorldDrawForProxy);
    EXPECT_EQ(proxy.polylines.size(), 4u);
    EXPECT_TRUE(proxy.plines.empty());
    for (const cad::RegenType regen : {cad::RegenType::hideOrShadeCommand, cad::RegenType::renderCommand}) {
        const TrayDrawRecorder drawn = Draw(*elbow, regen);
        // Three walls on the inner edge, two on the outer one and the floor.
        EXPECT_EQ(drawn.shells.size(), 6u);
        EXPECT_TRUE(drawn.polylines.empty() && drawn.plines.empty());
    }
    TrayDrawRecorder other(cad::RegenType::other);
    // An unhandled type still reports success although nothing is drawn.
    EXPECT_TRUE(elbow->worldDraw(&other));
    EXPECT_EQ(other.primitiveCount(), 0u);
}

// Riser elbows show the level leg as a rectangle with the riser's edge
// across it; the 45-degree kinds both legs and an arrow the way they climb.
TEST_F(FittingTest, RiserElbowPlanSymbols)
{
    auto lower = MakeElbow(kElbowLowerOuter, 1000.0);
    lower->SetIsDrawCenterLine(true);
    lower->SetCenterLineWidth(0.0);
    TrayDrawRecorder drawn = Draw(*lower);
    ASSERT_EQ(drawn.polylines.size(), 3u);
    ExpectPoints(drawn.polylines[0].points, {{150, 0, 1000}, {-50, 0, 1000}});
    // The rectangle is closed by repeating its first point, hence five points for four corners.
    ExpectPoints(drawn.polylines[1].points,
                 {{150, 50, 1000}, {-50, 50, 1000}, {-50, -50, 1000}, {150, -50, 1000}, {150, 50, 1000}});
    // The riser's edge lies 50 in from the far end of the rectangle: -50 + 50 = 0 here, and 0 + 50
    // = 50 for the inner kind below.
    ExpectPoints(drawn.polylines[2].points, {{0, 50, 1000}, {0, -50, 1000}});

    auto inner = MakeElbow(kElbowLowerInner, 1000.0);
    drawn = Draw(*inner);
    ASSERT_EQ(drawn.polylines.size(), 2u);  // no centre line
    ExpectPoints(drawn.polylines[1].points, {{50, 50, 1000}, {50, -50, 1000}});

    // Arrow length. The arrow is centred on the second leg, whose plan length is 141.42 or 106.07.
    // For the lower kind the base is at -104.04 and the tip at -37.38, pointing to the centre; for
    // the upper kind they are -19.70 and -86.37, pointing away.
    const double w2 = 200.0 / 3.0;
    const struct {
        ElbowType type;
        double baseX, tipX;
    } arrows[] = {{kElbowLower135, -(kD + w2) / 2.0, -(kD + w2) / 2.0 + w2},
                  {kElbowUpper135, -(106.066017 - w2) / 2.0, -(106.066017 - w2) / 2.0 - w2}};
    for (const auto& c : arrows) {
        auto slope = MakeElbow(c.type, 1000.0);
        drawn = Draw(*slope);
        ASSERT_EQ(drawn.polylines.size(), 3u);
        EXPECT_EQ(drawn.polylines[1].points.size(), 5u);  // the second leg's rectangle
        // The arrow stays flat at the centre's height. The looser tolerance allows for 106.066017
        // being a rounded value.
        ExpectPoints(drawn.polylines[2].points, {{c.baseX, 50.0 / 3.0, 1000}, {c.tipX, 0, 1000},
                                                 {c.baseX, -50.0 / 3.0, 1000}}, 1e-5);
    }

    // Explode gives what the symbol draws.
    const Pieces pieces = Explode(*lower);
    EXPECT_EQ(pieces.status, cad::Status::ok);
    // Centre line, rectangle and riser edge, as in the first drawing.
    EXPECT_EQ(pieces.entities.size(), 3u);
}

TEST_F(FittingTest, ElbowListsItsStartAngleFirst)
{
    // The angle is held in radians and listed in degrees: π/2 shows as 90.000000.
    const cad::ObjectId id = add(new OstrelElbow({0, 0, 0}, 200.0, 100.0, 50.0, kElbowLevel, cad::kPi / 2.0, cad::kPi / 2.0));
    cad::ObjectGuard<OstrelElbow>(id, cad::OpenMode::forRead)->list();
    // The command line starts on a line of its own, so the first line break
    // opens no empty line.
    EXPECT_EQ(transcript(), L"起始角度:90.000000\nOstrelElbow  Layer: \"0\"  Handle = " + id.handle().toString());
}

TEST_F(FittingTest, ElbowFilesItsKindAnglesAndCapsByVersion)
{
    OstrelElbow elbow({0, 0, 0}, 200.0, 100.0, 50.0, kElbowUpper135, 0.25, 1.25);
    elbow.SetIsDrawCap(0, false);
    const std::unique_ptr<OstrelElbow> copy = Copy(elbow);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetElbowType(), kElbowUpper135);
    EXPECT_EQ(copy->GetStartAngle(), 0.25);
    EXPECT_EQ(copy->GetSweepAngle(), 1.25);
    ExpectPoints(copy->GetVerts(), elbow.GetVerts(), 0.0);
    // The cap switch travels too: a copy made level draws cap 1 only.
    copy->Set({0, 0, 0}, 200.0, 100.0, 50.0, kElbowLevel, 0.0, cad::kPi / 2.0);
    EXPECT_EQ(Draw(*copy).polylines.size(), 3u);

    // Version 1 has no caps: both stay on.
    cad::MemoryFiler older = Items(elbow);
    older.items()[kElbowVersionItem].value = std::uint64_t{1};
    // Removes the two cap switches from the end of the record. The source has cap 0 off, so the
    // four pieces drawn below show that the default was used and not the source's setting.
    older.items().resize(older.items().size() - 2);
    OstrelElbow fromOlder;
    ASSERT_EQ(fromOlder.dwgInFields(&older), cad::Status::ok);
    EXPECT_EQ(fromOlder.GetElbowType(), kElbowUpper135);
    EXPECT_EQ(fromOlder.GetSweepAngle(), 1.25);
    fromOlder.Set({0, 0, 0}, 200.0, 100.0, 50.0, kElbowLevel, 0.0, cad::kPi / 2.0);
    EXPECT_EQ(Draw(fromOlder).polylines.size(), 4u);

    cad::MemoryFiler newer = Items(elbow);
    // One above the version that files the caps, so the reader has to decline.
    newer.items()[kElbowVersionItem].value = std::uint64_t{3};
    OstrelElbow proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
}
