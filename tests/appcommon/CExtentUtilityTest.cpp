/*
 * Checks how boxes around drawing entities are computed, widened, outlined and joined. The first
 * tests work on plain box values and on polylines the test owns itself. The later ones add
 * entities to the fixture's drawing and reach them by id, so they also cover ids that do not open
 * and entities without a box. Output boxes are filled with other values beforehand or reused
 * between calls, which shows that a result replaces the old content.
 */
#include "appcommon/CExtentUtility.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Xline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using cad::Extents3d;
using cad::ObjectId;
using cad::Point2d;
using cad::Point3d;

using CExtentUtilityTest = DrawingTest;

namespace {

// The elevations 5 and 7 differ so that a test can tell which corner an elevation was taken from.
const Extents3d kExtentsBox(Point3d(1, 2, 5), Point3d(4, 6, 7));

void ExpectExtentsBox(const Extents3d& box, const Point3d& low, const Point3d& high)
{
    EXPECT_TRUE(box.minPoint().isEqualTo(low)) << box.minPoint().x << "," << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo(high)) << box.maxPoint().x << "," << box.maxPoint().y;
}

} // namespace

TEST_F(CExtentUtilityTest, CornersMarginsAndDiagonal)
{
    // The corners run clockwise from the lower left: up, across, and down again.
    EXPECT_EQ(CExtentUtility::GetExtentCorners2d(kExtentsBox),
              (cad::Point2dArray{Point2d(1, 2), Point2d(1, 6), Point2d(4, 6), Point2d(4, 2)}));
    // The two left corners take the low elevation 5 and the two right ones the high elevation 7.
    EXPECT_EQ(CExtentUtility::GetExtentCorners(kExtentsBox),
              (cad::Point3dArray{Point3d(1, 2, 5), Point3d(1, 6, 5), Point3d(4, 6, 7), Point3d(4, 2, 7)}));
    // The margin goes on every side in plan, while both elevations become 0.
    ExpectExtentsBox(CExtentUtility::ExpandExtents(kExtentsBox, 0.5), Point3d(0.5, 1.5, 0), Point3d(4.5, 6.5, 0));
    // The diagonal includes the height: 9 + 16 + 144 is 169, whose root is 13. In plan it would be
    // 5.
    EXPECT_DOUBLE_EQ(CExtentUtility::GetDiagonalLength(Extents3d(Point3d(0, 0, 0), Point3d(3, 4, 12))), 13.0);
}

TEST_F(CExtentUtilityTest, OutlinesOfABox)
{
    // This polyline is not in the drawing and belongs to the caller, hence the unique pointer.
    // AddExtentsPolyline below hands back an id instead.
    std::unique_ptr<cad::Polyline> outline(CExtentUtility::CreateExtentsPolyline(kExtentsBox));
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isClosed());
    ASSERT_EQ(outline->numVerts(), 4u);
    Point2d third;
    outline->getPointAt(2, third);
    EXPECT_TRUE(third.isEqualTo(Point2d(4, 6)));
    // The preset of -1 tells a width of 0 that was really delivered from an output left alone.
    double width = -1;
    outline->getConstantWidth(width);
    EXPECT_EQ(width, 0.0);

    const ObjectId id = CExtentUtility::AddExtentsPolyline(kExtentsBox, 3);
    cad::ObjectGuard<cad::Polyline> added(id, cad::OpenMode::forRead);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->colorIndex(), 3);
    EXPECT_EQ(added->numVerts(), 4u);
}

TEST_F(CExtentUtilityTest, TheFirstOffsetOfAPolyline)
{
    auto square = std::unique_ptr<cad::Polyline>(
        CExtentUtility::CreateExtentsPolyline(Extents3d(Point3d(0, 0, 0), Point3d(10, 10, 0))));
    std::unique_ptr<cad::Polyline> offset(CExtentUtility::GetFirstOffsetPolyline(square.get(), 1.0));
    ASSERT_TRUE(offset);
    cad::Extents3d box;
    ASSERT_EQ(offset->getGeomExtents(box), cad::Status::ok);
    // Either direction of the offset passes: the width becomes 12 or 8, and both differ from 10 by
    // 2.
    EXPECT_NEAR(std::fabs(box.maxPoint().x - box.minPoint().x - 10.0), 2.0, 1e-9); // one unit off each side

    // A circle's offset is a circle, no polyline.
    const cad::Circle circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 5);
    EXPECT_EQ(CExtentUtility::GetFirstOffsetPolyline(&circle, 1.0), nullptr);
    EXPECT_EQ(CExtentUtility::GetFirstOffsetPolyline(nullptr, 1.0), nullptr);
}

TEST_F(CExtentUtilityTest, TheUnionSkipsWhatDoesNotOpenOrHasNoBox)
{
    // With no entities the box is reset to the origin rather than left at 9.
    Extents3d box(Point3d(9, 9, 9), Point3d(9, 9, 9));
    CExtentUtility::GetUnionExtents({}, box);
    ExpectExtentsBox(box, Point3d(0, 0, 0), Point3d(0, 0, 0));

    const ObjectId gone = add(new cad::Line(Point3d(-50, -50, 0), Point3d(-40, -40, 0)));
    {
        cad::ObjectGuard<cad::Entity> erased(gone, cad::OpenMode::forWrite);
        erased->erase();
    }
    const ObjectId a = add(new cad::Line(Point3d(10, 10, 0), Point3d(20, 15, 0)));
    const ObjectId endless = add(new cad::Xline(Point3d(0, 0, 0), cad::Vector3d(1, 0, 0)));
    const ObjectId b = add(new cad::Line(Point3d(30, 12, 1), Point3d(25, 30, 2)));
    // Only the two lines count. The first spans (10, 10, 0) to (20, 15, 0), the second (25, 12, 1)
    // to (30, 30, 2). Had the erased line counted, the low corner would be at -50.
    CExtentUtility::GetUnionExtents({gone, ObjectId(), a, endless, b}, box);
    ExpectExtentsBox(box, Point3d(10, 10, 0), Point3d(30, 30, 2));

    // The box still holds the union, so a high corner of (20, 15, 0) proves it is replaced, not
    // extended.
    EXPECT_TRUE(CExtentUtility::GetEntityExtents(a, box));
    ExpectExtentsBox(box, Point3d(10, 10, 0), Point3d(20, 15, 0));
    EXPECT_FALSE(CExtentUtility::GetEntityExtents(gone, box));
    EXPECT_FALSE(CExtentUtility::GetEntityExtents(endless, box));
}
