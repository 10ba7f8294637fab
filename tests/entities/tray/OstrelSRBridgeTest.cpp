/*
 * Checks the reducer, a tray piece that passes from a start width to an end width along its run,
 * from its measurements to what reaches a drawing. Its ten-point outline links the tests: it
 * follows from the start point, direction, length, two widths and taper angle, and the drawn plan,
 * the solid faces, the transforms and the explode are compared with it. Measuring, drawing and
 * transforming work on a reducer in no database. For layers and listing it is first added to one,
 * which then owns it, and it is reached through object guards that hold it open for their scope.
 */
#include "TrayPieceTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <cmath>
#include <numbers>

namespace {


// The angle is in degrees, and the direction need not have unit length. The thickness is not set
// here, so it stays at the default of 100 until a test changes it.
std::unique_ptr<OstrelSRBridge> Reducer(const cad::Point3d& ptStart, const cad::Vector2d& direction, double dLength,
                                        double dStartWidth, double dEndWidth, double dAngle)
{
    auto reducer = std::make_unique<OstrelSRBridge>();
    reducer->SetStartPoint(ptStart);
    reducer->SetDirection(direction);
    reducer->SetLength(dLength);
    reducer->SetStartWidth(dStartWidth);
    reducer->SetEndWidth(dEndWidth);
    reducer->SetSRAngle(dAngle);
    return reducer;
}

} // namespace

TEST_F(TrayPieceTest, ReducerDefaultsAndOutline)
{
    const OstrelSRBridge reducer;
    EXPECT_EQ(reducer.GetLength(), 1000.0);
    EXPECT_EQ(reducer.GetThickness(), 100.0);
    // The taper's length is the difference in width over the sine of the angle, 100 / sin 60 =
    // 115.470. The straight sections share the rest equally: (1000 - 115.470) / 2 = 442.265.
    EXPECT_NEAR(reducer.GetSRLength(), 100.0 / std::sin(cad::kPi / 3), 1e-9);
    EXPECT_NEAR(reducer.GetStraightLength(), 442.265, 1e-3);
    EXPECT_TRUE(reducer.GetEndPoint().isEqualTo({1000, 0, 0}));
    // The order matters to the drawing and transform tests: point 0 is the start on the axis, 1 to
    // 4 run along the left side, 5 is the end on the axis, and 6 to 9 come back along the right.
    ExpectPoints(reducer.GetBoundaryPoints(), {{0, 0, 0}, {0, 100, 0}, {442.265, 100, 0}, {557.735, 50, 0},
                                               {1000, 50, 0}, {1000, 0, 0}, {1000, -50, 0}, {557.735, -50, 0},
                                               {442.265, -100, 0}, {0, -100, 0}},
                 1e-3);
    const std::unique_ptr<cad::Polyline3d> border(reducer.Get3dBoundaryPolyline());
    EXPECT_TRUE(border->isClosed());
    EXPECT_EQ(border->polyType(), cad::Polyline3d::Type::simplePoly);
}

// The taper's length and the straight sections for the shapes a reducer
// takes, the odd ones included; nothing is corrected.
TEST_F(TrayPieceTest, ReducerTaperAndStraightLengths)
{
    // In the first case 200 / sin 60 = 230.940 leaves (500 - 230.940) / 2 = 134.530 on each side.
    // A taper longer than the piece makes the straight length negative, and it is returned that
    // way.
    const struct {
        const char* name;
        double dLength, dStart, dEnd, dAngle;
        double dSRLength, dStraight;
    } cases[] = {
        {"between runs 400 and 200 wide", 500, 400, 200, 60, 230.940, 134.530},
        {"angle below 0.01 degrees", 500, 400, 200, -0.005, 0.0, 250.0},
        {"equal widths", 500, 300, 300, 60, 0.0, 250.0},
        {"taper longer than the piece", 500, 400, 100, 10, 1727.631, -613.816},
        {"angle of 180 degrees", 500, 400, 200, 180, 200.0 / std::sin(cad::kPi), 250.0 - 100.0 / std::sin(cad::kPi)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reducer = Reducer({0, 0, 0}, {1, 0}, c.dLength, c.dStart, c.dEnd, c.dAngle);
        // The tolerance is 0.001 for ordinary lengths. At 180 degrees the computed sine is about
        // 1.2e-16 and the length about 1.6e18, where neighbouring doubles lie far more than 0.001
        // apart, so the tolerance grows to about 1.6e6.
        EXPECT_NEAR(reducer->GetSRLength(), c.dSRLength, 1e-3 * std::max(1.0, std::abs(c.dSRLength) * 1e-9));
        EXPECT_NEAR(reducer->GetStraightLength(), c.dStraight, 1e-3 * std::max(1.0, std::abs(c.dStraight) * 1e-9));
    }
    // Without a taper the outline steps in the middle: points 2 and 3 lie at
    // one axial position.
    const cad::Point3dArray step = Reducer({0, 0, 0}, {1, 0}, 500, 400, 200, 0)->GetBoundaryPoints();
    EXPECT_TRUE(step[2].isEqualTo({250, 200, 0}));
    EXPECT_TRUE(step[3].isEqualTo({250, 100, 0}));
}

TEST_F(TrayPieceTest, ReducerFilesItsFieldsButNotItsThickness)
{
    using T = cad::FilerItemType;
    const cad::FilerItems items = FiledItems(*FullReducer());
    // The order of types is the layout of the stored record. The four reals at the end leave no
    // room for the thickness, which would be a fifth.
    const std::vector<T> expected{T::uint16, T::string, T::uint16,  T::string, T::point3d,
                                  T::vector2d, T::real, T::real, T::real, T::real};
    // The loop uses one index for both lists, so it must not start when their sizes differ.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].type, expected[i]) << i;
    // The filer keeps a 16-bit item in a 64-bit alternative, and std::get throws if any other type
    // is asked for.
    EXPECT_EQ(std::get<std::uint64_t>(items[2].value), 1u);
    EXPECT_EQ(std::get<std::wstring>(items[3].value), L"变径-400");

    // The thickness is not filed: whatever the reducer had, what was read
    // has the default.
    cad::MemoryFiler filer(FiledItems(*FullReducer()), cad::FilerType::file);
    OstrelSRBridge read;
    // Any value but 100 will do. Without it the check below would pass even if reading left the
    // thickness alone, since a new reducer already has 100.
    read.SetThickness(35);
    ASSERT_EQ(read.dwgInFields(&filer), cad::Status::ok);
    EXPECT_EQ(read.GetThickness(), 100.0);
    EXPECT_EQ(read.GetModelNumber(), L"变径-400");
}

TEST_F(TrayPieceTest, ReducerDrawsForEachRegenerationType)
{
    const auto pReducer = Reducer({0, 0, 2500}, {1, 0}, 1000, 200, 100, 60);
    OstrelSRBridge& reducer = *pReducer;
    // Differs from the default of 100, so the height of the walls shows that the reducer's own
    // thickness is used.
    reducer.SetThickness(80);
    const cad::Point3dArray outline = reducer.GetBoundaryPoints();

    for (const cad::RegenType type : {cad::RegenType::standardDisplay, cad::RegenType::forExplode}) {
        const TrayDrawRecorder plan = Draw(reducer, type);
        EXPECT_TRUE(DrawAnswer());
        ASSERT_EQ(plan.plines.size(), 1u);
        EXPECT_EQ(plan.primitiveCount(), 1u);
        EXPECT_TRUE(plan.plines[0].closed);
        EXPECT_EQ(plan.plines[0].elevation, 2500.0);
        ExpectPoints(plan.plines[0].points, outline);
    }

    // Six side walls (straight, taper, straight on each side) of the
    // thickness's height, then the bottom through the whole outline; the
    // ends stay open.
    for (const cad::RegenType type : {cad::RegenType::hideOrShadeCommand, cad::RegenType::renderCommand}) {
        const TrayDrawRecorder faces = Draw(reducer, type);
        ASSERT_EQ(faces.shells.size(), 7u);
        EXPECT_EQ(faces.primitiveCount(), 7u);
        // Wall i goes from outline point i to i + 1, so 2 and 7 are the tapers. The pairs left
        // out, 0-1, 4-5, 5-6 and 9-0, are the two halves of each end.
        const int walls[] = {1, 2, 3, 6, 7, 8};
        for (std::size_t k = 0; k < 6; ++k) {
            const int i = walls[k];
            const cad::Vector3d up(0, 0, 80);
            ExpectPoints(faces.shells[k].vertices, {outline[i], outline[i + 1], outline[i + 1] + up, outline[i] + up});
            // A face list gives the number of corners first and then their indexes: one face of
            // four corners.
            EXPECT_EQ(faces.shells[k].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
        }
        ExpectPoints(faces.shells[6].vertices, outline);
    }

    const TrayDrawRecorder proxy = Draw(reducer, cad::RegenType::saveWorldDrawForProxy);
    ASSERT_EQ(proxy.polylines.size(), 1u);
    EXPECT_EQ(proxy.primitiveCount(), 1u);
    // This polyline has no closed flag to carry the last side, so the first point comes again at
    // the end, eleven points in all.
    cad::Point3dArray loop = outline;
    loop.push_back(outline.front());
    ExpectPoints(proxy.polylines[0].points, loop);

    // A type that is not handled draws nothing, yet the answer is still true.
    EXPECT_EQ(Draw(reducer, cad::RegenType::other).primitiveCount(), 0u);
    EXPECT_TRUE(DrawAnswer());
}

// Rotated, mirrored or scaled, the reducer still points along its run: the
// outline is the old one carried by the matrix.
TEST_F(TrayPieceTest, ReducerTransformsCarryTheOutline)
{
    const cad::Matrix3d transforms[] = {
        cad::Matrix3d::translation({100, -50, 30}),
        cad::Matrix3d::rotation(cad::kPi / 2, cad::Vector3d::kZAxis, {100, 0, 0}),
        cad::Matrix3d::rotation(2.0, cad::Vector3d::kZAxis, {-30, 70, 0}),
        cad::Matrix3d::mirroring(cad::Plane({0, 500, 0}, cad::Vector3d::kYAxis)),
        cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d(1, 1, 0))),
        cad::Matrix3d::scaling(2.5, {10, 10, 0}),
    };
    for (const cad::Matrix3d& xform : transforms) {
        // A slanting direction that is not of unit length, so that no transform can pass through
        // symmetry or through skipped normalising.
        const auto pReducer = Reducer({200, 300, 0}, {3, 4}, 900, 300, 200, 45);
        OstrelSRBridge& reducer = *pReducer;
        reducer.SetThickness(60);
        // Taken before transformBy, which changes the reducer itself.
        cad::Point3dArray expected = reducer.GetBoundaryPoints();
        for (cad::Point3d& pt : expected)
            pt.transformBy(xform);
        ASSERT_EQ(reducer.transformBy(xform), cad::Status::ok);
        // The outline is built from the direction with the left side first, and a mirror exchanges
        // left and right. The swap pairs 1 with 9, 2 with 8, 3 with 7 and 4 with 6; points 0 and 5
        // lie on the axis and stay.
        cad::Point3dArray actual = reducer.GetBoundaryPoints();
        // A mirror walks the outline the other way round.
        if (xform.det() < 0)
            std::swap_ranges(actual.begin() + 1, actual.begin() + 5, actual.rbegin());
        ExpectPoints(actual, expected, 1e-6);
        EXPECT_EQ(reducer.GetSRAngle(), 45.0);
        // Holds for the scaling as well: lengths and widths grow by 2.5 in the outline, but the
        // thickness stays at 60 and does not become 150.
        EXPECT_EQ(reducer.GetThickness(), 60.0);
    }
}

// The outline goes into model space of the reducer's own drawing on its
// layer, at elevation 0; the host's explode of the plan gives the pieces.
TEST_F(TrayPieceTest, ReducerExplodesIntoItsOwnDrawing)
{
    cad::Database other(true, true);
    cad::Database* databases[] = {&other, db()};
    for (cad::Database* database : databases) {
        // The layer has to exist in the same database before setLayer can name it.
        CLayerUtil::Add(L"桥架", 4, database);
        auto reducer = Reducer({0, 0, 1200}, {0, 1}, 1000, 200, 100, 60);
        const cad::ObjectId id = addToModelSpace(database, reducer.release());
        {
            // The inner block closes the reducer for writing before it is opened again for
            // reading.
            cad::ObjectGuard<OstrelSRBridge> layered(id, cad::OpenMode::forWrite);
            layered->setLayer(L"桥架");
        }
        const std::size_t before = ModelSpaceIds(db()).size();

        cad::ObjectGuard<OstrelSRBridge> open(id, cad::OpenMode::forRead);
        cad::EntityArray pieces;
        // Exploding has two results: the pieces handed back, and an outline polyline added to
        // model space.
        ASSERT_EQ(open->explode(pieces), cad::Status::ok);
        ASSERT_EQ(pieces.size(), 1u);
        auto* piece = cad::Polyline::cast(pieces[0]);
        ASSERT_NE(piece, nullptr);
        cad::Point3dArray drawn;
        for (unsigned i = 0; i < piece->numVerts(); ++i) {
            cad::Point3d pt;
            piece->getPointAt(i, pt);
            drawn.push_back(pt);
        }
        for (const cad::Point3d& corner : open->GetBoundaryPoints())
            EXPECT_TRUE(HasPoint(drawn, corner));
        // The pieces belong to the caller and were never added to a database.
        delete piece;

        const cad::ObjectIdArray ids = ModelSpaceIds(database);
        // The reducer itself and the new outline, in the order they were added, which is why the
        // outline is ids[1].
        ASSERT_EQ(ids.size(), 2u);
        cad::ObjectGuard<cad::Polyline> outline(ids[1], cad::OpenMode::forRead);
        ASSERT_TRUE(outline);
        EXPECT_TRUE(outline->isClosed());
        EXPECT_EQ(outline->numVerts(), 10u);
        EXPECT_EQ(outline->elevation(), 0.0);
        EXPECT_EQ(outline->layer(), L"桥架");
        cad::Point3d second;
        outline->getPointAt(1, second);
        // The run points along +y, so its left is -x: half the start width of 200 gives (-100, 0),
        // at elevation 0 although the reducer lies at 1200.
        EXPECT_TRUE(second.isEqualTo({-100, 0, 0}));
        if (database == &other) {
            EXPECT_EQ(ModelSpaceIds(db()).size(), before);
        }
    }

    // One in no drawing explodes into the working one.
    OstrelSRBridge loose;
    // The working drawing still holds what the loop put there, so the count is compared with this
    // one and not with a fixed number.
    const std::size_t before = ModelSpaceIds(db()).size();
    cad::EntityArray pieces;
    ASSERT_EQ(loose.explode(pieces), cad::Status::ok);
    for (cad::Entity* piece : pieces)
        delete piece;
    EXPECT_EQ(ModelSpaceIds(db()).size(), before + 1);
}

// Extents, grips, snaps and listing are the host entity's own.
TEST_F(TrayPieceTest, ReducerLeavesTheRestToTheHost)
{
    auto reducer = Reducer({0, 0, 500}, {1, 0}, 1000, 200, 100, 60);
    cad::Extents3d extents;
    ASSERT_EQ(reducer->getGeomExtents(extents), cad::Status::ok);
    // Both corners have z = 500: the extents are those of the flat plan, and the thickness of 100
    // adds no height.
    EXPECT_TRUE(extents.minPoint().isEqualTo({0, -100, 500}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo({1000, 100, 500}));

    cad::Point3dArray grips;
    ASSERT_EQ(reducer->getGripPoints(grips), cad::Status::ok);
    EXPECT_TRUE(grips.empty());

    const cad::ObjectId id = add(reducer.release());
    cad::ObjectGuard<OstrelSRBridge> open(id, cad::OpenMode::forRead);
    open->list();
    EXPECT_TRUE(printed(L"OstrelSRBridge  Layer: \"0\"  Handle = " + id.handle().toString()));
}
