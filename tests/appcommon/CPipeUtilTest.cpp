#include "appcommon/CPipeUtil.h"

#include "entities/device/CableEntityTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Device blocks in a drawing: a circle of radius 50 with two attributes,
// a square of 100 around its insertion point, and a circle of radius 100.
class CPipeUtilTest : public CableEntityTest {
protected:
    void SetUp() override
    {
        CableEntityTest::SetUp();
        const cad::ObjectId tagged = CBlockUtil::AddBlockDef(
            L"带属性",
            {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 50.0),
             new cad::AttributeDefinition({30, 40, 0}, L"1", L"NAME", L"名称"),
             new cad::AttributeDefinition({70, -40, 0}, L"2", L"CODE", L"编号")},
            db());
        const cad::ObjectId squareBlock = CBlockUtil::AddBlockDef(
            L"方框", {CPolylineUtil::NewPolyline(cad::Point2dArray{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true)},
            db());
        const cad::ObjectId ringBlock = CBlockUtil::AddBlockDef(
            L"圆框", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100.0)}, db());
        tagged_ = CBlockUtil::InsertBlockRefWithAttribute(tagged, {0, 0, 0}, 1.0, 0.0);
        square_ = CBlockUtil::InsertBlockRef(squareBlock, {1000, 0, 0}, 0.0);
        ring_ = CBlockUtil::InsertBlockRef(ringBlock, {500, 1000, 0}, 0.0);
    }

    static void ExpectVerts(const CableCurve& curve, const cad::Point2dArray& verts)
    {
        const cad::Point2dArray actual = curve.GetVerts();
        ASSERT_EQ(actual.size(), verts.size());
        for (std::size_t i = 0; i < verts.size(); ++i)
            EXPECT_TRUE(actual[i].isEqualTo(verts[i], kCableTol)) << i << ": " << actual[i].x << "," << actual[i].y;
    }

    cad::ObjectId tagged_, square_, ring_;
};

TEST_F(CPipeUtilTest, PathEndsMoveOntoBlocks)
{
    // From the tagged block's insertion point to inside the square: the start
    // goes to the path point of the attribute farther along, the end to the
    // crossing of the square reached first.
    OstrelCablePath path({0, 0, 2800}, {1030, 0, 2800});
    cad::Point3d moved = CPipeUtil::MovePathEndToBlock(&path, true, tagged_);
    EXPECT_TRUE(moved.isEqualTo({70, 0, 2800}, kCableTol)) << moved.x;
    moved = CPipeUtil::MovePathEndToBlock(&path, false, square_);
    EXPECT_TRUE(moved.isEqualTo({950, 0, 2800}, kCableTol)) << moved.x;
    ExpectVerts(path, {{70, 0}, {950, 0}});

    // Ending short of the square: the path extended meets it, but no point of
    // the path lies nearer than the end itself.
    OstrelCablePath shortPath({0, 0, 0}, {900, 0, 0});
    moved = CPipeUtil::MovePathEndToBlock(&shortPath, false, square_);
    EXPECT_TRUE(moved.isEqualTo({900, 0, 0}, kCableTol));

    // A block that does not open, or that the path never meets: unchanged.
    OstrelCablePath away({0, 500, 0}, {200, 500, 0});
    for (const cad::ObjectId& block : {cad::ObjectId(), square_}) {
        EXPECT_TRUE(CPipeUtil::MovePathEndToBlock(&away, false, block).isEqualTo({200, 500, 0}));
        EXPECT_TRUE(CPipeUtil::MovePathEndToBlock(&away, true, block).isEqualTo({0, 500, 0}));
        ExpectVerts(away, {{0, 500}, {200, 500}});
    }
}

TEST_F(CPipeUtilTest, CablesAreCutAtBlockOutlines)
{
    // From the square's centre, bending round an arc, into the ring: cut where
    // it leaves the square and where it enters the ring.
    OstrelCable cable({1000, 0, 3000}, {500, 0, 3000});
    cable.SetBulges({0.0, std::tan(std::numbers::pi / 8)});
    cable.AppendVert({0, 500}, 0.0);
    cable.AppendVert({0, 1000}, 0.0);
    cable.AppendVert({500, 1000}, 0.0);
    cad::Point3d cut = CPipeUtil::TrimCableEndToBlock(&cable, true, square_);
    EXPECT_TRUE(cut.isEqualTo({950, 0, 3000}, kCableTol)) << cut.x;
    cut = CPipeUtil::TrimCableEndToBlock(&cable, false, ring_);
    EXPECT_TRUE(cut.isEqualTo({400, 1000, 3000}, kCableTol)) << cut.x;
    ExpectVerts(cable, {{950, 0}, {500, 0}, {0, 500}, {0, 1000}, {400, 1000}});
    const cad::DoubleArray bulges = cable.GetBulges();
    ASSERT_EQ(bulges.size(), 5u);
    EXPECT_DOUBLE_EQ(bulges[0], 0.0);
    EXPECT_NEAR(bulges[1], std::tan(std::numbers::pi / 8), 1e-9);
    EXPECT_DOUBLE_EQ(bulges[2], 0.0);
    EXPECT_DOUBLE_EQ(bulges[3], 0.0);

    // Straight cables along y = 1000 through the ring (300 to 700) or along
    // y = 0 through the tagged circle (-50 to 50): cut at the first entry
    // (end) or the last exit (start); a cut at an end vertex, a block that
    // meets nothing or does not open leave the cable whole. Attributes do
    // not count for cables.
    const cad::ObjectId none;
    struct Case {
        double from, to, y;
        bool atStart;
        const cad::ObjectId& block;
        double cutX, keptFrom, keptTo;
    } cases[] = {
        {0, 700, 1000, false, ring_, 400, 0, 400},   // crossing twice
        {0, 400, 1000, false, ring_, 400, 0, 400},   // ending on the outline
        {450, 550, 1000, true, ring_, 450, 450, 550}, // wholly inside
        {0, 300, 0, true, tagged_, 50, 50, 300},
        {0, 300, 0, false, ring_, 300, 0, 300},
        {0, 300, 0, false, none, 300, 0, 300},
    };
    for (const Case& c : cases) {
        OstrelCable straight({c.from, c.y, 0}, {c.to, c.y, 0});
        cut = CPipeUtil::TrimCableEndToBlock(&straight, c.atStart, c.block);
        EXPECT_TRUE(cut.isEqualTo({c.cutX, c.y, 0}, kCableTol)) << c.from << " " << c.to << ": " << cut.x;
        ExpectVerts(straight, {{c.keptFrom, c.y}, {c.keptTo, c.y}});
    }
}
