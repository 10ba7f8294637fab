// What every fitting shares: show values, transforms, grips, extents and
// snaps, the branch end points' upkeep, and the base's filing.
#include "FittingTestSupport.h"

#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline3d.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/geometry/Plane.h"

#include <algorithm>

using namespace fitting_test;

namespace {

// A right-angle level elbow: branch ends (150, 0) and (0, 150) from the
// centre, at the centre's level.
OstrelElbow RightElbow(const cad::Point3d& center = {0, 0, 0})
{
    // The quarter turn from angle 0 puts the branches on the plan axes, and the literal
    // coordinates in the tests below are worked out from these sizes, so the two have to change
    // together.
    return OstrelElbow(center, 200.0, 100.0, 50.0, kElbowLevel, 0.0, cad::kPi / 2.0);
}

// Index of the fitting base's version item in a fitting's filed items
// (after the component's version and number).
constexpr std::size_t kLinkVersionItem = 2;

} // namespace

// A positive show width multiplies the drawn plan lengths by show width / width, while the getters
// go on giving the stored sizes. Here 200 / 100 = 2 moves the tee's ends from 150 to 300.
TEST_F(FittingTest, ShowWidthScalesLengthsButNotTheThickness)
{
    OstrelTee tee({0, 0, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, 0.0);
    tee.SetShowWidth(200.0);
    ExpectPoints(tee.GetVerts(), {{300, 0, 0}, {0, 300, 0}, {-300, 0, 0}});
    EXPECT_DOUBLE_EQ(tee.GetLength(), 300.0);  // the stored values stay
    EXPECT_DOUBLE_EQ(tee.GetWidth(), 100.0);

    OstrelElbow elbow = RightElbow();
    elbow.SetShowWidth(200.0);
    ExpectPoints(elbow.GetVerts(), {{300, 0, 0}, {0, 300, 0}});
    // A value that is not positive turns the scaling off, and the ends are back at 150 with no
    // call to Set in between.
    elbow.SetShowWidth(-1.0);
    ExpectPoints(elbow.GetVerts(), {{150, 0, 0}, {0, 150, 0}});

    // A show width on a fitting of no width cannot scale the lengths.
    OstrelCross cross({0, 0, 0}, 200.0, 0.0, 50.0, 0.0);
    // The factor would be 100 / 0, so the length of 200 is used as it is and branch end 0 lies at
    // 200 / 2 = 100.
    cross.SetShowWidth(100.0);
    EXPECT_TRUE(Near(cross.GetVert(0), {100, 0, 0}));

    // The riser elbow's legs are measured with the thickness, never scaled.
    OstrelElbow riser({0, 0, 1000}, 200.0, 100.0, 50.0, kElbowLowerOuter, 0.0, cad::kPi / 2.0);
    riser.SetShowWidth(200.0);
    ExpectPoints(riser.GetVerts(), {{350, 0, 1000}, {0, 0, 1400}});
}

// Transforms work in plan: the level stays, lengths follow the scale, and
// the shape is rebuilt from where branch 0 now points.
TEST_F(FittingTest, TransformsKeepTheLevelAndRebuildFromBranchZero)
{
    struct Case {
        const char* name;
        cad::Matrix3d xform;
        cad::Point3d center;
        double startAngle;
        cad::Point3dArray verts;
    };
    // The mirror is the case where carrying each end by the matrix would give another answer.
    // Branch 0 goes from (150, 0) to (-150, 0), so the start angle is pi; branch 1 is then built a
    // quarter turn further on, at (0, -150), and not at its mirror image (0, 150).
    const Case cases[] = {
        {"move up", cad::Matrix3d::translation({0, 0, 100}), {0, 0, 3000}, 0.0, {{150, 0, 3000}, {0, 150, 3000}}},
        {"move in plan", cad::Matrix3d::translation({10, 20, 0}), {10, 20, 3000}, 0.0,
         {{160, 20, 3000}, {10, 170, 3000}}},
        {"rotate", cad::Matrix3d::rotation(cad::kPi / 2.0, cad::Vector3d::kZAxis), {0, 0, 3000}, cad::kPi / 2.0,
         {{0, 150, 3000}, {-150, 0, 3000}}},
        // A mirror turns the elbow: the second branch stays counter-clockwise.
        {"mirror", cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d::kXAxis)), {0, 0, 3000}, cad::kPi,
         {{-150, 0, 3000}, {0, -150, 3000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new elbow for each case, because transformBy changes the fitting in place and the
        // expected values all start from level 3000.
        OstrelElbow elbow = RightElbow({0, 0, 3000});
        EXPECT_EQ(elbow.transformBy(c.xform), cad::Status::ok);
        EXPECT_TRUE(Near(elbow.GetCenterPoint(), c.center));
        EXPECT_NEAR(elbow.GetStartAngle(), c.startAngle, 1e-12);
        ExpectPoints(elbow.GetVerts(), c.verts);
    }
}

TEST_F(FittingTest, ScalingScalesEverySizeAndKeepsAnUnsetShowWidthUnset)
{
    OstrelTee tee({0, 0, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, 0.0);
    tee.SetShowWidth(-1.0);
    // Unlike a show width, a scaling matrix changes the stored sizes themselves, the thickness
    // included: 50 becomes 100.
    tee.transformBy(cad::Matrix3d::scaling(2.0));
    EXPECT_DOUBLE_EQ(tee.GetLength(), 600.0);
    EXPECT_DOUBLE_EQ(tee.GetLength1(), 400.0);
    EXPECT_DOUBLE_EQ(tee.GetWidth(), 200.0);
    EXPECT_DOUBLE_EQ(tee.GetThickness(), 100.0);
    // -2 is still not positive: the true width is drawn.
    ExpectPoints(tee.GetVerts(), {{300, 0, 0}, {0, 300, 0}, {-300, 0, 0}});

    // The show width is an absolute width, so it has to grow with the true one to keep the drawn
    // proportion. Left at 50 it would give 50 / 200 and put the end at (50, 0, 0).
    OstrelCross cross({0, 0, 0}, 200.0, 100.0, 50.0, 0.0);
    cross.SetShowWidth(50.0);
    cross.transformBy(cad::Matrix3d::scaling(2.0));
    // Show width 100 of width 200: half the length of 400 is drawn.
    EXPECT_TRUE(Near(cross.GetVert(0), {100, 0, 0}));
}

// The grips are the branch ends in branch order, followed by the centre for an elbow or a tee.
// They are there to be seen and snapped to; the fitting does not follow them.
TEST_F(FittingTest, GripsShowTheBranchEndsAndDraggingChangesNothing)
{
    OstrelElbow elbow = RightElbow();
    cad::Point3dArray grips;
    ASSERT_EQ(elbow.getGripPoints(grips), cad::Status::ok);
    ExpectPoints(grips, {{150, 0, 0}, {0, 150, 0}, {0, 0, 0}});
    cad::Point3dArray stretch;
    ASSERT_EQ(elbow.getStretchPoints(stretch), cad::Status::ok);
    ExpectPoints(stretch, grips);

    // Both calls answer ok for all three indexes although nothing moves, so a caller cannot tell
    // from the status that the drag had no effect.
    EXPECT_EQ(elbow.moveGripPointsAt({0, 1, 2}, {10, 10, 0}), cad::Status::ok);
    EXPECT_EQ(elbow.moveStretchPointsAt({0, 1, 2}, {10, 10, 0}), cad::Status::ok);
    ExpectPoints(elbow.GetVerts(), {{150, 0, 0}, {0, 150, 0}});
    EXPECT_TRUE(Near(elbow.GetCenterPoint(), {0, 0, 0}));

    OstrelTee tee({0, 0, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, 0.0);
    // The array is used again, so it is emptied first; the elbow's points must not count among the
    // tee's.
    grips.clear();
    tee.getGripPoints(grips);
    ExpectPoints(grips, {{150, 0, 0}, {0, 150, 0}, {-150, 0, 0}, {0, 0, 0}});
    OstrelCross cross({0, 0, 0}, 200.0, 100.0, 50.0, 0.0);
    grips.clear();
    cross.getGripPoints(grips);
    // A cross gives its four ends only, with no centre point after them as the elbow and the tee
    // have.
    ExpectPoints(grips, {{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, -100, 0}});
}

// Extents and snaps are those of the plan outline at elevation 0.
TEST_F(FittingTest, ExtentsAndSnapsLieAtElevationZero)
{
    // The centre is at 3000 so that a level leaking into the extents would show. In plan the
    // outline runs from half the width of 100 behind the centre, 1000 - 50 = 950, to the branch
    // end at 1000 + 150 = 1150.
    OstrelElbow elbow = RightElbow({1000, 0, 3000});
    cad::Extents3d extents;
    ASSERT_EQ(elbow.getGeomExtents(extents), cad::Status::ok);
    EXPECT_TRUE(Near(extents.minPoint(), {950, -50, 0}));
    EXPECT_TRUE(Near(extents.maxPoint(), {1150, 150, 0}));

    cad::Point3dArray snaps;
    cad::IntArray geomIds;
    EXPECT_EQ(elbow.getOsnapPoints(cad::OsnapMode::end, 0, {1000, 0, 0}, {1000, 0, 0}, cad::Matrix3d(), snaps,
                                   geomIds),
              cad::Status::ok);
    // With no snaps at all the loop below would pass without having checked anything.
    ASSERT_FALSE(snaps.empty());
    for (const cad::Point3d& snap : snaps)
        EXPECT_DOUBLE_EQ(snap.z, 0.0);
    // The order of the snaps is left open; it is enough that the outer corner, the one opposite
    // both branches, is among them.
    EXPECT_NE(std::find_if(snaps.begin(), snaps.end(), [](const cad::Point3d& pt) { return Near(pt, {950, -50, 0}); }),
              snaps.end());
}

TEST_F(FittingTest, OutlinesAsNewPolylines)
{
    OstrelElbow elbow = RightElbow({0, 0, 3000});
    // The caller owns the polyline that comes back. It belongs to no database, which is why a
    // unique_ptr may delete it.
    const std::unique_ptr<cad::Polyline> plan(elbow.GetBoundaryPolyline());
    ASSERT_EQ(plan->numVerts(), 7u);
    EXPECT_TRUE(plan->isClosed());
    EXPECT_DOUBLE_EQ(plan->elevation(), 0.0);
    EXPECT_EQ(plan->database(), nullptr);
    const std::unique_ptr<cad::Polyline3d> solid(elbow.Get3dBoundaryPolyline());
    EXPECT_TRUE(solid->isClosed());
    cad::Point3dArray corners;
    // The closing point has to go before the comparison, since GetBoundaryPoints lists each corner
    // once. Unlike the plan polyline, this one keeps the fitting's level of 3000.
    CPolylineUtil::GetVerts(solid.get(), corners);  // the first point again at the end
    corners.pop_back();
    ExpectPoints(corners, elbow.GetBoundaryPoints());
    EXPECT_TRUE(Near(corners[0], {150, 50, 3000}));
}

// SetElevation changes the level but does not rebuild the stored branch ends, so GetElevation and
// GetVert disagree until Set or SetCenterPoint runs.
TEST_F(FittingTest, ElevationAloneLeavesTheBranchEndsUntilTheNextSet)
{
    OstrelElbow elbow = RightElbow();
    elbow.SetElevation(500.0);
    EXPECT_DOUBLE_EQ(elbow.GetElevation(), 500.0);
    EXPECT_TRUE(Near(elbow.GetVert(0), {150, 0, 0}));
    // The centre point already carries the new level of 500, so handing it back with unchanged
    // sizes is enough to bring the ends up.
    elbow.Set(elbow.GetCenterPoint(), 200.0, 100.0, 50.0, kElbowLevel, 0.0, cad::kPi / 2.0);
    EXPECT_TRUE(Near(elbow.GetVert(0), {150, 0, 500}));
    elbow.SetCenterPoint({0, 0, 700});
    EXPECT_TRUE(Near(elbow.GetVert(1), {0, 150, 700}));
}

// A fitting never reads past its branch ends: a new one has them, and an
// index that is no branch's answers the centre point.
TEST_F(FittingTest, BranchEndsExistFromTheStartAndOtherIndexesAnswerTheCentre)
{
    std::vector<std::unique_ptr<OstrelLink>> fittings;
    fittings.emplace_back(new OstrelElbow());
    fittings.emplace_back(new OstrelTee());
    fittings.emplace_back(new OstrelCross());
    // Branch counts in the order in which the fittings were added above; the two lists are matched
    // by index.
    const std::size_t branches[] = {2, 3, 4};
    for (std::size_t i = 0; i < fittings.size(); ++i) {
        OstrelLink& fitting = *fittings[i];
        SCOPED_TRACE(fitting.isA()->name());
        EXPECT_EQ(fitting.GetVerts().size(), branches[i]);
        fitting.SetCenterPoint({5, 6, 7});
        // One index below the range, the first one past the last branch, and one far outside. The
        // centre is moved off the origin first, so that the answer cannot be mistaken for a point
        // of zeros.
        for (const int index : {-1, static_cast<int>(branches[i]), 1000})
            EXPECT_TRUE(Near(fitting.GetVert(index), {5, 6, 7}));
        // Nothing is compared here: drawing only has to get through on a fitting whose sizes were
        // never set.
        for (const cad::RegenType regen : {cad::RegenType::standardDisplay, cad::RegenType::hideOrShadeCommand})
            Draw(fitting, regen);
        EXPECT_EQ(Explode(fitting).status, cad::Status::ok);
        EXPECT_EQ(fitting.transformBy(cad::Matrix3d::translation({1, 1, 0})), cad::Status::ok);
        EXPECT_TRUE(Near(fitting.GetCenterPoint(), {6, 7, 7}));
    }
}

TEST_F(FittingTest, BaseFieldsSurviveTheBinaryFilerAndOlderRecordsRead)
{
    OstrelElbow elbow = RightElbow({1, 2, 3});
    elbow.SetShowWidth(150.0);
    elbow.SetLineWidth(2.5);
    elbow.SetIsDrawCenterLine(true);
    elbow.SetCenterLineWidth(0.75);
    elbow.SetSpec(L"XQJ-C-1A 弯通");
    elbow.SetDisplayStyle(3);
    elbow.SetHasCover(true);
    elbow.SetNumber(L"N-12");

    // Shared by the copy and the older record, so both must give the same elbow. The last check
    // also covers the show width, which is not asked for directly: 150 / 100 = 1.5, and 1.5 * 150
    // = 225 from the centre.
    const auto check = [](const OstrelElbow& back) {
        EXPECT_TRUE(Near(back.GetCenterPoint(), {1, 2, 3}, 0.0));
        EXPECT_EQ(back.GetLength(), 200.0);
        EXPECT_EQ(back.GetWidth(), 100.0);
        EXPECT_EQ(back.GetThickness(), 50.0);
        EXPECT_EQ(back.GetLineWidth(), 2.5);
        EXPECT_TRUE(back.GetIsDrawCenterLine());
        EXPECT_EQ(back.GetCenterLineWidth(), 0.75);
        EXPECT_EQ(back.GetSpec(), L"XQJ-C-1A 弯通");
        EXPECT_EQ(back.GetDisplayStyle(), 3);
        EXPECT_TRUE(back.GetHasCover());
        EXPECT_EQ(back.GetNumber(), L"N-12");
        // The branch ends are made again from what was read.
        EXPECT_TRUE(Near(back.GetVert(0), {1 + 225, 2, 3}));
    };
    check(*Copy(elbow));

    // Version 1 held a 16-bit value between the centre-line width and the
    // model text.
    cad::MemoryFiler older = Items(elbow);
    older.items()[kLinkVersionItem].value = std::uint64_t{1};
    // The model text is the eleventh item after the version, so it stands at 2 + 11 = 13. A field
    // added before it in the base shifts this index.
    const std::size_t specItem = kLinkVersionItem + 11;
    // Stops the test if the layout has moved, before the extra item is put in at the wrong place.
    ASSERT_EQ(older.items()[specItem].type, cad::FilerItemType::string);
    // The text moves on to item 14. The reader has to take the -7 and drop it; if it did not,
    // every later item would be read one place too early.
    older.items().insert(older.items().begin() + specItem, {cad::FilerItemType::int16, std::int64_t{-7}});
    OstrelElbow fromOlder;
    ASSERT_EQ(fromOlder.dwgInFields(&older), cad::Status::ok);
    check(fromOlder);
    // Nothing left over means that the elbow's own items, which follow the base's, were read in
    // step too.
    EXPECT_TRUE(older.atEnd());

    cad::MemoryFiler newer = Items(elbow);
    // One above the current version 2. The reader refuses it and asks for a proxy, and the model
    // text stays empty.
    newer.items()[kLinkVersionItem].value = std::uint64_t{3};
    OstrelElbow proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
    EXPECT_EQ(proxy.GetSpec(), L"");
}

// The drawing-file form is the marker and the version: read on its own, it
// keeps the defaults of a new fitting.
TEST_F(FittingTest, DrawingFileFormIsTheFittingMarkerAndVersion)
{
    // The sizes and the angle are set so that finding defaults after reading shows they were not
    // in the written groups.
    OstrelTee tee({10, 10, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, 1.0);
    cad::MemoryDxfFiler out;
    ASSERT_EQ(tee.dxfOutFields(&out), cad::Status::ok);
    const cad::ResBuf& groups = out.groups();
    // The indexes below count back from the size, which is unsigned and would wrap around with
    // fewer than two groups.
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(groups[groups.size() - 2].asText(), L"OstrelLink");
    EXPECT_EQ(groups[groups.size() - 1].code(), 70);
    EXPECT_EQ(groups[groups.size() - 1].asInt(), 2);
    for (const cad::TypedValue& group : groups)
        EXPECT_FALSE(group.code() == 100 && group.asText() == L"OstrelComponent");

    cad::MemoryDxfFiler in(groups);
    OstrelTee back;
    EXPECT_EQ(back.dxfInFields(&in), cad::Status::ok);
    EXPECT_DOUBLE_EQ(back.GetLength(), 0.0);
    EXPECT_EQ(back.GetVerts().size(), 3u);

    cad::ResBuf newer = groups;
    // Only the version value changes, from 2 to 3, so the refusal can come from nothing else.
    newer[newer.size() - 1] = cad::TypedValue(70, 3);
    cad::MemoryDxfFiler newerIn(newer);
    EXPECT_EQ(back.dxfInFields(&newerIn), cad::Status::makeMeProxy);

    cad::ResBuf missing = groups;
    // A real with code 40 stands where the version should be, and reading stops with an error
    // instead of assuming a version.
    missing[missing.size() - 1] = cad::TypedValue(40, 1.0);
    cad::MemoryDxfFiler missingIn(missing);
    EXPECT_EQ(back.dxfInFields(&missingIn), cad::Status::invalidDxfCode);
    EXPECT_EQ(missingIn.errorMessage(), L"Error: expected object version group code 70");
}

TEST_F(FittingTest, ClassesRegisterUnderTheFittingBase)
{
    for (const auto* name : {L"OstrelElbow", L"OstrelTee", L"OstrelCross"}) {
        const cad::RxClass* cls = cad::RxClass::find(name);
        // An assertion and not an expectation, because the pointer is used on the next lines.
        ASSERT_NE(cls, nullptr);
        EXPECT_TRUE(cls->isDerivedFrom(OstrelLink::desc()));
        EXPECT_TRUE(cls->isDerivedFrom(OstrelComponent::desc()));
        EXPECT_EQ(cls->appName(), L"OstrelWeakCurrentDB");
        EXPECT_EQ(cls->proxyFlags(), 1);
    }
    EXPECT_EQ(OstrelElbow::desc()->dxfName(), L"OSTRELELBOW");
    EXPECT_EQ(OstrelTee::desc()->dxfName(), L"OSTRELTEE");
    EXPECT_EQ(OstrelCross::desc()->dxfName(), L"OSTRELCROSS");
    // The base is registered only as a parent: with no factory and no drawing-file name, it cannot
    // be created by the host from a record.
    EXPECT_FALSE(OstrelLink::desc()->hasFactory());
    EXPECT_EQ(OstrelLink::desc()->dxfName(), L"");
    EXPECT_EQ(OstrelLink::desc()->proxyFlags(), 0);
}
