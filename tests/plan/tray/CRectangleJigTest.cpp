#include "plan/tray/CRectangleJig.h"

#include "common/geometry/CGePointUtil.h"

#include <gtest/gtest.h>

// A tray 2 units wide (200 mm at 1:100) drawn along +x from the origin: the
// centre line of its footprint by alignment and offset.
TEST(CRectangleJigTest, FootprintFollowsAlignmentAndOffset)
{
    struct Case {
        int alignment;
        double offset;
        double centreY; // of the footprint's centre line
    };
    const Case cases[] = {
        {0, 0.0, -1.0}, // left edge on the path: the tray lies to the right
        {1, 0.0, 0.0},  // centred on the path
        {2, 0.0, 1.0},  // right edge on the path
        {0, 1.0, 0.0},  // an offset of 100 mm moves each of them 1 unit left
        {1, 1.0, 1.0},
        {2, 1.0, 2.0},
        {7, 0.0, 1.0}, // any other value is right
    };
    for (const Case& c : cases) {
        cad::Point3d corners[4];
        CRectangleJig::GetCorners(cad::Point3d(0, 0, 0), cad::Point3d(10, 0, 0), c.alignment, c.offset, 2.0, corners);
        const cad::Point3d start = CGePointUtil::GetMiddlePoint(corners[0], corners[3]);
        const cad::Point3d end = CGePointUtil::GetMiddlePoint(corners[1], corners[2]);
        EXPECT_NEAR(start.x, 0.0, 1e-12) << c.alignment << " " << c.offset;
        EXPECT_NEAR(end.x, 10.0, 1e-12) << c.alignment << " " << c.offset;
        EXPECT_NEAR(start.y, c.centreY, 1e-12) << c.alignment << " " << c.offset;
        EXPECT_NEAR(end.y, c.centreY, 1e-12) << c.alignment << " " << c.offset;
        EXPECT_NEAR(corners[0].distanceTo(corners[3]), 2.0, 1e-12);
    }
}
