/*
 * Exercises a grid index over plan positions: points are sorted into square cells, and queries
 * return their indexes in the source array. The grid is built either from a wished number of
 * points per cell or from a cell side, and must exist before a search can find anything. The tests
 * work out cell sizes and borders by hand, because a query's answer depends on which cell a
 * position falls into.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CPointSpatialIndex.h"

#include <gtest/gtest.h>

using cad::Point3d;

namespace {

// Points are laid out row by row, so with side 10 the point (2, 2) has index 22.
cad::Point3dArray GridPoints(int side)
{
    cad::Point3dArray points;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            points.emplace_back(x, y, 0);
    return points;
}

} // namespace

TEST(CPointSpatialIndexTest, CellsHoldAboutPerCellPoints)
{
    cad::Point3dArray points = GridPoints(10);
    CPointSpatialIndex index;
    EXPECT_FALSE(index.IsValid());
    index.Create(10, &points);
    ASSERT_TRUE(index.IsValid());
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    index.GetExtent(minX, minY, maxX, maxY);
    // The box of the points, 0 to 9, is widened by 5 on each side.
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxY, 14);
    // 100 points, 10 per cell: sides of sqrt(19 * 19 / 10) = 6.008, 4 by 4
    // cells; the 3 by 3 around cell (0, 0) reach to 7.016.
    EXPECT_EQ(index.GetNeighborPoints(0, 0).size(), 64u);
    // Integers name a cell, doubles a position: (-3.0, 0.0) falls into cell (0, 0), which starts
    // at -5.
    EXPECT_EQ(index.GetNeighborPoints(-3.0, 0.0).size(), 64u);
    EXPECT_TRUE(index.GetNeighborPoints(9, 9).empty());

    std::vector<int> found{77};
    index.GetPointsInExtent(1.5, 1.5, 3, 2, found);
    // Results are appended, so the 77 stays and a repeated query doubles the indexes. Callers must
    // clear the vector themselves.
    index.GetPointsInExtent(1.5, 1.5, 3, 2, found);
    EXPECT_EQ(found, (std::vector<int>{77, 22, 23, 22, 23}));
    found.clear();
    index.GetPointsInExtent(3, 2, 1.5, 1.5, found);
    EXPECT_TRUE(found.empty());
}

TEST(CPointSpatialIndexTest, FindPointSearchesOneCellOnly)
{
    cad::Point3dArray points{{2.9995, 1.5, 0}, {7, 7, 0}, {7.001, 7, 4}};
    CPointSpatialIndex index;
    index.CreateBySide(0, 0, 10, 10, 1, &points);
    EXPECT_EQ(index.FindPoint(2.9996, 1.5, 0.01), std::vector<int>{0});
    // The point at 2.9995 is only 0.001 away, well within the tolerance, but it lies in cell 2 and
    // the query in cell 3.
    EXPECT_TRUE(index.FindPoint(3.0005, 1.5, 0.01).empty()); // across the cell border
    EXPECT_EQ(index.FindPoint(7, 7, 0.01), (std::vector<int>{1, 2}));

    Point3d closest;
    double dist = 0;
    ASSERT_TRUE(index.GetClosestPoint(Point3d(7.2, 7, 4), closest, dist, 0.5));
    EXPECT_EQ(closest, Point3d(7.001, 7, 4));
    EXPECT_FALSE(index.GetClosestPoint(Point3d(50, 50, 0), closest, dist, 1)); // outside
}

TEST(CPointSpatialIndexTest, SideOverThePointsBox)
{
    cad::Point3dArray points{{10, 20, 0}, {30, 25, 0}};
    CPointSpatialIndex index;
    index.CreateBySide(2, &points);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    index.GetExtent(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 5);
    EXPECT_EQ(minY, 15);
    EXPECT_EQ(maxX, 35);
    EXPECT_EQ(maxY, 30);
    EXPECT_EQ(index.GetNeighborPoints(10.0, 20.0), std::vector<int>{0});

    cad::Point3dArray none;
    CPointSpatialIndex empty;
    // Without points the box is built around the origin, from -5 to 5.
    empty.Create(10, &none);
    empty.GetExtent(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxX, 5);
    // The copy owns its grid: releasing the original leaves it able to answer.
    const CPointSpatialIndex copy = index;
    index.Release();
    EXPECT_FALSE(index.IsValid());
    EXPECT_EQ(copy.GetNeighborPoints(30.0, 25.0), std::vector<int>{1});
}

TEST(CPointSpatialIndexTest, ClosestPointNeedsAGrid)
{
    // The scripted reply closes the message box. Two searches run without a grid, but only one
    // message is expected; the other just returns an empty result.
    const ScriptedUi ui(L"[message] press ok\n");
    CPointSpatialIndex index;
    Point3d closest;
    double dist = 0;
    EXPECT_FALSE(index.GetClosestPoint(Point3d(), closest, dist, 1));
    EXPECT_TRUE(index.FindPoint(0, 0, 1).empty());
    EXPECT_EQ(ScriptedUi::messageBoxes(), std::vector<std::wstring>{L"必须先创建空间索引!"});
}
