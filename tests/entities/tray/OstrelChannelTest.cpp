/*
 * Checks a trench piece from its stored geometry to what it draws, files, snaps to and explodes
 * into. Trench gives a straight piece along +X and FullTrench one with its fields set; the tests
 * change a few fields and compare the primitives that Draw records, with DrawAnswer giving the
 * result of the last drawing. Corners are stored beside the end points and recomputed when an end
 * is set, so the order of setter calls matters throughout. Plan drawings list the walls first and
 * the brackets after them, which Brackets relies on.
 */
#include "TrayPieceTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "entities/tray/CCablePositionInChannel.h"
#include "entities/tray/CChannelBracket.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>
#include <numbers>

namespace {


// A trench along +X from the origin.
std::unique_ptr<OstrelChannel> Trench(double dLength, double dWidth = 500.0)
{
    // The start stays at the origin. The width is set before the end point because setting an end
    // recomputes the corners: a width of 500 puts them at y = 250 and y = -250.
    auto trench = std::make_unique<OstrelChannel>();
    trench->SetWidth(dWidth);
    trench->SetEndPoint({dLength, 0, 0});
    return trench;
}

void ExpectSameFields(const OstrelChannel& a, const OstrelChannel& b)
{
    // Zero tolerance, since a field that is copied or filed must come back exactly. The centre
    // line settings are left out of this comparison because they are not filed; tests that need
    // them check them separately.
    const cad::Tol exact(0, 0);
    EXPECT_TRUE(a.GetStartPoint().isEqualTo(b.GetStartPoint(), exact));
    EXPECT_TRUE(a.GetEndPoint().isEqualTo(b.GetEndPoint(), exact));
    EXPECT_EQ(a.GetLength(), b.GetLength());
    EXPECT_EQ(a.GetWidth(), b.GetWidth());
    EXPECT_EQ(a.GetDepth(), b.GetDepth());
    EXPECT_EQ(a.GetElevation(), b.GetElevation());
    EXPECT_EQ(a.GetStartClose(), b.GetStartClose());
    EXPECT_EQ(a.GetEndClose(), b.GetEndClose());
    EXPECT_TRUE(a.GetStartTop().isEqualTo(b.GetStartTop(), exact));
    EXPECT_TRUE(a.GetStartBottom().isEqualTo(b.GetStartBottom(), exact));
    EXPECT_TRUE(a.GetEndTop().isEqualTo(b.GetEndTop(), exact));
    EXPECT_TRUE(a.GetEndBottom().isEqualTo(b.GetEndBottom(), exact));
    EXPECT_EQ(a.GetBracketSpace(), b.GetBracketSpace());
    EXPECT_EQ(a.GetBracketStyle(), b.GetBracketStyle());
    EXPECT_EQ(a.GetLeftBracketModel(), b.GetLeftBracketModel());
    EXPECT_EQ(a.GetRightBracketModel(), b.GetRightBracketModel());
    EXPECT_EQ(a.GetMaxCableCount(), b.GetMaxCableCount());
    EXPECT_EQ(a.GetNumber(), b.GetNumber());
}

// The brackets a plan drawing holds: the lines after the walls.
std::vector<TrayDrawRecorder::Polyline> Brackets(const TrayDrawRecorder& plan, std::size_t walls = 4)
{
    // Walls come first in the recording: two sides and one for each closed end, so 4 by default.
    // The plan must hold at least that many lines, or the range would start beyond its end.
    return {plan.polylines.begin() + static_cast<std::ptrdiff_t>(walls), plan.polylines.end()};
}

} // namespace

TEST_F(TrayPieceTest, TrenchLengthCornersAndEnds)
{
    // A new trench has no extent: its corners all lie at the origin until an end is set.
    OstrelChannel fresh;
    EXPECT_EQ(fresh.GetLength(), 0.0);
    EXPECT_EQ(fresh.GetNumber(), L"");
    for (const cad::Point3d& corner : {fresh.GetStartTop(), fresh.GetStartBottom(), fresh.GetEndTop(), fresh.GetEndBottom()})
        EXPECT_TRUE(corner.isEqualTo({0, 0, 0}));

    // Setting an end recomputes the corners: left is "top", right "bottom".
    auto trench = Trench(3000);
    // Each corner takes the z of its own end, so the start corners drop to -500 while the end
    // corners stay at 0.
    trench->SetStartPoint({0, 0, -500});
    EXPECT_TRUE(trench->GetStartTop().isEqualTo({0, 250, -500}));
    EXPECT_TRUE(trench->GetStartBottom().isEqualTo({0, -250, -500}));
    EXPECT_TRUE(trench->GetEndTop().isEqualTo({3000, 250, 0}));
    EXPECT_TRUE(trench->GetEndBottom().isEqualTo({3000, -250, 0}));
    // The length is measured in space, along the slope, and not in plan.
    EXPECT_NEAR(trench->GetLength(), std::hypot(3000.0, 500.0), 1e-9);
    // The length is a field of its own. Forcing it to 0 leaves the end points where they are, as
    // the corner recomputed below at x = 3000 shows.
    trench->SetEnforceLength(0);
    EXPECT_EQ(trench->GetLength(), 0.0);

    // Corners set directly stay until the next recomputation.
    trench->SetEndTop({9, 9, 9});
    trench->SetEndClose(false);
    EXPECT_TRUE(trench->GetEndTop().isEqualTo({9, 9, 9}));
    // Going back to the default style closes the ends again and recomputes the corners, which
    // discards the one set by hand above.
    trench->SetDefaultDrawStyle();
    EXPECT_TRUE(trench->GetEndTop().isEqualTo({3000, 250, 0}));
    EXPECT_TRUE(trench->GetEndClose());

    cad::Point3d* pStart = trench->GetStartPointPtr();
    cad::Point3d* pEnd = trench->GetEndPointPtr();
    EXPECT_EQ(trench->GetTheotherPointPtr(pEnd), pStart);
    EXPECT_EQ(trench->GetTheotherPointPtr(pStart), pEnd);
    // A pointer to neither end is answered with the start, whereas the bridge run answers its end.
    cad::Point3d elsewhere;
    EXPECT_EQ(trench->GetTheotherPointPtr(&elsewhere), pStart);
    // {2000, 0, 0} is 1000 from the end and more than 2000 from the start.
    EXPECT_EQ(trench->GetNearPointPtr({2000, 0, 0}), pEnd);
    EXPECT_EQ(trench->GetNearPointPtr({1500, 0, -250}), pStart);  // a tie: the start
}

// Assignment copies every own field, the unfiled centre line too, and the
// number: what the trench split relies on.
TEST_F(TrayPieceTest, TrenchAssignmentAndRecords)
{
    const auto full = FullTrench();
    full->SetIsDrawCenterLine(true);
    full->SetCenterLineWidth(7);
    OstrelChannel copy;
    copy = *full;
    ExpectSameFields(copy, *full);
    // The centre line has to be checked by itself, as ExpectSameFields does not look at it.
    EXPECT_TRUE(copy.GetIsDrawCenterLine());
    EXPECT_EQ(copy.GetCenterLineWidth(), 7.0);
    // Assigning a trench to itself must leave its fields as they were.
    copy = copy;
    ExpectSameFields(copy, *full);

    CChannelBracket bracket;
    // The sum covers the three default sizes in one check.
    EXPECT_EQ(bracket.m_dLength + bracket.m_dWidth + bracket.m_dHeight, 500.0);
    bracket.m_strModel = L"L50";
    const CChannelBracket copied(bracket);
    EXPECT_EQ(copied.m_strModel, L"L50");
    CCablePositionInChannel position;
    position.m_strCableName = L"WDZ-YJY";
    CCablePositionInChannel assigned;
    assigned = position;
    EXPECT_EQ(assigned.m_strCableName, L"WDZ-YJY");
}

TEST_F(TrayPieceTest, TrenchFilesItsFieldsButNotItsCentreLine)
{
    using T = cad::FilerItemType;
    const cad::FilerItems items = FiledItems(*FullTrench());
    // Three leading items, of the same kinds as in the run's record, then the trench's 17 fields.
    // The order is the file format: a field moved here would make existing records unreadable.
    const std::vector<T> expected{T::uint16,  T::string,  T::uint16,  T::point3d, T::point3d, T::real,
                                  T::real,    T::real,    T::real,    T::bool8, T::bool8, T::point3d,
                                  T::point3d, T::point3d, T::point3d, T::real,    T::int32,   T::string,
                                  T::string,  T::int32};
    // Stops on a different count, because the loop below uses the same index for both lists.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].type, expected[i]) << i;

    // The centre line is not filed: read back, it is not drawn.
    const auto full = FullTrench();
    // Switched on before filing, so that the false read back shows the setting was left out of the
    // record.
    full->SetIsDrawCenterLine(true);
    cad::MemoryFiler filer(FiledItems(*full), cad::FilerType::file);
    OstrelChannel read;
    ASSERT_EQ(read.dwgInFields(&filer), cad::Status::ok);
    ExpectSameFields(read, *full);
    EXPECT_FALSE(read.GetIsDrawCenterLine());
}

// Walls and end walls in plan, the centre line as a wide polyline; a
// spacing of 0 or less draws no bracket and answers false.
TEST_F(TrayPieceTest, TrenchDrawsWallsAndCentreLine)
{
    auto trench = Trench(2000);
    // The trench now slopes from z 300 to z 0, which shows which z each primitive uses.
    trench->SetStartPoint({0, 0, 300});
    trench->SetIsDrawCenterLine(true);
    trench->SetCenterLineWidth(20);
    // These four kinds of drawing must give the same plan.
    for (const cad::RegenType type : {cad::RegenType::standardDisplay, cad::RegenType::hideOrShadeCommand,
                                      cad::RegenType::renderCommand, cad::RegenType::forExplode}) {
        const TrayDrawRecorder plan = Draw(*trench, type);
        EXPECT_TRUE(DrawAnswer());
        ASSERT_EQ(plan.plines.size(), 1u);
        EXPECT_EQ(plan.plines[0].width, 20.0);
        // A wide polyline is flat and has a single elevation, so the centre line lies at the
        // start's z of 300 although the trench slopes.
        EXPECT_EQ(plan.plines[0].elevation, 300.0);
        ASSERT_EQ(plan.polylines.size(), 4u);
        // Left wall from start to end, right wall back from end to start, then the start wall and
        // the end wall. Unlike the centre line, they follow the slope.
        ExpectPoints(plan.polylines[0].points, {{0, 250, 300}, {2000, 250, 0}});
        ExpectPoints(plan.polylines[1].points, {{2000, -250, 0}, {0, -250, 300}});
        ExpectPoints(plan.polylines[2].points, {{0, -250, 300}, {0, 250, 300}});
        ExpectPoints(plan.polylines[3].points, {{2000, 250, 0}, {2000, -250, 0}});
    }

    trench->SetStartClose(false);
    trench->SetEndClose(false);
    trench->SetIsDrawCenterLine(false);
    trench->SetBracketStyle(OstrelChannel::kBothBrackets);
    for (const double dSpace : {0.0, -500.0}) {
        trench->SetBracketSpace(dSpace);
        const TrayDrawRecorder plan = Draw(*trench);
        EXPECT_FALSE(DrawAnswer());
        // With both ends open and no centre line, what remains is the two side walls. They are
        // still drawn although the answer is false.
        EXPECT_EQ(plan.primitiveCount(), 2u);
    }
    EXPECT_EQ(Draw(*trench, cad::RegenType::other).primitiveCount(), 0u);
    // Nothing is drawn for this kind, and the answer is true even though the spacing is still
    // -500: the bracket rows are not reached.
    EXPECT_TRUE(DrawAnswer());
}

// Which walls carry brackets, where the rows start, how long the brackets
// are and which way they point, by style.
TEST_F(TrayPieceTest, TrenchBracketRows)
{
    const struct {
        const char* name;
        int style;
        double dWall, dSpace;
        // The bracket length is the number after the model's hyphen: "A-300" gives 300 and
        // "A-120mm" gives 120. Without a hyphen, or with a second one as in "A-2-3", the length is
        // 0, but the bracket is still placed.
        const wchar_t *szLeft, *szRight;
        // Positions along the wall. A row starts one spacing in and may end exactly on the wall's
        // end, so 1000 at a spacing of 500 gives 500 and 1000. When staggered, the left row starts
        // half a spacing in, at 250 and 750. A wall of 400 still gets its first bracket at 500.
        std::vector<double> leftFeet, rightFeet;
        // Half-width brackets ignore the models and reach the axis from both sides: 500 / 2 = 250.
        double dLeftLength, dRightLength;
    } cases[] = {
        {"none", OstrelChannel::kNoBrackets, 1000, 500, L"A-300", L"B-200", {}, {}, 0, 0},
        {"unknown style", 9, 1000, 500, L"A-300", L"B-200", {}, {}, 0, 0},
        {"left", OstrelChannel::kLeftBrackets, 1000, 500, L"A-300", L"B-200", {500, 1000}, {}, 300, 0},
        {"right", OstrelChannel::kRightBrackets, 1000, 500, L"A-300", L"B-200", {}, {500, 1000}, 0, 200},
        {"both", OstrelChannel::kBothBrackets, 1000, 500, L"A-300", L"B-200", {500, 1000}, {500, 1000}, 300, 200},
        {"staggered", OstrelChannel::kStaggeredBrackets, 1000, 500, L"A-300", L"B-200", {250, 750}, {500, 1000},
         300, 200},
        {"half the width", OstrelChannel::kHalfWidthBrackets, 1000, 500, L"A-300", L"B-200", {500, 1000},
         {500, 1000}, 250, 250},
        {"first bracket beyond the wall", OstrelChannel::kLeftBrackets, 400, 500, L"A-300", L"", {500}, {}, 300, 0},
        {"model without a hyphen", OstrelChannel::kBothBrackets, 500, 500, L"A300", L"A-2-3", {500}, {500}, 0, 0},
        {"model with a leading number", OstrelChannel::kLeftBrackets, 500, 500, L"A-120mm", L"", {500}, {}, 120, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto trench = Trench(c.dWall);
        trench->SetBracketStyle(c.style);
        trench->SetBracketSpace(c.dSpace);
        trench->SetLeftBracketModel(c.szLeft);
        trench->SetRightBracketModel(c.szRight);
        const TrayDrawRecorder plan = Draw(*trench);
        EXPECT_TRUE(DrawAnswer());
        const auto brackets = Brackets(plan);
        // The count must match before the loops index the brackets. The left row is recorded
        // first, so the right row starts at leftFeet.size().
        ASSERT_EQ(brackets.size(), c.leftFeet.size() + c.rightFeet.size());
        for (std::size_t k = 0; k < c.leftFeet.size(); ++k)
            ExpectPoints(brackets[k].points, {{c.leftFeet[k], 250, 0}, {c.leftFeet[k], 250 - c.dLeftLength, 0}});
        for (std::size_t k = 0; k < c.rightFeet.size(); ++k)
            ExpectPoints(brackets[c.leftFeet.size() + k].points,
                         {{c.rightFeet[k], -250, 0}, {c.rightFeet[k], -250 + c.dRightLength, 0}});
    }
}

// The model's length is in real millimetres: the drawing's information
// scale divides it; a scale of 0 makes brackets of no length.
TEST_F(TrayPieceTest, TrenchBracketLengthFollowsTheDrawingScale)
{
    for (const auto& [nScale, dLength] : {std::pair{100, 3.0}, std::pair{0, 0.0}}) {
        // The scale is a setting of the drawing and not of the trench, so it has to be set before
        // the trench is drawn.
        CDwgScaleUtil::SetScale(nScale, 100, db());
        auto trench = Trench(500);
        trench->SetBracketStyle(OstrelChannel::kLeftBrackets);
        trench->SetLeftBracketModel(L"支架-300");
        const auto brackets = Brackets(Draw(*trench));
        // The default spacing of 500 puts one bracket at the very end of this wall.
        ASSERT_EQ(brackets.size(), 1u);
        // At a scale of 100 the model's 300 becomes 300 / 100 = 3. The scale of 0 must not be
        // divided by; the bracket then has both its points on the wall.
        ExpectPoints(brackets[0].points, {{500, 250, 0}, {500, 250 - dLength, 0}});
    }
}

// A row that would need more than 100,000 brackets (a trench scaled far
// down) draws none; the walls still show.
TEST_F(TrayPieceTest, TrenchLeavesOutRowsTooLongToDraw)
{
    // From the first foot one spacing in: 128 brackets per unit of wall.
    const double dSpace = 1.0 / 128.0;
    // 781.25 * 128 = 100,000 brackets in each row, exactly at the limit. The spacing is a power of
    // two and the length a short binary fraction, so no rounding can shift the count by one.
    auto trench = Trench(781.25);
    trench->SetBracketStyle(OstrelChannel::kHalfWidthBrackets);
    trench->SetBracketSpace(dSpace);
    EXPECT_EQ(Draw(*trench).polylines.size(), 4u + 2u * 100000u);
    // One spacing more makes 100,001 per row, and both rows are left out whole instead of being
    // cut at the limit.
    trench->SetEndPoint({781.25 + dSpace, 0, 0});
    EXPECT_EQ(Draw(*trench).polylines.size(), 4u);
    EXPECT_TRUE(DrawAnswer());
    // Spacings of 1e-4 or less make no row at all.
    trench->SetEndPoint({1, 0, 0});
    // On a wall of length 1 this spacing would need about 10,000 brackets, well under the limit,
    // so it is the spacing itself that rules the row out.
    trench->SetBracketSpace(1e-4);
    EXPECT_EQ(Draw(*trench).polylines.size(), 4u);
}

TEST_F(TrayPieceTest, TrenchProxyGraphicsUseTheWidth)
{
    auto trench = Trench(2000);
    trench->SetIsDrawCenterLine(true);
    trench->SetBracketStyle(OstrelChannel::kBothBrackets);
    trench->SetStartTop({-5, 999, 0});  // a kept corner the proxy does not use
    // Proxy graphics are what a program without this class shows. They are built from the end
    // points and the width, not from the stored corners.
    const TrayDrawRecorder proxy = Draw(*trench, cad::RegenType::saveWorldDrawForProxy);
    EXPECT_TRUE(DrawAnswer());
    ASSERT_EQ(proxy.polylines.size(), 5u);
    // The total equals the number of plain lines, so the centre line is one of them here and not a
    // wide polyline. Brackets are left out despite the style.
    EXPECT_EQ(proxy.primitiveCount(), 5u);
    ExpectPoints(proxy.polylines[0].points, {{0, 0, 0}, {2000, 0, 0}});
    // The walls run round the outline, left, end, right, start, with each one beginning where the
    // one before it stopped.
    ExpectPoints(proxy.polylines[1].points, {{0, 250, 0}, {2000, 250, 0}});
    ExpectPoints(proxy.polylines[2].points, {{2000, 250, 0}, {2000, -250, 0}});
    ExpectPoints(proxy.polylines[3].points, {{2000, -250, 0}, {0, -250, 0}});
    ExpectPoints(proxy.polylines[4].points, {{0, -250, 0}, {0, 250, 0}});
}

TEST_F(TrayPieceTest, TrenchGripsMoveEndsInPlanAndCloseBothEnds)
{
    auto trench = Trench(1000);
    trench->SetStartPoint({0, 0, -600});
    // A corner set by hand and an open start, both of which the grip move below must undo.
    trench->SetEndTop({7, 7, 7});
    trench->SetStartClose(false);
    cad::Point3dArray grips;
    ASSERT_EQ(trench->getGripPoints(grips), cad::Status::ok);
    ExpectPoints(grips, {{0, 0, -600}, {1000, 0, 0}});

    // Grips are 0 for the start and 1 for the end. Index 4 does not exist and is passed over
    // without an error, and the offset's z of 300 is dropped, so the end stays at z 0.
    ASSERT_EQ(trench->moveGripPointsAt({1, 4}, {0, 1000, 300}), cad::Status::ok);
    EXPECT_TRUE(trench->GetEndPoint().isEqualTo({1000, 1000, 0}));
    EXPECT_TRUE(trench->GetStartClose());
    // The corners are those of the new axis, the one set by hand replaced.
    const double d = 250 / std::sqrt(2.0);
    // The axis now runs diagonally to {1000, 1000}, so half the width, 250, splits evenly into x
    // and y: d is about 176.8. Left of the axis is -x and +y.
    EXPECT_TRUE(trench->GetEndTop().isEqualTo({1000 - d, 1000 + d, 0}));
    EXPECT_TRUE(trench->GetStartBottom().isEqualTo({d, -d, -600}));

    // Stretching uses the same indices and also works in plan: the start keeps its z of -600
    // whatever the offset's 99.
    ASSERT_EQ(trench->moveStretchPointsAt({0}, {-1000, 0, 99}), cad::Status::ok);
    EXPECT_TRUE(trench->GetStartPoint().isEqualTo({-1000, 0, -600}));
}

TEST_F(TrayPieceTest, TrenchSnapsExtentsAndIntersections)
{
    auto trench = Trench(2000);
    // The whole trench lies at z -700, while the extents and snap points below are expected at z
    // 0.
    trench->SetStartPoint({0, 0, -700});
    trench->SetEndPoint({2000, 0, -700});

    cad::Extents3d extents;
    ASSERT_EQ(trench->getGeomExtents(extents), cad::Status::ok);
    // The box covers the walls and not just the axis: half the width of 500 on either side.
    EXPECT_TRUE(extents.minPoint().isEqualTo({0, -250, 0}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo({2000, 250, 0}));

    cad::Point3dArray snaps;
    cad::IntArray ids;
    ASSERT_EQ(trench->getOsnapPoints(cad::OsnapMode::end, 0, {1, 1, 0}, {0, 0, 0}, cad::Matrix3d(), snaps, ids),
              cad::Status::ok);
    // Axis ends and wall corners are both offered, flattened to z 0. HasPoint looks for the points
    // anywhere in the list, so their order is free.
    for (const cad::Point3d& pt : {cad::Point3d(0, 0, 0), cad::Point3d(2000, 0, 0), cad::Point3d(0, 250, 0),
                                   cad::Point3d(2000, -250, 0)})
        EXPECT_TRUE(HasPoint(snaps, pt));

    cad::Point3dArray points;
    // A null entity is answered with an error status and leaves the points empty.
    EXPECT_EQ(trench->intersectWith(nullptr, cad::Intersect::onBothOperands, points), cad::Status::illegalEntityType);
    EXPECT_TRUE(points.empty());
    const cad::Line crossing({500, -1000, 0}, {500, 1000, 0});
    ASSERT_EQ(trench->intersectWith(&crossing, cad::Intersect::onBothOperands, points), cad::Status::ok);
    // The line also passes over both walls, at y 250 and y -250, yet the axis alone is
    // intersected.
    ExpectPoints(points, {{500, 0, 0}});

    // In 3D the axes meet only where they really cross; extended, beyond
    // their ends.
    OstrelChannel other;
    // This axis lies at x = 3000, 1000 beyond the trench's end. The two therefore meet when
    // extended but not within their lengths.
    other.SetStartPoint({3000, -1000, -700});
    other.SetEndPoint({3000, 1000, -700});
    cad::Point3dArray crossings;
    EXPECT_FALSE(trench->intersectWith3d(&other, cad::Intersect::onBothOperands, crossings));
    EXPECT_TRUE(trench->intersectWith3d(&other, cad::Intersect::extendBoth, crossings));
    ExpectPoints(crossings, {{3000, 0, -700}});
    // Raising one end makes the axes skew: at y = 0 the other axis is at z -350, the trench at
    // -700. They still cross in plan, but not in space.
    other.SetEndPoint({3000, 1000, 0});
    crossings.clear();
    EXPECT_FALSE(trench->intersectWith3d(&other, cad::Intersect::extendBoth, crossings));
}

// Ends and corners follow the whole matrix, z too; width and spacing its
// scale; depth, elevation and the centre line width stay.
TEST_F(TrayPieceTest, TrenchTransforms)
{
    auto trench = FullTrench();
    trench->SetCenterLineWidth(3);
    // A second trench with the same values serves as the state before the transform.
    const auto before = FullTrench();
    // The product applies from right to left: scale, turn, then lift. A point {x, y, z} ends at
    // {-2y, 2x, 2z + 250}.
    const cad::Matrix3d xform = cad::Matrix3d::translation({0, 0, 250}) *
                                cad::Matrix3d::rotation(cad::kPi / 2, cad::Vector3d::kZAxis, {0, 0, 0}) *
                                cad::Matrix3d::scaling(2.0, {0, 0, 0});
    ASSERT_EQ(trench->transformBy(xform), cad::Status::ok);
    const std::pair<cad::Point3d, cad::Point3d> moved[] = {
        {trench->GetStartPoint(), before->GetStartPoint()}, {trench->GetEndPoint(), before->GetEndPoint()},
        {trench->GetStartTop(), before->GetStartTop()},     {trench->GetStartBottom(), before->GetStartBottom()},
        {trench->GetEndTop(), before->GetEndTop()},         {trench->GetEndBottom(), before->GetEndBottom()},
    };
    for (const auto& [after, original] : moved)
        EXPECT_TRUE(after.isEqualTo(cad::Point3d(original).transformBy(xform), cad::Tol(1e-9, 1e-9)));
    // The factor of 2 takes the width from 600 to 1200 and the spacing from 800 to 1600.
    EXPECT_EQ(trench->GetWidth(), 1200.0);
    EXPECT_EQ(trench->GetBracketSpace(), 1600.0);
    EXPECT_EQ(trench->GetDepth(), 700.0);
    EXPECT_EQ(trench->GetElevation(), -100.0);
    EXPECT_EQ(trench->GetCenterLineWidth(), 3.0);
}

// The centre line and the walls, with the trench's properties, go into
// model space of its own drawing in this order; brackets are not among
// them. The host's explode of the plan gives the pieces.
TEST_F(TrayPieceTest, TrenchExplodesIntoItsOwnDrawing)
{
    // A database apart from the fixture's, so that pieces put into the wrong drawing would be
    // missing from the count below.
    cad::Database other(true, true);
    CLayerUtil::Add(L"电缆沟", 3, &other);
    auto made = Trench(1000);
    made->SetStartPoint({0, 0, -500});
    made->SetIsDrawCenterLine(true);
    made->SetCenterLineWidth(15);
    // With the end open there are three walls, so the end wall must be absent from the pieces.
    made->SetEndClose(false);
    made->SetBracketStyle(OstrelChannel::kLeftBrackets);
    made->SetLeftBracketModel(L"A-300");
    // release() gives up the pointer, because the trench now belongs to the database and must not
    // be freed twice.
    const cad::ObjectId id = addToModelSpace(&other, made.release());
    {
        cad::ObjectGuard<OstrelChannel> styled(id, cad::OpenMode::forWrite);
        // The layer and colour are set once the trench is in the drawing that holds the layer. The
        // block ends the write access before the trench is opened for reading.
        styled->setLayer(L"电缆沟");
        styled->setColorIndex(5);
    }
    cad::ObjectGuard<OstrelChannel> trench(id, cad::OpenMode::forRead);
    cad::EntityArray pieces;
    ASSERT_EQ(trench->explode(pieces), cad::Status::ok);
    // A wall of 1000 at the default spacing of 500 carries the two brackets.
    EXPECT_EQ(pieces.size(), 1u + 3u + 2u);  // centre line, walls, brackets
    // The pieces handed back are not in a database, so the caller has to delete them. Those that
    // explode placed in model space are separate objects.
    for (cad::Entity* piece : pieces)
        delete piece;

    const cad::ObjectIdArray ids = ModelSpaceIds(&other);
    // The trench itself comes first and its four pieces follow, which is why the loop below reads
    // ids[k + 1].
    ASSERT_EQ(ids.size(), 5u);
    const struct {
        cad::Point3d from, to;
        double width;
    } expected[] = {
        {{0, 0, -500}, {1000, 0, 0}, 15},
        {{0, 250, -500}, {1000, 250, 0}, 0},
        {{0, -250, -500}, {1000, -250, 0}, 0},
        {{0, 250, -500}, {0, -250, -500}, 0},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        cad::ObjectGuard<cad::Polyline> piece(ids[k + 1], cad::OpenMode::forRead);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->layer(), L"电缆沟");
        EXPECT_EQ(piece->colorIndex(), 5);
        // A polyline is flat, so each piece lies at the z of its first point. The side walls stay
        // at -500 throughout although the trench rises to 0, and the end points are compared in
        // plan only.
        EXPECT_EQ(piece->elevation(), expected[k].from.z);
        cad::Point2d from, to;
        piece->getPointAt(0, from);
        piece->getPointAt(1, to);
        EXPECT_TRUE(from.isEqualTo({expected[k].from.x, expected[k].from.y}));
        EXPECT_TRUE(to.isEqualTo({expected[k].to.x, expected[k].to.y}));
        // Starts at -1, so that a width which was not filled in cannot pass for the walls' 0.
        double width = -1;
        piece->getConstantWidth(width);
        EXPECT_EQ(width, expected[k].width);
    }
}
