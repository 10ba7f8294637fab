/*
 * Checks a rectangle entity built on the host polyline: its vertices, corner grips, filing and a
 * round trip through a drawing file. The entity carries two sets of data, the polyline's four
 * vertices and the two corners it was constructed with. Grip edits change the vertices and leave
 * the stored corners alone, and the filing tests depend on that difference.
 */
#include "entities/device/AnnotationTestSupport.h"

#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

using RectangleTest = AnnotationTest;

TEST_F(RectangleTest, FourClosedVerticesFromTheCorners)
{
    const OstrelRectangle rectangle({0, 0}, {10, 5});
    // Corners (x1, y1) and (x2, y2) give the order (x1, y1), (x2, y1), (x2, y2), (x1, y2), which
    // the grip indexes 0 to 3 follow.
    EXPECT_EQ(PlaneVertices(rectangle), (cad::Point2dArray{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    EXPECT_TRUE(rectangle.isClosed());
    EXPECT_TRUE(rectangle.isOnlyLines());
    const OstrelRectangle plain;
    EXPECT_EQ(PlaneVertices(plain), cad::Point2dArray(4, cad::Point2d()));
    EXPECT_TRUE(plain.isKindOf(cad::Polyline::desc()));
}

TEST_F(RectangleTest, CornerGripsKeepItRectangular)
{
    const struct {
        cad::IntArray indices;
        cad::Vector3d offset;
        cad::Point2dArray expected;
    } cases[] = {
        {{2}, {2, 1, 0}, {{0, 0}, {12, 0}, {12, 6}, {0, 6}}},
        {{0}, {-1, -1, 0}, {{-1, -1}, {10, -1}, {10, 5}, {-1, 5}}},
        {{1}, {3, -2, 9}, {{0, -2}, {13, -2}, {13, 5}, {0, 5}}},
        {{3}, {-4, 1, 0}, {{-4, 0}, {10, 0}, {10, 6}, {-4, 6}}},
        // Each index with the vertices as the one before left them.
        {{0, 1}, {0, 1, 0}, {{0, 2}, {10, 2}, {10, 5}, {0, 5}}},
        // Indices above 3 (midpoint grips, say) change nothing.
        {{4, 7, -1}, {5, 5, 0}, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
    };
    // The dragged vertex takes the X and Y of the offset, and each neighbour takes over the
    // coordinate it shares with it. Moving vertex 1 by (3, -2, 9) puts it at (13, -2), gives
    // vertex 0 the Y -2 and vertex 2 the X 13; the Z is ignored. With indexes 0 and 1 and an
    // offset of 1 in Y, the shared bottom edge rises twice, to 2.
    for (const auto& c : cases) {
        OstrelRectangle rectangle({0, 0}, {10, 5});
        ASSERT_EQ(rectangle.moveGripPointsAt(c.indices, c.offset), cad::Status::ok);
        EXPECT_EQ(PlaneVertices(rectangle), c.expected) << c.indices.front();
    }
}

TEST_F(RectangleTest, FilesItsCornersAfterThePolyline)
{
    OstrelRectangle rectangle({0, 0}, {10, 5});
    rectangle.moveGripPointsAt({2}, {2, 1, 0});
    cad::MemoryFiler filer = Filed(rectangle);
    const std::size_t n = filer.items().size();
    using T = cad::FilerItemType;
    ASSERT_GT(n, 3u);
    // The rectangle's own part is the last three items: a version and two corners. The second
    // corner is still (10, 5) although vertex 2 now stands at (12, 6).
    EXPECT_EQ(filer.items()[n - 3].type, T::uint16);
    EXPECT_EQ(filer.items()[n - 2].value, cad::FilerItem::Value(cad::Point3d(0, 0, 0)));
    EXPECT_EQ(filer.items()[n - 1].value, cad::FilerItem::Value(cad::Point3d(10, 5, 0)));
    OstrelRectangle back;
    ASSERT_EQ(back.dwgInFields(&filer), cad::Status::ok);
    EXPECT_EQ(PlaneVertices(back), (cad::Point2dArray{{0, 0}, {12, 0}, {12, 6}, {0, 6}}));

    filer.items()[n - 3].value = cad::FilerItem::Value(std::uint64_t{2});
    // The first read left the filer at its end, so it must go back to the start before the changed
    // version can be read.
    filer.rewind();
    EXPECT_EQ(back.dwgInFields(&filer), cad::Status::makeMeProxy);
}

TEST_F(RectangleTest, DrawingFileKeepsEditedVerticesAndCorners)
{
    auto* rectangle = new OstrelRectangle({0, 0}, {10, 5});
    rectangle->moveGripPointsAt({0}, {-1, -1, 0});
    rectangle->setLinetypeScale(100.0);
    const cad::ObjectId id = add(rectangle);

    const auto reopened = Reopen();
    auto back = OpenIn<OstrelRectangle>(*reopened, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(PlaneVertices(*back.object()), (cad::Point2dArray{{-1, -1}, {10, -1}, {10, 5}, {-1, 5}}));
    EXPECT_TRUE(back->isClosed());
    EXPECT_EQ(back->linetypeScale(), 100.0);
    const std::size_t n = Filed(*back.object()).items().size();
    EXPECT_EQ(Filed(*back.object()).items()[n - 1].value, cad::FilerItem::Value(cad::Point3d(10, 5, 0)));

    // The host polyline's transform and explode.
    back.close();
    // The guard opens for write, so the earlier open is closed first. The id belongs to the first
    // database; the handle finds the same entity in the reopened one.
    cad::ObjectGuard<OstrelRectangle> moved(reopened->idOf(id.handle()), cad::OpenMode::forWrite);
    ASSERT_EQ(moved->transformBy(cad::Matrix3d::translation({1, 1, 0})), cad::Status::ok);
    EXPECT_EQ(PlaneVertices(*moved.object()).front(), cad::Point2d(0, 0));
    cad::EntityArray pieces;
    ASSERT_EQ(moved->explode(pieces), cad::Status::ok);
    EXPECT_EQ(pieces.size(), 4u);
    // The four pieces, one for each side, belong to the caller.
    for (cad::Entity* piece : pieces)
        delete piece;
}
