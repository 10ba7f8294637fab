/*
 * Tests how polylines are joined, reversed, given a new start, freed of overlaps and intersected.
 * In memory, the list functions work in place: they change the vector they are given, so the tests
 * read the outcome from the list. PolylineList then deletes whatever is still in it. The fixture
 * tests repeat joining on drawing entities, where merged pieces are erased instead of leaving a
 * vector, and read messages from the transcript.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;

namespace {

using Points = std::vector<Point2d>;

// Owns the polylines of a list for the test's life.
struct PolylineList {
    // Deletes each pointer it still holds, so an item must be in one list only and must not belong
    // to a unique_ptr as well. Copying the struct would copy the pointers and delete them twice.
    std::vector<Polyline*> items;
    ~PolylineList()
    {
        for (Polyline* pl : items)
            delete pl;
    }
};

// The result does not depend on the direction of travel; the reversing test relies on that when it
// compares areas before and after.
double Area(const Polyline* pl)
{
    double area = 0;
    pl->getArea(area);
    return area;
}

} // namespace

TEST(CPolylineJoinTest, JoiningTwoPolylines)
{
    struct Case {
        Points first, second;
        double tol;
        bool joined;
        Points result;
    };
    // The first polyline grows and the second is turned or put in front as its ends require. A gap
    // of 5e-5 keeps just the first one's end point, while a gap of 5e-4, still within its
    // tolerance, keeps both points and a tiny segment between them. A gap of 1 is beyond
    // tolerance: the join reports false and leaves the first polyline as it was.
    const Case cases[] = {
        {{{0, 0}, {5, 0}}, {{9, 0}, {5, 0}}, 1e-7, true, {{0, 0}, {5, 0}, {9, 0}}},    // reversed, appended
        {{{5, 0}, {9, 0}}, {{0, 0}, {5, 0}}, 1e-7, true, {{0, 0}, {5, 0}, {9, 0}}},    // put in front
        {{{5, 0}, {9, 0}}, {{5, 0}, {0, 0}}, 1e-7, true, {{0, 0}, {5, 0}, {9, 0}}},    // starts meet
        {{{0, 0}, {5, 0}}, {{5 + 5e-5, 0}, {8, 0}}, 1e-4, true, {{0, 0}, {5, 0}, {8, 0}}}, // gap closed
        {{{0, 0}, {5, 0}}, {{5 + 5e-4, 0}, {8, 0}}, 1e-3, true, {{0, 0}, {5, 0}, {5 + 5e-4, 0}, {8, 0}}},
        {{{0, 0}, {5, 0}}, {{6, 0}, {8, 0}}, 1e-3, false, {{0, 0}, {5, 0}}},
    };
    for (const auto& c : cases) {
        // Both inputs stay owned by the test after Join, which reads the second but does not take
        // it over.
        const std::unique_ptr<Polyline> a(MakePolyline(c.first, false));
        const std::unique_ptr<Polyline> b(MakePolyline(c.second, false));
        EXPECT_EQ(CPolylineUtil::Join(a.get(), b.get(), c.tol), c.joined);
        EXPECT_EQ(PlaneVertices(a.get()), c.result) << c.second[0].x;
    }
    // The bulge of the joined segment comes along.
    const std::unique_ptr<Polyline> a(MakePolyline({{0, 0}, {5, 0}}, false));
    const std::unique_ptr<Polyline> arc(MakePolyline({{5, 0}, {9, 0}}, false, {0.5}));
    ASSERT_TRUE(CPolylineUtil::Join(a.get(), arc.get(), 1e-7));
    // The shared vertex (5, 0) now starts the arc, so it must take over the arc's bulge of 0.5 in
    // place of its former 0.
    EXPECT_EQ(Bulges(a.get()), (std::vector<double>{0, 0.5, 0}));
}

TEST(CPolylineJoinTest, ReversingKeepsTheShape)
{
    const std::unique_ptr<Polyline> open(MakePolyline({{0, 0}, {10, 0}, {10, 10}}, false, {0.5, 0, 0}));
    CPolylineUtil::Reverse(open.get());
    EXPECT_EQ(PlaneVertices(open.get()), (Points{{10, 10}, {10, 0}, {0, 0}}));
    // The arc ran from (0, 0) to (10, 0). Reversed, it starts at (10, 0), so its bulge moves to
    // index 1 and changes sign to stay on the same side.
    EXPECT_EQ(Bulges(open.get()), (std::vector<double>{0, -0.5, 0}));

    const std::unique_ptr<Polyline> square(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0.2, 0, 0, 0.3}));
    const double area = Area(square.get());
    CPolylineUtil::Reverse(square.get());
    // A closed polyline keeps its start vertex when reversed. The closing segment with 0.3 thus
    // becomes the first one with -0.3, and the former first segment closes the loop with -0.2.
    EXPECT_EQ(PlaneVertices(square.get()), (Points{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    EXPECT_EQ(Bulges(square.get()), (std::vector<double>{-0.3, 0, 0, -0.2}));
    EXPECT_NEAR(Area(square.get()), area, 1e-9);
}

TEST(CPolylineJoinTest, NewStartsAndLengthening)
{
    const std::unique_ptr<Polyline> square(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    // The given point lies half a unit off the outline. It is brought to (10, 5), inserted there
    // as a fifth vertex and made the start, which leaves the area at 100.
    ASSERT_TRUE(CPolylineUtil::ChangeStartPoint(square.get(), Point3d(10.5, 5, 0)));
    EXPECT_EQ(PlaneVertices(square.get()), (Points{{10, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}));
    EXPECT_TRUE(square->isClosed());
    EXPECT_NEAR(Area(square.get()), 100, 1e-9);
    // When the point is already the start vertex, success is reported and no duplicate is
    // inserted.
    ASSERT_TRUE(CPolylineUtil::ChangeStartPoint(square.get(), Point3d(10, 5, 0))); // already the start
    EXPECT_EQ(square->numVerts(), 5u);

    const std::unique_ptr<Polyline> path(MakePolyline({{0, 0}, {5, 0}}, false));
    // Either of the two points may be the one that meets the end of the path; the other is
    // appended. (5, 0) meets it first in this call and (8, 0) second in the next, and a pair that
    // meets no end changes nothing.
    EXPECT_TRUE(CPolylineUtil::Lengthen(path.get(), Point2d(5, 0), Point2d(8, 0)));
    EXPECT_TRUE(CPolylineUtil::Lengthen(path.get(), Point2d(9, 1), Point2d(8, 0)));
    EXPECT_FALSE(CPolylineUtil::Lengthen(path.get(), Point2d(1, 1), Point2d(2, 2)));
    EXPECT_EQ(PlaneVertices(path.get()), (Points{{0, 0}, {5, 0}, {8, 0}, {9, 1}}));
}

TEST(CPolylineJoinTest, ChainsInMemory)
{
    PolylineList list;
    list.items = {MakePolyline({{5, 0}, {9, 0}}, false), MakePolyline({{0, 0}, {5, 0}}, false),
                  MakePolyline({{9, 0}, {9, 4}}, false), MakePolyline({{20, 0}, {30, 0}}, false)};
    CPolylineUtil::JoinPolysNonInDatabase(list.items, 1e-7);
    ASSERT_EQ(list.items.size(), 2u);
    // The first polyline receives piece 1 in front and piece 2 behind, so one chain has grown at
    // both ends. The distant piece remains as the second entry.
    EXPECT_EQ(PlaneVertices(list.items[0]), (Points{{0, 0}, {5, 0}, {9, 0}, {9, 4}}));
    EXPECT_EQ(PlaneVertices(list.items[1]), (Points{{20, 0}, {30, 0}}));
}

TEST(CPolylineJoinTest, APolylineThatFailsToJoinStaysInTheList)
{
    // Its end meets the chain in the plane but lies at another elevation,
    // so the join fails: it keeps a chain of its own.
    PolylineList list;
    // The list owns this polyline; the extra pointer is there to check that the very same object
    // survives, with its vertices unchanged by the failed join.
    Polyline* raised = MakePolyline({{5, 0}, {9, 0}}, false);
    raised->setElevation(3);
    list.items = {MakePolyline({{0, 0}, {5, 0}}, false), raised};
    CPolylineUtil::JoinPolysNonInDatabase(list.items, 1e-7);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1], raised);
    EXPECT_EQ(PlaneVertices(raised), (Points{{5, 0}, {9, 0}}));
}

TEST(CPolylineJoinTest, ChainsOfManyPiecesInAnyOrder)
{
    PolylineList list;
    for (int i = 0; i < 200; ++i)
        list.items.push_back(MakePolyline({{double(i), 0}, {double(i + 1), 0}}, false));
    // A fixed seed repeats the same order from run to run. Another standard library may shuffle
    // differently, so the expectations must hold for any order.
    std::mt19937 random(7);
    std::shuffle(list.items.begin(), list.items.end(), random);
    // Turning every third piece makes starts meet starts and ends meet ends too, not only end to
    // start.
    for (std::size_t i = 0; i < list.items.size(); i += 3)
        CPolylineUtil::Reverse(list.items[i]);
    CPolylineUtil::JoinPolysNonInDatabase(list.items, 1e-7);
    ASSERT_EQ(list.items.size(), 1u);
    // 200 unit pieces share 199 inner points, which leaves 201 vertices if no joint is doubled.
    EXPECT_EQ(list.items[0]->numVerts(), 201u);
    EXPECT_NEAR(CCurveUtil::GetLength(list.items[0]), 200, 1e-9);
}

TEST(CPolylineJoinTest, OverlapsRemoved)
{
    struct Case {
        std::vector<Points> polylines;
        std::vector<double> bulges; // of the second polyline's first vertex
        std::vector<Points> pieces;
    };
    // Pieces that merely touch stay apart, and so do a line and an arc with the same end points.
    // Real overlap on one line yields the union: 0 to 10 and 5 to 15 become 0 to 15. The outcome
    // is the same whether the shorter piece comes first or second.
    const Case cases[] = {
        {{{{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}}, {0}, {{{0, 0}, {15, 0}}}},               // merged
        {{{{0, 0}, {10, 0}}, {{2, 0}, {4, 0}}}, {0}, {{{0, 0}, {10, 0}}}},                // absorbed
        {{{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}, {0}, {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}}, // touching
        {{{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}}, {1}, {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}}},   // line and arc
        {{{{2, 0}, {4, 0}}, {{0, 0}, {10, 0}}}, {0}, {{{0, 0}, {10, 0}}}},                // covered, replaced
    };
    for (const auto& c : cases) {
        PolylineList list;
        list.items = {MakePolyline(c.polylines[0], false), MakePolyline(c.polylines[1], false, c.bulges)};
        CPolylineUtil::RemoveOverlapPolys(list.items);
        ASSERT_EQ(list.items.size(), c.pieces.size()) << c.polylines[1][0].x;
        for (std::size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(PlaneVertices(list.items[i]), c.pieces[i]) << c.polylines[1][0].x;
    }

    // A closed polyline comes apart in one piece per segment; a piece
    // absorbed earlier is never offered again.
    PolylineList list;
    list.items = {MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), MakePolyline({{0, 0}, {30, 0}}, false),
                  MakePolyline({{3, 0}, {5, 0}}, false)};
    CPolylineUtil::RemoveOverlapPolys(list.items);
    // The square gives four pieces, and its bottom edge and the piece from 3 to 5 both vanish into
    // the line from 0 to 30. That line and three sides remain.
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(PlaneVertices(list.items[0]), (Points{{0, 0}, {30, 0}}));
}

TEST(CPolylineJoinTest, CoveredPolylinesLeftOut)
{
    PolylineList list;
    list.items = {MakePolyline({{0, 0}, {10, 0}}, false), MakePolyline({{3, 0}, {7, 0}}, false),
                  MakePolyline({{0, 5}, {2, 5}}, false)};
    std::vector<Polyline*> kept;
    std::vector<int> keptIndices;
    // This overload sorts the list by rising length, 2, 4, 10, and the indices refer to that
    // order: 0 is the piece at y = 5 and 2 the longest, which is why kept[1] runs from 0 to 10.
    // The kept pointers are shared with the list and must not be deleted separately.
    CPolylineUtil::RemoveOverlapPolys(list.items, 1e-5, kept, keptIndices);
    EXPECT_EQ(keptIndices, (std::vector<int>{0, 2}));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(PlaneVertices(kept[1]), (Points{{0, 0}, {10, 0}}));
    EXPECT_EQ(list.items.size(), 3u); // nothing deleted, sorted by length

    // The null entry shows that the vector is emptied first; appending would give 4 entries. The
    // segments are new objects and are deleted apart from the list.
    std::vector<Polyline*> segments{nullptr};
    CPolylineUtil::GetSegmentPolylines(list.items, segments);
    EXPECT_EQ(segments.size(), 3u);
    for (Polyline* s : segments)
        delete s;
}

TEST(CPolylineJoinTest, CommonRegionOfClosedPolylines)
{
    const std::unique_ptr<Polyline> a(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    const std::unique_ptr<Polyline> b(MakePolyline({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true));
    b->setElevation(2);
    PolylineList common;
    common.items = CPolylineUtil::GetIntersectPolys(a.get(), b.get());
    ASSERT_EQ(common.items.size(), 1u);
    EXPECT_TRUE(common.items[0]->isClosed());
    EXPECT_NEAR(Area(common.items[0]), 25, 1e-9);
    // The common region takes its elevation from the second polyline, although the first lies at
    // 0.
    EXPECT_EQ(common.items[0]->elevation(), 2);
    cad::Extents3d box;
    common.items[0]->getGeomExtents(box);
    EXPECT_EQ(box.minPoint().convert2d(), Point2d(5, 5));
    EXPECT_EQ(box.maxPoint().convert2d(), Point2d(10, 10));
    // Neither input changes.
    EXPECT_EQ(a->elevation(), 0);
    EXPECT_EQ(PlaneVertices(a.get()), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    const std::unique_ptr<Polyline> inner(MakePolyline({{2, 2}, {4, 2}, {4, 4}, {2, 4}}, true));
    PolylineList copy;
    copy.items = CPolylineUtil::GetIntersectPolys(a.get(), inner.get());
    ASSERT_EQ(copy.items.size(), 1u);
    // When one polyline contains the other, the result is a copy of the inner one, so the caller
    // can delete it without harming the input.
    EXPECT_NE(copy.items[0], inner.get());
    EXPECT_EQ(PlaneVertices(copy.items[0]), PlaneVertices(inner.get()));
    copy.items = CPolylineUtil::GetIntersectPolys(inner.get(), a.get());
    EXPECT_EQ(copy.items.size(), 1u);

    const std::unique_ptr<Polyline> far(MakePolyline({{20, 20}, {30, 20}, {30, 30}}, true));
    EXPECT_TRUE(CPolylineUtil::GetIntersectPolys(a.get(), far.get()).empty());

    // A circle through a square: four arcs and four edges make one loop.
    const std::unique_ptr<Polyline> circle(MakePolyline({{-2, 5}, {12, 5}}, true, {1, 1}));
    PolylineList rounded;
    rounded.items = CPolylineUtil::GetIntersectPolys(a.get(), circle.get());
    ASSERT_EQ(rounded.items.size(), 1u);
    EXPECT_TRUE(rounded.items[0]->isClosed());
    // The circle less the four segments beyond the sides (it misses the corners).
    const double r = 7;
    // Area between the circle and a chord at distance 5 from the centre, about 13.49. Four of
    // these taken from 49 pi leave about 99.98, just under the square's 100, because only its
    // corners are cut off.
    const double segment = r * r * std::acos(5 / r) - 5 * std::sqrt(r * r - 25);
    EXPECT_NEAR(Area(rounded.items[0]), cad::kPi * r * r - 4 * segment, 1e-6);
}

class CPolylineOpenTest : public DocumentFixture {};

TEST_F(CPolylineOpenTest, OpenPolylinesHaveNoCommonRegion)
{
    const std::unique_ptr<Polyline> open(MakePolyline({{0, 0}, {10, 0}, {10, 10}}, false));
    const std::unique_ptr<Polyline> closed(MakePolyline({{0, 0}, {10, 0}, {10, 10}}, true));
    // The message names the argument that is open, so both positions are tried; in either case the
    // result is empty.
    EXPECT_TRUE(CPolylineUtil::GetIntersectPolys(open.get(), closed.get()).empty());
    EXPECT_TRUE(CPolylineUtil::GetIntersectPolys(closed.get(), open.get()).empty());
    EXPECT_NE(transcript().find(L"第一条多段线未闭合!\n"), std::wstring::npos);
    EXPECT_NE(transcript().find(L"第二条多段线未闭合!\n"), std::wstring::npos);
}

TEST_F(CPolylineOpenTest, JoiningPolylinesOfTheDrawing)
{
    // Piece 1 ends at (2, 0) and cannot meet the first piece directly. It fits only once piece 3,
    // drawn backwards from (4, 0) to (2, 0), has been joined, so one pass in list order would not
    // be enough.
    std::vector<Points> pieces{{{4, 0}, {6, 0}}, {{0, 0}, {2, 0}}, {{6, 0}, {8, 0}}, {{4, 0}, {2, 0}}, {{50, 50}, {60, 50}}};
    cad::ObjectIdArray ids;
    for (const Points& p : pieces)
        ids.push_back(post(MakePolyline(p, false)));
    CPolylineUtil::JoinPolys(ids, 1e-7);
    // The first id keeps the chain and the ids merged into it are erased; the distant piece is
    // left alone.
    EXPECT_FALSE(ids[0].isErased());
    EXPECT_TRUE(ids[1].isErased());
    EXPECT_TRUE(ids[2].isErased());
    EXPECT_TRUE(ids[3].isErased());
    EXPECT_FALSE(ids[4].isErased());
    cad::ObjectGuard<Polyline> chain(ids[0], cad::OpenMode::forRead);
    EXPECT_EQ(PlaneVertices(chain.object()), (Points{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}}));

    std::vector<Polyline*> loose{MakePolyline({{0, 9}, {1, 9}}, false), MakePolyline({{1, 9}, {2, 9}}, false)};
    // This overload takes polylines that are not in the drawing and posts the joined result, so
    // the test does not delete them.
    const cad::ObjectIdArray posted = CPolylineUtil::JoinPolys(loose, 1e-7);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].isNull());
    EXPECT_NE(transcript().find(L"生成了1条多段线."), std::wstring::npos);
}
