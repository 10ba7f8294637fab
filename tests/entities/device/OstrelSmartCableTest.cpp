/*
 * Checks a cable of three runs whose middle run is placed by an offset from the smaller or larger
 * coordinate of its two ends. The four vertices are not stored but follow from the ends, two flags
 * and the offset, so tests change those inputs and compare the vertices that come back as grip
 * points or as a drawn polyline. Filing covers just the five inputs.
 */
#include "CableEntityTestSupport.h"

#include "common/geometry/CMathUtil.h"
#include "host/geometry/Matrix3d.h"

// The four vertices for each way of measuring the offset.
TEST_F(CableEntityTest, SmartCableVerticesFollowTheOffsetLine)
{
    struct Case {
        cad::Point2d start, end;
        bool alongX, fromMinimum;
        double offset;
        cad::Point3dArray verts;
    };
    const Case cases[] = {
        {{0, 0}, {10, 5}, true, true, 3, {{0, 0, 0}, {3, 0, 0}, {3, 5, 0}, {10, 5, 0}}},
        {{0, 0}, {10, 5}, true, false, 3, {{0, 0, 0}, {13, 0, 0}, {13, 5, 0}, {10, 5, 0}}},
        {{0, 0}, {10, 5}, false, false, 2, {{0, 0, 0}, {0, 7, 0}, {10, 7, 0}, {10, 5, 0}}},
        {{0, 0}, {10, 5}, false, true, -2, {{0, 0, 0}, {0, -2, 0}, {10, -2, 0}, {10, 5, 0}}},
        {{10, 5}, {0, 0}, true, true, 3, {{10, 5, 0}, {3, 5, 0}, {3, 0, 0}, {0, 0, 0}}},
        // Offset 0 from the smaller x: the first run has length 0.
        {{0, 0}, {10, 5}, true, true, 0, {{0, 0, 0}, {0, 0, 0}, {0, 5, 0}, {10, 5, 0}}},
    };
    // Measured along X from the larger x, offset 3 puts the middle run at 10 + 3 = 13; along Y
    // from the larger y, offset 2 puts it at 5 + 2 = 7. Swapping the ends reverses the vertices
    // but not the place of the middle run, since the smaller x is still 0.
    for (const Case& c : cases) {
        const OstrelSmartCable cable(c.start, c.end, c.alongX, c.fromMinimum, c.offset);
        EXPECT_EQ(Grips(cable), c.verts);
        TrayDrawRecorder recorder;
        OstrelSmartCable(c.start, c.end, c.alongX, c.fromMinimum, c.offset).worldDraw(&recorder);
        ASSERT_EQ(recorder.polylines.size(), 1u);
        EXPECT_EQ(recorder.polylines[0].points, c.verts);
    }
}

TEST_F(CableEntityTest, SmartCableGripsMoveEndsOrTheOffset)
{
    struct Case {
        cad::IntArray indices;
        cad::Point3dArray verts;
        double offset;
    };
    const Case cases[] = {
        {{1}, {{0, 0, 0}, {7, 0, 0}, {7, 5, 0}, {10, 5, 0}}, 7},
        {{2}, {{0, 0, 0}, {7, 0, 0}, {7, 5, 0}, {10, 5, 0}}, 7},
        {{0}, {{4, 9, 0}, {7, 9, 0}, {7, 5, 0}, {10, 5, 0}}, 3},
        {{3}, {{0, 0, 0}, {3, 0, 0}, {3, 14, 0}, {14, 14, 0}}, 3},
        {{0, 1, 3, 9}, {{4, 9, 0}, {11, 9, 0}, {11, 14, 0}, {14, 14, 0}}, 7},
    };
    // Grips 1 and 2 both change the offset by the drag's x, 3 + 4 = 7. Moving the start to (4, 9)
    // keeps the offset at 3, but the smaller x is now 4, so the middle run goes to 7. In the last
    // case start, offset and end all move, giving 4 + 7 = 11, and index 9 is ignored.
    for (const Case& c : cases) {
        OstrelSmartCable cable({0, 0}, {10, 5}, true, true, 3);
        ASSERT_EQ(cable.moveGripPointsAt(c.indices, {4, 9, 1}), cad::Status::ok);
        EXPECT_EQ(Grips(cable), c.verts);
        EXPECT_EQ(cable.GetOffset(), c.offset);
    }
    // Measured along Y the offset takes the y of the drag.
    OstrelSmartCable alongY({0, 0}, {10, 5}, false, true, 2);
    ASSERT_EQ(alongY.moveStretchPointsAt({2}, {4, 9, 0}), cad::Status::ok);
    // 2 + 9 = 11; the x of 4 plays no part.
    EXPECT_EQ(alongY.GetOffset(), 11.0);
}

TEST_F(CableEntityTest, SmartCableRunsStayParallelToTheAxesWhenTurned)
{
    OstrelSmartCable cable({0, 0}, {10, 5}, true, true, 3);
    ASSERT_EQ(cable.transformBy(cad::Matrix3d::rotation(CMathUtil::PI() / 2.0, cad::Vector3d::kZAxis, {0, 0, 0})),
              cad::Status::ok);
    // Only the ends are turned, (10, 5) going to (-5, 10), and the runs are then laid out afresh.
    // The flags and the offset stay as they were.
    const cad::Point3dArray grips = Grips(cable);
    ASSERT_EQ(grips.size(), 4u);
    EXPECT_TRUE(grips[3].isEqualTo({-5, 10, 0}, kCableTol));
    // The middle run is still parallel to Y, 3 from the smaller x (-5).
    EXPECT_TRUE(grips[1].isEqualTo({-2, 0, 0}, kCableTol));
    EXPECT_TRUE(grips[2].isEqualTo({-2, 10, 0}, kCableTol));
    EXPECT_EQ(cable.GetOffset(), 3.0);

    ASSERT_EQ(cable.transformBy(cad::Matrix3d::translation({1, 1, 50})), cad::Status::ok);
    // The Z of 50 is dropped, because the ends are plane points.
    EXPECT_TRUE(Grips(cable)[0].isEqualTo({1, 1, 0}, kCableTol));
}

TEST_F(CableEntityTest, SmartCableExtentsAndSnapsAreThoseOfItsRuns)
{
    const OstrelSmartCable cable({0, 0}, {10, 5}, true, false, 3);
    cad::Extents3d extents;
    ASSERT_EQ(cable.getGeomExtents(extents), cad::Status::ok);
    EXPECT_EQ(extents.minPoint(), cad::Point3d(0, 0, 0));
    // The middle run at x 13 reaches beyond both ends, so a box around the ends alone would stop
    // at 10.
    EXPECT_EQ(extents.maxPoint(), cad::Point3d(13, 5, 0));
    cad::Point3dArray snaps;
    cad::IntArray geomIds;
    ASSERT_EQ(cable.getOsnapPoints(cad::OsnapMode::end, 0, {13, 1, 0}, {}, cad::Matrix3d::kIdentity, snaps, geomIds),
              cad::Status::ok);
    // The corner (13, 0) is a vertex of the runs and not an end of the cable, and it must still be
    // offered. Other snap points may come with it.
    EXPECT_NE(std::find(snaps.begin(), snaps.end(), cad::Point3d(13, 0, 0)), snaps.end());
}

TEST_F(CableEntityTest, SmartCableFilesItsFiveFields)
{
    using T = cad::FilerItemType;
    // The larger y is 5.25, so offset -4.5 puts the middle run at y 0.75. Comparing the vertices
    // after reading therefore tests the ends, flags and offset together.
    const OstrelSmartCable cable({1.5, -2}, {10, 5.25}, false, false, -4.5);
    const cad::FilerItems items = FiledItems(cable);
    EXPECT_EQ(ItemTypes(items), (std::vector<T>{T::uint16, T::point2d, T::point2d, T::bool8, T::bool8, T::real}));
    OstrelSmartCable back;
    ASSERT_EQ(ReadItems(back, items), cad::Status::ok);
    EXPECT_EQ(Grips(back), Grips(cable));
    EXPECT_EQ(Grips(*Copied(cable)), Grips(cable));
    ExpectVersionsReadAsTheyShould<OstrelSmartCable>(items);
}
