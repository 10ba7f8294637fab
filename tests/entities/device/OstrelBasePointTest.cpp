/*
 * Checks the mark a base point draws and what survives each way of storing it. The drawing test
 * reads back one circle and two crossing lines from a recorder while the drawing's scale changes.
 * The filing tests send an insert point and some dimension points through a drawing-type filer, a
 * copy filer and a saved and reopened drawing. The insert point comes back from each, but the
 * drawing-type filer leaves out the dimension data.
 */
#include "entities/device/AnnotationTestSupport.h"

#include <gtest/gtest.h>

using BasePointTest = AnnotationTest;

TEST_F(BasePointTest, MarkSizeIsTheWholePartOf200OverTheScale)
{
    OstrelBasePoint point;
    point.SetInsertPoint({10, 20, 5});
    EXPECT_EQ(point.GetInsertPoint(), cad::Point3d(10, 20, 5));
    // No scale record counts as 1, and so does a scale below 1.
    const struct {
        int scale;
        double size;
    } cases[] = {{1, 200.0}, {3, 66.0}, {100, 2.0}, {300, 0.0}, {0, 200.0}, {-4, 200.0}};
    // Drawn before the first SetScale call, so it covers a drawing without a scale record; below
    // the loop it would see a stored scale.
    const AnnotationDrawRecorder unscaled = Draw(point);
    ASSERT_EQ(unscaled.circles.size(), 1u);
    EXPECT_EQ(unscaled.circles[0].radius, 200.0);
    // The fraction is cut, not rounded: 200 / 3 = 66.67 gives 66. 200 / 300 gives 0, and the
    // circle and both lines are still drawn, with no extent.
    for (const auto& c : cases) {
        SetScale(c.scale);
        const AnnotationDrawRecorder drawn = Draw(point);
        ASSERT_EQ(drawn.circles.size(), 1u);
        EXPECT_EQ(drawn.circles[0].center, cad::Point3d(10, 20, 5));
        EXPECT_EQ(drawn.circles[0].radius, c.size) << c.scale;
        ASSERT_EQ(drawn.polylines.size(), 2u);
        EXPECT_EQ(drawn.polylines[0].points, (cad::Point3dArray{{10 - c.size, 20, 5}, {10 + c.size, 20, 5}}));
        EXPECT_EQ(drawn.polylines[1].points, (cad::Point3dArray{{10, 20 - c.size, 5}, {10, 20 + c.size, 5}}));
    }
}

TEST_F(BasePointTest, FilesItsPointAfterTheHostEntity)
{
    OstrelBasePoint point;
    point.SetInsertPoint({1.5, -2, 3});
    point.setXLine1End({7, 0, 0});
    // A drawing file: the host entity's part carries nothing of its own
    // there, the dimension's data travel in its groups.
    cad::MemoryFiler file = Filed(point);
    using T = cad::FilerItemType;
    EXPECT_EQ(ItemTypes(file), (std::vector<T>{T::uint16, T::point3d}));
    OstrelBasePoint back;
    ASSERT_EQ(back.dwgInFields(&file), cad::Status::ok);
    EXPECT_EQ(back.GetInsertPoint(), cad::Point3d(1.5, -2, 3));
    // The origin is what a new object holds: the (7, 0, 0) set above never entered this record.
    EXPECT_EQ(back.xLine1End(), cad::Point3d());

    cad::MemoryFiler newer = WithVersion(Filed(point), 2);
    EXPECT_EQ(back.dwgInFields(&newer), cad::Status::makeMeProxy);
    cad::MemoryFiler older = WithVersion(Filed(point), 0);
    // A fresh object is needed: back already holds the point from the first read and could not
    // show that version 0 leaves it at the origin.
    OstrelBasePoint plain;
    EXPECT_EQ(plain.dwgInFields(&older), cad::Status::ok);
    EXPECT_EQ(plain.GetInsertPoint(), cad::Point3d());

    // A copy takes the dimension's data along.
    cad::MemoryFiler copy = Filed(point, cad::FilerType::copy);
    OstrelBasePoint copied;
    ASSERT_EQ(copied.dwgInFields(&copy), cad::Status::ok);
    EXPECT_EQ(copied.GetInsertPoint(), cad::Point3d(1.5, -2, 3));
    EXPECT_EQ(copied.xLine1End(), cad::Point3d(7, 0, 0));
}

TEST_F(BasePointTest, DrawingFileKeepsThePointAndTheDimensionData)
{
    auto* point = new OstrelBasePoint();
    point->SetInsertPoint({0.1, 0.2, 0.3});
    point->setXLine1Start({1, 2, 0});
    point->setXLine2End({5, 6, 0});
    point->setArcPoint({3, 9, 0});
    const cad::ObjectId id = add(point);

    const auto reopened = Reopen();
    auto back = OpenIn<OstrelBasePoint>(*reopened, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetInsertPoint(), cad::Point3d(0.1, 0.2, 0.3));
    EXPECT_EQ(back->xLine1Start(), cad::Point3d(1, 2, 0));
    EXPECT_EQ(back->xLine2End(), cad::Point3d(5, 6, 0));
    EXPECT_TRUE(back->arcPoint().isEqualTo({3, 9, 0}));
    EXPECT_TRUE(back->isKindOf(cad::TwoLineAngularDimension::desc()));
}
