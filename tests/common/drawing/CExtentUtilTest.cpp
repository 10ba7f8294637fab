/*
 * Checks the arithmetic on bounding boxes: how two boxes relate, their size, growth, outline and
 * conversion to plain rectangles, and how the boxes of several entities merge into groups. The
 * first tests work on boxes built from numbers and need no drawing; the last fixture adds entities
 * to one, since their extents are looked up by id. The relation of two boxes depends on the
 * tolerance passed in. Polylines returned by the helpers belong to the caller, so a unique_ptr
 * takes them at once.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CExtentUtil.h"
#include "host/database/ProxyEntity.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <gtest/gtest.h>

#include <memory>

using cad::Extents3d;
using cad::Point2d;
using cad::Point3d;

namespace {

Extents3d Box(double x1, double y1, double x2, double y2)
{
    return Extents3d(Point3d(x1, y1, 0), Point3d(x2, y2, 0));
}

} // namespace

TEST(CExtentUtilTest, RelationsOfBoxes)
{
    struct Case {
        Extents3d a, b;
        double tol;
        RectangleRelation expected;
    };
    // Equal boxes lie within each other, and without a tolerance Inside is the answer given. At
    // 1e-7 a shared edge, such as x = 0 in the last case, already turns Inside into Overlap.
    const Case cases[] = {
        {Box(0, 0, 10, 10), Box(0, 0, 10, 10), 1e-7, kRectangleOverlap}, // equal boxes with a tolerance
        {Box(0, 0, 10, 10), Box(0, 0, 10, 10), 0, kRectangleInside},
        {Box(0, 0, 10, 10), Box(10, 0, 20, 10), 1e-7, kRectangleOverlap}, // touching along x = 10
        {Box(0, 0, 10, 10), Box(2, 2, 8, 8), 1e-7, kRectangleContain},
        {Box(2, 2, 8, 8), Box(0, 0, 10, 10), 1e-7, kRectangleInside},
        {Box(0, 0, 1, 1), Box(5, 5, 6, 6), 1e-7, kRectangleApart},
        {Box(0, 2, 5, 8), Box(0, 0, 10, 10), 1e-7, kRectangleOverlap}, // shares the left edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(CExtentUtil::GetExtentRelation(c.a, c.b, c.tol), c.expected) << c.b.minPoint().x;
    // Here the bounds come as min and max of one axis, then of the other, not as two corners as in
    // Box.
    EXPECT_EQ(CExtentUtil::GetExtentRelation(0, 10, 0, 10, 2, 8, 2, 8, 0), kRectangleContain);

    EXPECT_TRUE(CExtentUtil::Contain(Box(0, 0, 10, 10), Box(2, 2, 8, 8)));
    // Contain asks whether either box holds the other, so the order of the arguments does not
    // matter.
    EXPECT_TRUE(CExtentUtil::Contain(Box(2, 2, 8, 8), Box(0, 0, 10, 10)));
    EXPECT_FALSE(CExtentUtil::Contain(Box(0, 0, 10, 2), Box(0, 0, 2, 10))); // wider but lower
    EXPECT_TRUE(CExtentUtil::Intersect(Box(0, 0, 1, 1), Box(1, 1, 2, 2))); // a shared corner
    EXPECT_FALSE(CExtentUtil::Intersect(Box(0, 0, 1, 1), Box(1.001, 0, 2, 1)));
}

TEST(CExtentUtilTest, SizesPointsAndOutlines)
{
    const Extents3d box(Point3d(1, 2, 3), Point3d(5, 10, 4));
    EXPECT_EQ(CExtentUtil::GetWidth(box), 4);
    EXPECT_EQ(CExtentUtil::GetHeight(box), 8);
    // Expand moves x and y outwards by 1 on both sides and leaves z at 3 to 4.
    const Extents3d grown = CExtentUtil::Expand(box, 1);
    EXPECT_EQ(grown.minPoint(), Point3d(0, 1, 3));
    EXPECT_EQ(grown.maxPoint(), Point3d(6, 11, 4));
    // A point on the corner counts as inside. A 3D point is also checked in z, where 5 lies above
    // the box's 4.
    EXPECT_TRUE(CExtentUtil::IsIn(box, Point2d(5, 10)));
    EXPECT_FALSE(CExtentUtil::IsIn(box, Point2d(5.0001, 10)));
    EXPECT_FALSE(CExtentUtil::IsIn(box, Point3d(3, 3, 5)));

    const std::unique_ptr<cad::Polyline> outline(CExtentUtil::GetExtentPolyline(box));
    ASSERT_EQ(outline->numVerts(), 4u);
    EXPECT_TRUE(outline->isClosed());
    const Point2d corners[] = {{1, 2}, {5, 2}, {5, 10}, {1, 10}};
    for (unsigned i = 0; i < 4; ++i) {
        Point2d p;
        outline->getPointAt(i, p);
        EXPECT_EQ(p, corners[i]);
        double start = 0, end = 0;
        outline->getWidthsAt(i, start, end);
        EXPECT_EQ(start, 0);
    }
}

TEST(CRectExtentTest, UnionsAndConversions)
{
    CRectExtent rect;
    // A fresh rectangle is empty: the union equals the added box and is not stretched to include
    // the origin.
    rect.AddExt(CRectExtent(1, 2, 3, 4));
    EXPECT_EQ(rect.m_dMinX, 1);
    EXPECT_EQ(rect.m_dMaxY, 4);
    const Extents3d fromEmpty = CExtentUtil::RectExtentToAcDbExtent(CRectExtent());
    EXPECT_EQ(fromEmpty.minPoint(), Point3d(-1e20, -1e20, 0));
    EXPECT_EQ(fromEmpty.maxPoint(), Point3d(1e20, 1e20, 0));
    const CRectExtent back = CExtentUtil::AcDbExtentToRectExtent(Box(1, 2, 3, 4));
    EXPECT_EQ(back.m_dMinY, 2);
    EXPECT_EQ(back.m_dMaxX, 3);
}

class CExtentUtilDrawingTest : public DrawingTest {
protected:
    cad::ObjectId postBox(double x1, double y1, double x2, double y2) const
    {
        return add(new cad::Line(Point3d(x1, y1, 0), Point3d(x2, y2, 0)));
    }
};

TEST_F(CExtentUtilDrawingTest, EntityExtents)
{
    const cad::ObjectId line = postBox(1, 1, 4, 3);
    Extents3d box;
    ASSERT_TRUE(CExtentUtil::GetExtent(line, box));
    EXPECT_EQ(box.maxPoint(), Point3d(4, 3, 0));
    double w = -1, h = -1;
    ASSERT_TRUE(CExtentUtil::GetExtent(line, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Reset to a value no size can have, to show that a failed call leaves w as it was.
    w = h = -1;
    EXPECT_FALSE(CExtentUtil::GetExtent(cad::ObjectId(), w, h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(CExtentUtil::GetExtentPolyline(cad::ObjectId()), nullptr);
    const std::unique_ptr<cad::Polyline> outline(CExtentUtil::GetExtentPolyline(line));
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->numVerts(), 4u);
}

TEST_F(CExtentUtilDrawingTest, CombinedBoxesOfGroups)
{
    auto* proxy = new cad::ProxyEntity(cad::ProxyData{});
    // The proxy's box starts at 12, inside the group that reaches 15, and would stretch it to 50
    // if it were counted.
    proxy->setGraphics(Box(12, 12, 50, 50), {});
    const cad::ObjectIdArray ids{postBox(0, 0, 10, 10), postBox(5, 5, 15, 15), postBox(100, 100, 101, 101),
                                 add(proxy)};
    std::vector<CRectExtent> groups{CRectExtent(7, 7, 8, 8)};
    CExtentUtil::GetLocalCombinedExtent(ids, 1e-7, groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].m_dMinX, 0);
    EXPECT_EQ(groups[0].m_dMaxX, 15); // the proxy is left out
    EXPECT_EQ(groups[1].m_dMinX, 100);

    // A box that grows into its neighbour's reach is merged in a later pass.
    const cad::ObjectIdArray chain{postBox(0, 0, 4, 4), postBox(20, 0, 21, 1), postBox(3, 0, 20.5, 0.5)};
    // The third box spans x from 3 to 20.5 and so joins the first (0 to 4) to the second (20 to
    // 21), which do not touch each other. The list still holds the groups of the call before;
    // ending with one group shows that its contents are replaced, or the box at 100 would remain.
    CExtentUtil::GetLocalCombinedExtent(chain, 1e-7, groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].m_dMaxX, 21);
}
