// The floor extent and the location extent: boundaries, labels, filing.
#include "entities/device/AnnotationTestSupport.h"

#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counter-clockwise from the origin, without repeating the first corner. A bulge belongs to the
// edge that starts at its vertex, so bulge 1 bends the right edge from (100, 0) to (100, 80).
const cad::Point2dArray kSquare{{0, 0}, {100, 0}, {100, 80}, {0, 80}};

} // namespace

using FloorExtentTest = AnnotationTest;
using LocationExtentTest = AnnotationTest;

TEST_F(FloorExtentTest, DrawsBoundaryMarkAndLabel)
{
    // The base point's z of 9 is dropped, as the comparison with a 2D point and the drawing at z 0
    // show. The last two arguments come out below as the label's height and the circle's radius.
    OstrelFloorExtent floor({50, 40, 9}, kSquare, {0.0, 1.0, 0.0, -0.5}, L"3F", L"办公", cad::ObjectId(), 30.0, 5.0);
    EXPECT_EQ(floor.GetBasePoint(), cad::Point2d(50, 40));
    EXPECT_EQ(floor.GetNumber(), L"3F");
    EXPECT_EQ(floor.GetBoundaryVerts(), (cad::Point3dArray{{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}}));

    const AnnotationDrawRecorder drawn = Draw(floor);
    // Straight segments whatever the bulges, back to the first vertex.
    ASSERT_EQ(drawn.polylines.size(), 3u);
    EXPECT_EQ(drawn.polylines[0].points,
              (cad::Point3dArray{{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}, {0, 0, 0}}));
    // The mark is a cross through the base point reaching 15 to either side, so its arms stick out
    // of the circle of radius 5.
    EXPECT_EQ(drawn.polylines[1].points, (cad::Point3dArray{{35, 40, 0}, {65, 40, 0}}));
    EXPECT_TRUE(drawn.polylines[2].points[0].isEqualTo({50, 25, 0}));
    EXPECT_TRUE(drawn.polylines[2].points[1].isEqualTo({50, 55, 0}));
    ASSERT_EQ(drawn.circles.size(), 1u);
    EXPECT_EQ(drawn.circles[0].center, cad::Point3d(50, 40, 0));
    EXPECT_EQ(drawn.circles[0].radius, 5.0);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0].text, L"3F, 办公");
    EXPECT_EQ(drawn.texts[0].position, cad::Point3d(50, 40 + 10 + 30, 0));
    EXPECT_EQ(drawn.texts[0].height, 30.0);
    EXPECT_EQ(drawn.texts[0].xScale, 0.7);
    EXPECT_TRUE(drawn.texts[0].raw);

    // The caller owns the returned polyline. It holds four vertices and a closed flag, whereas the
    // drawn outline repeats its first point as a fifth.
    const std::unique_ptr<cad::Polyline> boundary(floor.GetBoundaryPolyline());
    EXPECT_TRUE(boundary->isClosed());
    EXPECT_TRUE(boundary->isOnlyLines());
    EXPECT_EQ(PlaneVertices(*boundary), kSquare);
    cad::Extents3d extents;
    // The extents follow the boundary alone: the label placed at y 80 with height 30 does not
    // raise the maximum above 80.
    ASSERT_EQ(floor.getGeomExtents(extents), cad::Status::ok);
    EXPECT_EQ(extents.minPoint(), cad::Point3d(0, 0, 0));
    EXPECT_EQ(extents.maxPoint(), cad::Point3d(100, 80, 0));
}

TEST_F(FloorExtentTest, AnExtentWithoutVerticesDrawsNoBoundary)
{
    OstrelFloorExtent floor({5, 5, 0}, {}, {}, L"1F", L"", cad::ObjectId(), 3.0, 1.0);
    const AnnotationDrawRecorder drawn = Draw(floor);
    // The two polylines left are the arms of the cross; the mark and the label do not depend on a
    // boundary.
    EXPECT_EQ(drawn.polylines.size(), 2u);
    EXPECT_EQ(drawn.circles.size(), 1u);
    EXPECT_EQ(drawn.texts.size(), 1u);
    cad::Extents3d extents;
    // The status is ok even though the box is empty, so a caller has to test isEmpty and cannot
    // rely on the status.
    EXPECT_EQ(floor.getGeomExtents(extents), cad::Status::ok);
    EXPECT_TRUE(extents.isEmpty());
}

TEST_F(FloorExtentTest, ListingGripsAndTheHostsTransform)
{
    const cad::ObjectId id =
        add(new OstrelFloorExtent({12.5, -3, 0}, kSquare, {}, L"B1", L"车库", cad::ObjectId(), 3.0, 1.0));
    cad::ObjectGuard<OstrelFloorExtent> floor(id, cad::OpenMode::forWrite);
    floor->list();
    EXPECT_TRUE(printed(L"基准点坐标:X 12.500000, Y -3.000000\nOstrelFloorExtent")) << transcript();
    cad::Point3dArray grips;
    cad::IntArray modes, ids;
    floor->getGripPoints(grips, modes, ids);
    // The base point is the single grip, at z 0; the boundary's vertices offer none.
    EXPECT_EQ(grips, (cad::Point3dArray{{12.5, -3, 0}}));
    // Moving and transforming are the host entity's: nothing moves.
    EXPECT_EQ(floor->moveGripPointsAt({0}, {1, 1, 0}), cad::Status::ok);
    // The two refusals differ: moving the grip reports ok and does nothing, while the transform
    // returns an error. The base point is the same after both.
    EXPECT_NE(floor->transformBy(cad::Matrix3d::translation({1, 1, 0})), cad::Status::ok);
    EXPECT_EQ(floor->GetBasePoint(), cad::Point2d(12.5, -3));
}

TEST_F(FloorExtentTest, FilesItsItemsByVersion)
{
    const cad::ObjectId style = db()->textstyle();
    // Two bulges for four vertices, so that the filed bulge count can be told from the vertex
    // count.
    const cad::ObjectId id =
        add(new OstrelFloorExtent({1, 2, 3}, kSquare, {0.0, 0.25}, L"3F-5F", L"办公", style, 300.0, 150.0));
    cad::ObjectGuard<OstrelFloorExtent> floor(id, cad::OpenMode::forRead);
    cad::MemoryFiler filer = Filed(*floor.object());
    using T = cad::FilerItemType;
    // Version, base point, vertex count and four vertices, then the bulge count and its reals, two
    // strings, the text style and two reals. The bulges are filed as given, two of them, not
    // padded to four.
    EXPECT_EQ(ItemTypes(filer),
              (std::vector<T>{T::uint16, T::point2d, T::int32, T::point2d, T::point2d, T::point2d, T::point2d, T::int32,
                              T::real, T::real, T::string, T::string, T::hardPointerId, T::real, T::real}));
    cad::MemoryFiler newer = WithVersion(Filed(*floor.object()), 2);
    OstrelFloorExtent proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
    floor.close();

    const auto reopened = Reopen();
    auto back = OpenIn<OstrelFloorExtent>(*reopened, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBasePoint(), cad::Point2d(1, 2));
    EXPECT_EQ(back->GetNumber(), L"3F-5F");
    EXPECT_EQ(back->GetBoundaryVerts().size(), 4u);
    const AnnotationDrawRecorder drawn = Draw(*back.object());
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0].text, L"3F-5F, 办公");
    EXPECT_EQ(drawn.texts[0].height, 300.0);
    EXPECT_EQ(drawn.circles[0].radius, 150.0);
    // The bulges travel with the record.
    cad::MemoryFiler again = Filed(*back.object());
    // Items 3 to 6 are the vertices and item 7 is the bulge count, so item 9 is the second bulge,
    // 0.25.
    EXPECT_EQ(again.items()[9].value, cad::FilerItem::Value(0.25));
    // An object id belongs to one drawing, so the style is looked up in the reopened drawing by
    // its handle, which survives filing.
    EXPECT_EQ(again.items()[12].value, cad::FilerItem::Value(reopened->idOf(style.handle())));
}

TEST_F(LocationExtentTest, NamesStandAtEveryVertexButTheLast)
{
    // The count is the number of vertices less one: four give 3 names, two give 1, one gives none.
    // The empty list is the edge case, since an unsigned size of 0 less one would wrap round.
    const struct {
        cad::Point2dArray vertices;
        std::size_t names;
    } cases[] = {{kSquare, 3u}, {{{5, 5}}, 0u}, {{}, 0u}, {{{0, 0}, {9, 9}}, 1u}};
    for (const auto& c : cases) {
        OstrelLocationExtent area(c.vertices, {}, L"机房", cad::ObjectId(), 2.5, 0.0);
        const AnnotationDrawRecorder drawn = Draw(area);
        ASSERT_EQ(drawn.texts.size(), c.names);
        for (std::size_t i = 0; i < c.names; ++i) {
            EXPECT_EQ(drawn.texts[i].text, L"机房");
            EXPECT_EQ(drawn.texts[i].position, cad::Point3d(c.vertices[i].x, c.vertices[i].y, 0));
            EXPECT_EQ(drawn.texts[i].height, 2.5);
            EXPECT_EQ(drawn.texts[i].xScale, 0.7);
        }
    }
}

TEST_F(LocationExtentTest, BoundaryHasArcsAndMissingBulgesAreStraight)
{
    // A half disc on the right side of the square; the last two vertices
    // have no bulge of their own.
    OstrelLocationExtent area(kSquare, {0.0, 1.0}, L"A", cad::ObjectId(), 1.0, 0.0);
    const AnnotationDrawRecorder drawn = Draw(area);
    ASSERT_EQ(drawn.plines.size(), 1u);
    // Closed by the flag, with four points and no repeated first one.
    EXPECT_TRUE(drawn.plines[0].closed);
    EXPECT_EQ(drawn.plines[0].points.size(), 4u);

    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. On the right
    // edge of length 80 it has centre (100, 40) and radius 40 and reaches x 140. This point is 30
    // from that centre, and its z of 7 does not count.
    EXPECT_TRUE(area.IsIn({130, 40, 7}, 1e-6));
    EXPECT_TRUE(area.IsIn({140, 40, 0}, 1e-6));
    // 0.005 outside the arc is still in with a tolerance of 0.01; 0.5 outside, on the next line,
    // is not. A point on the boundary itself counts as in.
    EXPECT_TRUE(area.IsIn({140.005, 40, 0}, 0.01));
    EXPECT_FALSE(area.IsIn({140.5, 40, 0}, 0.01));
    EXPECT_FALSE(area.IsIn({50, 81, 0}, 0.01));
    EXPECT_TRUE(area.IsIn({0, 40, 0}, 0.01));

    cad::Extents3d extents;
    ASSERT_EQ(area.getGeomExtents(extents), cad::Status::ok);
    // The arc's far point is no vertex, so a box built from the vertices would stop at x 100.
    EXPECT_NEAR(extents.maxPoint().x, 140.0, 1e-9);
    EXPECT_EQ(extents.minPoint(), cad::Point3d(0, 0, 0));

    area.Name(L"弱电间");
    EXPECT_EQ(area.Name(), L"弱电间");
}

TEST_F(LocationExtentTest, FilesItsItemsByVersion)
{
    const cad::ObjectId id =
        add(new OstrelLocationExtent(kSquare, {0.0, 1.0, 0.0, 0.0}, L"机房", db()->textstyle(), 250.0, 7.25));
    // Declared outside the block so that the record outlives the read guard and can be reused for
    // the version checks and the final comparison.
    cad::MemoryFiler filer;
    {
        cad::ObjectGuard<OstrelLocationExtent> area(id, cad::OpenMode::forRead);
        filer = Filed(*area.object());
    }
    using T = cad::FilerItemType;
    // There is no base point here, and the text style comes last, after the two reals. With four
    // vertices and four bulges the name is item 11 and the style item 14.
    EXPECT_EQ(ItemTypes(filer), (std::vector<T>{T::uint16, T::int32, T::point2d, T::point2d, T::point2d, T::point2d,
                                                 T::int32, T::real, T::real, T::real, T::real, T::string, T::real,
                                                 T::real, T::hardPointerId}));
    cad::MemoryFiler newer = WithVersion(filer, 2);
    OstrelLocationExtent proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
    cad::MemoryFiler older = WithVersion(filer, 0);
    OstrelLocationExtent plain;
    // Version 0 is accepted, but the name in the record is not taken over.
    EXPECT_EQ(plain.dwgInFields(&older), cad::Status::ok);
    EXPECT_EQ(plain.Name(), L"");

    const auto reopened = Reopen();
    auto back = OpenIn<OstrelLocationExtent>(*reopened, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), L"机房");
    // The point lies 39 from the arc's centre, inside its radius of 40, but beyond the straight
    // edge at x 100. It is in with zero tolerance only if the bulge of 1 came through the file.
    EXPECT_TRUE(back->IsIn({139, 40, 0}, 0.0));
    cad::MemoryFiler again = Filed(*back.object());
    EXPECT_EQ(ItemTypes(again), ItemTypes(filer));
    EXPECT_EQ(again.items()[13].value, cad::FilerItem::Value(7.25));
    EXPECT_EQ(again.items()[14].value, cad::FilerItem::Value(reopened->idOf(db()->textstyle().handle())));
}
