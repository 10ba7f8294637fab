// The geometry service of the FAS drawings: points of an extents box, the
// U-shaped cable and a cable cut back to a block.
#include "main/fasbas/CFasDrawingUtil.h"

#include "main/fasbas/FasDrawingTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

// Checks how box codes turn into points, where the three legs of a U-shaped cable run, and where a
// cable ends once it is cut at a block. The point test is pure arithmetic and needs no drawing.
// The fixture's tests work on a drawing: one reads the drawn cables back from it, the other places
// a block reference there and trims cables held as local objects against it.
TEST(CFasDrawingUtilPointTest, ExtentsPointsByCode)
{
    const cad::Extents3d box({10, 20, 5}, {30, 60, 9});
    // Code 0 is the centre, 1 to 4 are the corners counterclockwise from the lower left, and 5 to
    // 8 the edge middles from the bottom one on. Codes outside 0 to 8 give the origin. The box
    // lies between z 5 and 9, yet the points come back at z 0.
    const struct {
        int code;
        cad::Point3d point;
    } cases[] = {{0, {20, 40, 0}}, {1, {10, 20, 0}}, {2, {30, 20, 0}}, {3, {30, 60, 0}}, {4, {10, 60, 0}},
                 {5, {20, 20, 0}}, {6, {30, 40, 0}}, {7, {20, 60, 0}}, {8, {10, 40, 0}}, {9, {0, 0, 0}},
                 {-1, {0, 0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(CFasDrawingUtil::GetExtentsPoint(box, c.code), c.point) << c.code;
}

class CFasDrawingUtilTest : public FasDrawingTest {};

TEST_F(CFasDrawingUtilTest, AUShapedCableRunsAtTheHigherOrLowerEndPlusTheOffset)
{
    struct Case {
        const char* name;
        bool higher;
        double offset;
        // The offset is signed and added to the chosen end's y: 500 + 100 = 600 for the higher
        // end, 200 - 50 = 150 for the lower.
        double runY;
    };
    for (const Case& c : {Case{"above the higher end", true, 100, 600}, Case{"below the lower end", false, -50, 150}}) {
        SCOPED_TRACE(c.name);
        // The count of three must cover this case's cables alone, so those of the case before have
        // to go.
        ClearDrawing();
        const cad::ObjectId last = CFasDrawingUtil::DrawUShapedCable({0, 200, 0}, {1000, 500, 0}, 2, c.higher, c.offset,
                                                                     L"0");
        EXPECT_FALSE(last.isNull());
        const std::vector<FasCable> cables = Cables();
        ASSERT_EQ(cables.size(), 3u);
        EXPECT_TRUE(HasCable({0, 200, 0}, {0, c.runY, 0}, 2));
        EXPECT_TRUE(HasCable({0, c.runY, 0}, {1000, c.runY, 0}, 2));
        EXPECT_TRUE(HasCable({1000, c.runY, 0}, {1000, 500, 0}, 2));
    }
}

TEST_F(CFasDrawingUtilTest, ACableIsCutBackToTheEdgeOfTheBlockItRunsInto)
{
    auto* square = new cad::Polyline();
    square->addVertexAt(0, {-100, -100});
    square->addVertexAt(1, {100, -100});
    square->addVertexAt(2, {100, 100});
    square->addVertexAt(3, {-100, 100});
    square->setClosed(true);
    const cad::ObjectId definition = CBlockUtil::AddBlockDef(L"方框", {square}, db());
    // The square reaches 100 to each side of its origin, so this reference covers x 900 to 1100
    // and y -100 to 100.
    const cad::ObjectId reference = CBlockUtil::InsertBlockRef(definition, {1000, 0, 0}, 0.0);
    struct Case {
        const char* name;
        bool atStart;
        cad::Point3d start, end;
    };
    for (const Case& c : {Case{"the end point moves", false, {0, 0, 0}, {900, 0, 0}},
                          Case{"the start point moves", true, {1100, 0, 0}, {2000, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        // The end to be trimmed lies at the block's centre, so the cable crosses one edge only: x
        // 900 coming from the left, x 1100 leaving to the right.
        OstrelCable cable(c.atStart ? cad::Point3d(1000, 0, 0) : cad::Point3d(0, 0, 0),
                          c.atStart ? cad::Point3d(2000, 0, 0) : cad::Point3d(1000, 0, 0));
        CFasDrawingUtil::TrimCableEndToBlock(&cable, reference, c.atStart);
        EXPECT_TRUE(cable.GetStartPoint().isEqualTo(c.start)) << cable.GetStartPoint().x;
        EXPECT_TRUE(cable.GetEndPoint().isEqualTo(c.end)) << cable.GetEndPoint().x;
    }
    // A cable that misses the block stays.
    OstrelCable away({0, 500, 0}, {800, 500, 0});
    CFasDrawingUtil::TrimCableEndToBlock(&away, reference, false);
    EXPECT_TRUE(away.GetEndPoint().isEqualTo({800, 500, 0}));
}
