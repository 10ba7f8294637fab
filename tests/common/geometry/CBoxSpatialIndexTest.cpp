/*
 * Compares the box index with straightforward scans over the same boxes. Rectangle queries have to
 * return the positions of the boxes in the input vector, in ascending order, and nearest visits
 * have to report position and distance from the closest box outwards until the callback returns
 * false. Empty extents keep their position in the input but are not reported by either query.
 */
#include "common/geometry/CBoxSpatialIndex.h"

#include "common/geometry/CGeRectangleUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

cad::Extents2d Box(double x1, double y1, double x2, double y2)
{
    return cad::Extents2d({x1, y1}, {x2, y2});
}

// 400 boxes of random sizes and places, an empty one among them.
std::vector<cad::Extents2d> RandomBoxes()
{
    // The fixed seed repeats the same sequence on each run. No expected value is written down from
    // these numbers; the tests work theirs out from the boxes, so the seed can change freely.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(-1000.0, 1000.0);
    std::uniform_real_distribution<double> size(0.0, 80.0);
    std::vector<cad::Extents2d> boxes;
    for (int i = 0; i < 400; ++i) {
        const double x = place(random), y = place(random);
        boxes.push_back(Box(x, y, x + size(random), y + size(random)));
    }
    // Default extents are empty. Replacing a box rather than adding one keeps 400 positions, of
    // which 399 can be found.
    boxes[17] = cad::Extents2d();
    return boxes;
}

} // namespace

TEST(CBoxSpatialIndexTest, BoxesMeetingARectangleAreThoseATestOfEveryBoxFinds)
{
    const std::vector<cad::Extents2d> boxes = RandomBoxes();
    const CBoxSpatialIndex index(boxes);
    std::mt19937 random(9);
    std::uniform_real_distribution<double> place(-1100.0, 1100.0);
    for (int q = 0; q < 200; ++q) {
        const cad::Point2d p1(place(random), place(random));
        // The width runs from -150 at q = 0 through zero at q = 150 to +49 at q = 199, so p2 lies
        // on either side of p1.
        const cad::Point2d p2(p1.x - 150.0 + q, p1.y + 40.0); // corners in any order
        std::vector<int> scanned;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            if (!boxes[i].isEmpty() &&
                CGeRectangleUtil::IntersectWithRectangle(boxes[i].minPoint(), boxes[i].maxPoint(), p1, p2, 1e-7))
                scanned.push_back(i);
        // The vectors are compared unsorted, so Meeting must also keep the ascending order of the
        // scan.
        ASSERT_EQ(index.Meeting(p1, p2, 1e-7), scanned) << q;
    }
}

TEST(CBoxSpatialIndexTest, TheToleranceDecidesBoxesJustApart)
{
    const CBoxSpatialIndex index({Box(0, 0, 10, 10), Box(10.5, 0, 20, 10), cad::Extents2d()});
    // The rectangle spans x from 10.4 to 10.45, in the gap between the boxes: 0.4 away from the
    // first and 0.05 from the second. So 0.06 reaches only the second, and 0.5 reaches both.
    EXPECT_EQ(index.Meeting({10.4, 5}, {10.45, 6}, 0.0), std::vector<int>{});
    EXPECT_EQ(index.Meeting({10.4, 5}, {10.45, 6}, 0.06), std::vector<int>{1});
    EXPECT_EQ(index.Meeting({10.4, 5}, {10.45, 6}, 0.5), (std::vector<int>{0, 1}));
    EXPECT_EQ(index.Meeting({-1e6, -1e6}, {1e6, 1e6}, 0.0), (std::vector<int>{0, 1})) << "the empty box never";
}

TEST(CBoxSpatialIndexTest, NearestBoxesComeFirstUntilTheVisitStops)
{
    const CBoxSpatialIndex index({Box(100, 0, 110, 10), Box(0, 0, 10, 10), Box(30, 40, 50, 60), cad::Extents2d()});
    std::vector<std::pair<int, double>> visited;
    index.VisitNearest({5, 5}, [&](int place, double distance) {
        visited.emplace_back(place, distance);
        return true;
    });
    // Point (5, 5) lies inside box 1, hence distance 0. Box 2 is 25 away in x and 35 in y, about
    // 43.0, and box 0 is 95 away in x alone.
    const std::vector<std::pair<int, double>> expected{{1, 0.0}, {2, std::hypot(25.0, 35.0)}, {0, 95.0}};
    ASSERT_EQ(visited.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(visited[i].first, expected[i].first);
        EXPECT_DOUBLE_EQ(visited[i].second, expected[i].second);
    }
    int calls = 0;
    // The second call returns false and has to be the last, although a third box is left.
    index.VisitNearest({5, 5}, [&](int, double) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    CBoxSpatialIndex({}).VisitNearest({0, 0}, [&](int, double) { return ++calls, true; });
    EXPECT_EQ(calls, 2);
}

// Far more boxes than a first nearest query asks for: a visit that goes on
// past every batch still meets each box once, nearest first, and one that
// stops has met the nearest ones.
TEST(CBoxSpatialIndexTest, AVisitPastTheFirstNearestBoxesMeetsEveryBoxOnceInOrderOfDistance)
{
    const std::vector<cad::Extents2d> boxes = RandomBoxes();
    const CBoxSpatialIndex index(boxes);
    for (const cad::Point2d from : {cad::Point2d(0, 0), cad::Point2d(-1200, 900), cad::Point2d(333, -41)}) {
        std::vector<double> expected;
        for (const cad::Extents2d& box : boxes) {
            if (box.isEmpty())
                continue;
            // One of the outer terms is positive when the point lies outside the box on this axis,
            // and it is then the gap; inside, the 0.0 wins.
            const double dx = std::max({box.minPoint().x - from.x, 0.0, from.x - box.maxPoint().x});
            const double dy = std::max({box.minPoint().y - from.y, 0.0, from.y - box.maxPoint().y});
            expected.push_back(std::hypot(dx, dy));
        }
        std::sort(expected.begin(), expected.end());
        std::vector<int> places;
        std::vector<double> distances;
        index.VisitNearest(from, [&](int place, double distance) {
            places.push_back(place);
            distances.push_back(distance);
            return true;
        });
        // Only the places are sorted, to bring duplicates together. The distances stay in the
        // order of the visit, so comparing them with the sorted scan also checks that order.
        std::sort(places.begin(), places.end());
        EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "a box met twice";
        EXPECT_EQ(places.size(), boxes.size() - 1);
        ASSERT_EQ(distances.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_DOUBLE_EQ(distances[i], expected[i]) << i;
        for (const std::size_t stop : {std::size_t{1}, std::size_t{8}, std::size_t{9}, std::size_t{50}}) {
            std::vector<double> nearest;
            index.VisitNearest(from, [&](int, double distance) {
                nearest.push_back(distance);
                return nearest.size() < stop;
            });
            // Exact equality is fair here, as both lists come from the same index and the same
            // point.
            EXPECT_EQ(nearest, std::vector<double>(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(stop)));
        }
    }
}
