#include "appcommon/CBridgeUtility.h"

#include "appcommon/CLayerManager.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/BridgeTestSupport.h"

#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// Runs in a drawing, opened for write as the commands hold them.
class CBridgeUtilityGroupsTest : public BridgeTest {
protected:
    void TearDown() override
    {
        CBridgeUtility::CloseBridges(open_);
        BridgeTest::TearDown();
    }

    // A run added to the drawing and opened for write (closed at the end).
    OstrelBridge* Run(const cad::Point3d& start, const cad::Point3d& end, double width = 100.0)
    {
        OstrelBridge* pRun = NewRun(start, end);
        pRun->SetWidth(width);
        CBridgeUtility::OpenBridges({add(pRun)}, open_, cad::OpenMode::forWrite);
        return open_.back();
    }
    // Takes over runs the code under test opened, for closing.
    void Adopt(const CBridgeUtility::BridgeGroups& groups)
    {
        for (const auto& group : groups)
            for (OstrelBridge* pRun : group)
                if (std::find(open_.begin(), open_.end(), pRun) == open_.end())
                    open_.push_back(pRun);
    }
    // The new run of the id, copied out of the drawing.
    std::unique_ptr<OstrelBridge> Made(cad::ObjectId id) const
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        EXPECT_TRUE(run);
        if (!run)
            return nullptr;
        EXPECT_EQ(run->layer(), TrayLayer());
        auto copy = std::make_unique<OstrelBridge>();
        *copy = *run.object();
        return copy;
    }
    std::wstring TrayLayer() const
    {
        return CLayerManager::GetInstance()->GetLayerInfo(L"桥架", false, db()).m_strLayerName;
    }
    static void ExpectEnds(const OstrelBridge* pRun, const cad::Point3d& start, const cad::Point3d& end)
    {
        const cad::Tol tol(1e-6, 1e-6);
        EXPECT_TRUE(pRun->GetStartPoint().isEqualTo(start, tol)) << pRun->GetStartPoint().x << "," << pRun->GetStartPoint().y << "," << pRun->GetStartPoint().z;
        EXPECT_TRUE(pRun->GetEndPoint().isEqualTo(end, tol)) << pRun->GetEndPoint().x << "," << pRun->GetEndPoint().y << "," << pRun->GetEndPoint().z;
    }

    CBridgeUtility::BridgeList open_;
};

using Groups = CBridgeUtility::BridgeGroups;

TEST_F(CBridgeUtilityGroupsTest, GroupsAndIds)
{
    OstrelBridge* a = Run({0, 0, 0}, {1000, 0, 0});
    OstrelBridge* b = Run({0, 500, 3000}, {1000, 500, 3000});
    OstrelBridge* c = Run({0, 900, 1000}, {1000, 900, 1000});
    const cad::ObjectId line = add(new cad::Line({0, 0, 0}, {1, 1, 0}));

    // Three groups give three id lists, whatever they hold.
    CBridgeUtility::IdGroups ids{{cad::ObjectId()}};
    CBridgeUtility::GetGroupIds({{a, b}, {}, {c}}, ids);
    EXPECT_EQ(ids, (CBridgeUtility::IdGroups{{a->objectId(), b->objectId()}, {}, {c->objectId()}}));

    // Groups of which nothing opens are left out; the output is replaced.
    const cad::ObjectId aId = a->objectId(), bId = b->objectId(), cId = c->objectId();
    CBridgeUtility::CloseBridges(open_);
    open_.clear();
    Groups groups{{nullptr}};
    ASSERT_TRUE(CBridgeUtility::OpenBridgeGroups({{aId, bId}, {line}, {cId}}, groups, cad::OpenMode::forWrite));
    ASSERT_EQ(groups.size(), 2u);
    Adopt(groups);
    EXPECT_EQ(groups[0].size(), 2u);
    CBridgeUtility::SortGroupsByElevationDescending(groups);
    EXPECT_EQ(groups[0][0]->objectId(), bId);
    EXPECT_FALSE(CBridgeUtility::OpenBridgeGroups({{line}}, groups, cad::OpenMode::forRead));
    EXPECT_TRUE(groups.empty());

    // Four groups coloured 0, 1, 3 and 4; by layer 256.
    OstrelBridge* d = Run({0, 0, 0}, {0, 1000, 0});
    const Groups four{{open_[0]}, {open_[1]}, {open_[2]}, {d}};
    CBridgeUtility::ColorGroups(four, false);
    EXPECT_EQ(open_[0]->colorIndex(), 0);
    EXPECT_EQ(open_[1]->colorIndex(), 1);
    EXPECT_EQ(open_[2]->colorIndex(), 3);
    EXPECT_EQ(d->colorIndex(), 4);
    CBridgeUtility::ColorGroups(four, true);
    EXPECT_EQ(d->colorIndex(), 256);

    CBridgeUtility::CloseBridgeGroups({{open_[0], open_[1]}, {open_[2]}});
    EXPECT_TRUE(isClosed(aId) && isClosed(bId) && isClosed(cId));
    open_ = {d};

    // An id repeated side by side goes twice.
    cad::ObjectIdArray list{aId, bId, bId, cId, bId};
    CBridgeUtility::RemoveIds(list, {bId, line});
    EXPECT_EQ(list, (cad::ObjectIdArray{aId, cId}));

    EXPECT_TRUE(CBridgeUtility::IsIdArrayValid({}));
    EXPECT_TRUE(CBridgeUtility::AreIdGroupsValid({{aId, line}, {}}));
    EXPECT_FALSE(CBridgeUtility::AreIdGroupsValid({{aId}, {cId, cad::ObjectId()}}));
    {
        cad::ObjectGuard<cad::Entity> erased(line, cad::OpenMode::forWrite);
        erased->erase();
    }
    EXPECT_FALSE(CBridgeUtility::IsIdArrayValid({aId, line}));
}

TEST_F(CBridgeUtilityGroupsTest, GroupingByDirection)
{
    OstrelBridge* alongX = Run({0, 0, 0}, {1000, 0, 0});
    OstrelBridge* alongY = Run({0, 0, 0}, {0, 1000, 0});
    OstrelBridge* backX = Run({1000, 300, 2000}, {0, 300, 2000});

    // Taken from the back; parallel in plan either way.
    EXPECT_EQ(CBridgeUtility::GroupParallelBridges({alongX, alongY, backX}), (Groups{{backX, alongX}, {alongY}}));

    // Two runs pair when parallel either way; more join only runs pointing
    // their way within 60 degrees.
    EXPECT_EQ(CBridgeUtility::GroupCodirectionalBridges({alongX, backX}), (Groups{{alongX, backX}}));
    OstrelBridge* diagonal = Run({0, 0, 0}, {1000, 1000, 0});
    OstrelBridge* steep = Run({0, 0, 0}, {1000, 1800, 0});
    EXPECT_EQ(CBridgeUtility::GroupCodirectionalBridges({alongX, backX, diagonal, steep, alongY}),
              (Groups{{alongX, diagonal}, {backX}, {steep, alongY}}));
    EXPECT_TRUE(CBridgeUtility::GroupCodirectionalBridges({}).empty());

    EXPECT_TRUE(CBridgeUtility::IsParallelVector({1, 0, 0}, {-2, 1e-6, 0}));
    EXPECT_FALSE(CBridgeUtility::IsParallelVector({1, 0, 0}, {1, 1e-3, 0}));
    OstrelBridge* sloped = Run({0, 0, 0}, {1000, 0, 800});
    EXPECT_TRUE(CBridgeUtility::GetPlanDirection(sloped).isEqualTo({1000, 0, 0}));
    EXPECT_EQ(CBridgeUtility::GroupParallelBridges({sloped, alongX}), (Groups{{alongX, sloped}}));
    EXPECT_EQ(CBridgeUtility::GroupCodirectionalBridges({sloped, alongX}), (Groups{{sloped}, {alongX}}));
}

TEST_F(CBridgeUtilityGroupsTest, GroupingAroundTheCentre)
{
    // Three level runs across x = 0 at y = -500, 0 and 500, and two along
    // y off to the right: the centre is (0, 0, ...) up to the right ones.
    OstrelBridge* low = Run({-1000, -500, 1000}, {1000, -500, 1000});
    OstrelBridge* middle = Run({-1000, 0, 3000}, {1000, 0, 3000});
    OstrelBridge* high = Run({-1000, 500, 2000}, {1000, 500, 2000});
    // The centre is the mean of the midpoints: (0, 0, 2000); each run's
    // nearest point to it is its midpoint, so all go to the first group,
    // highest first.
    EXPECT_EQ(CBridgeUtility::GroupBridgesAroundCentre({low, middle, high}), (Groups{{middle, high, low}}));

    // Runs off to one side go together, those off to the other join the
    // runs through the centre. Taken from the back: right2 sets the side.
    OstrelBridge* right1 = Run({3000, 0, 0}, {4000, 0, 0});
    OstrelBridge* right2 = Run({3000, 200, 500}, {4000, 200, 500});
    OstrelBridge* left = Run({-4000, 0, 0}, {-3000, 0, 0});
    EXPECT_EQ(CBridgeUtility::GroupBridgesAroundCentre({left, right1, right2}), (Groups{{left}, {right2, right1}}));
    EXPECT_EQ(CBridgeUtility::GroupBridgesAroundCentre({right1, right2}).size(), 1u);
    EXPECT_TRUE(CBridgeUtility::GroupBridgesAroundCentre({}).empty());
}

TEST_F(CBridgeUtilityGroupsTest, SplittingOneRun)
{
    // Crossed 150 from its start (not more than twice its width of 100): not
    // split; it already runs away from the crossing.
    OstrelBridge* run = Run({0, 0, 3000}, {1000, 0, 3000});
    CBridgeUtility::BridgeList arm1, arm2;
    EXPECT_FALSE(CBridgeUtility::SplitBridgeAtPoint(run, {150, 40, 0}, arm1, arm2));
    ExpectEnds(run, {0, 0, 3000}, {1000, 0, 3000});
    EXPECT_EQ(arm1, (CBridgeUtility::BridgeList{run}));
    // Crossed near its end: turned to run away; pointing against the first
    // arm, so into the second.
    OstrelBridge* other = Run({0, 500, 3000}, {1000, 500, 3000});
    EXPECT_FALSE(CBridgeUtility::SplitBridgeAtPoint(other, {900, 500, 0}, arm1, arm2));
    ExpectEnds(other, {1000, 500, 3000}, {0, 500, 3000});
    EXPECT_EQ(arm2, (CBridgeUtility::BridgeList{other}));

    // Crossed in the middle: two runs away from the cut, each keeping the
    // run's elevation there (the sloped one's halfway up).
    const int before = CDwgDatabaseUtil::GetEntityCount(db());
    OstrelBridge* sloped = Run({0, 1000, 1000}, {1000, 1000, 2000});
    CBridgeUtility::BridgeList cut1, cut2;
    ASSERT_TRUE(CBridgeUtility::SplitBridgeAtPoint(sloped, {500, 1200, 0}, cut1, cut2));
    ASSERT_EQ(cut1.size(), 1u);
    ASSERT_EQ(cut2.size(), 1u);
    Adopt({cut2});
    EXPECT_EQ(cut1[0], sloped);
    ExpectEnds(sloped, {500, 1000, 1500}, {0, 1000, 1000});
    ExpectEnds(cut2[0], {500, 1000, 1500}, {1000, 1000, 2000});
    EXPECT_TRUE(cut2[0]->isWriteEnabled());
    EXPECT_EQ(cut2[0]->layer(), TrayLayer());
    EXPECT_DOUBLE_EQ(cut2[0]->GetWidth(), 100.0);
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), before + 2);

    // With the first arm pointing the other way the cut-off start half goes
    // to the second arm.
    OstrelBridge* next = Run({1000, 1500, 0}, {0, 1500, 0});
    ASSERT_TRUE(CBridgeUtility::SplitBridgeAtPoint(next, {500, 1500, 0}, cut1, cut2));
    Adopt({cut1});
    EXPECT_EQ(cut2.back(), next);
    ExpectEnds(next, {500, 1500, 0}, {1000, 1500, 0});
    ExpectEnds(cut1.back(), {500, 1500, 0}, {0, 1500, 0});

    // A drawing that takes no new run (the document not locked for the
    // command) keeps the run whole: it is only turned away from the point.
    OstrelBridge* kept = Run({1000, 2000, 0}, {0, 2000, 0});
    unlock();
    CBridgeUtility::BridgeList whole1, whole2;
    EXPECT_FALSE(CBridgeUtility::SplitBridgeAtPoint(kept, {300, 2000, 0}, whole1, whole2));
    ExpectEnds(kept, {0, 2000, 0}, {1000, 2000, 0});
    EXPECT_EQ(whole1, (CBridgeUtility::BridgeList{kept}));
}

TEST_F(CBridgeUtilityGroupsTest, SplittingACrossingIntoArms)
{
    // Two level runs along x at different heights crossed by one along y.
    OstrelBridge* east1 = Run({-1000, 0, 3000}, {1000, 0, 3000});
    OstrelBridge* east2 = Run({1000, 300, 2500}, {-1000, 300, 2500});
    OstrelBridge* north = Run({200, -1000, 2000}, {200, 1000, 2000});
    const Groups arms = CBridgeUtility::SplitGroupsAtCrossing({{}, {east1, east2}, {north}});
    Adopt(arms);
    ASSERT_EQ(arms.size(), 4u);
    // The x bundle: its runs towards -x first (the first run's own half),
    // highest first, then those towards +x; then the y run's two halves.
    ASSERT_EQ(arms[0].size(), 2u);
    ASSERT_EQ(arms[1].size(), 2u);
    EXPECT_EQ(arms[0][0], east1);
    ExpectEnds(east1, {200, 0, 3000}, {-1000, 0, 3000});
    ExpectEnds(arms[0][1], {200, 300, 2500}, {-1000, 300, 2500});
    ExpectEnds(arms[1][0], {200, 0, 3000}, {1000, 0, 3000});
    EXPECT_EQ(arms[1][1], east2);
    ExpectEnds(east2, {200, 300, 2500}, {1000, 300, 2500});
    EXPECT_EQ(arms[2], (CBridgeUtility::BridgeList{north}));
    ExpectEnds(north, {200, 0, 2000}, {200, -1000, 2000});
    ASSERT_EQ(arms[3].size(), 1u);
    ExpectEnds(arms[3][0], {200, 0, 2000}, {200, 1000, 2000});

    // Fewer than two groups with runs, or first runs that never meet: no
    // arms, nothing changed.
    OstrelBridge* alone = Run({0, 5000, 0}, {1000, 5000, 0});
    OstrelBridge* beside = Run({0, 6000, 0}, {1000, 6000, 0});
    EXPECT_TRUE(CBridgeUtility::SplitGroupsAtCrossing({{alone}, {}}).empty());
    EXPECT_TRUE(CBridgeUtility::SplitGroupsAtCrossing({{alone}, {beside}}).empty());
    ExpectEnds(alone, {0, 5000, 0}, {1000, 5000, 0});
}

TEST_F(CBridgeUtilityGroupsTest, ConnectingTwoRuns)
{
    OstrelBridge* a = Run({0, 0, 0}, {1000, 0, 0}, 200);
    OstrelBridge* b = Run({3000, 0, 500}, {1500, 0, 500}, 300);
    a->SetName(L"槽式桥架");
    b->SetName(L"盘式桥架");
    const auto joined = Made(CBridgeUtility::CreateConnectingBridge(a, b));
    ASSERT_TRUE(joined);
    ExpectEnds(joined.get(), {1000, 0, 0}, {1500, 0, 500});
    EXPECT_DOUBLE_EQ(joined->GetWidth(), 300.0);
    EXPECT_EQ(joined->GetName(), L"盘式桥架");

    // Equal widths: the first run's fields.
    b->SetWidth(200);
    EXPECT_EQ(Made(CBridgeUtility::CreateConnectingBridge(a, b))->GetName(), L"槽式桥架");

    // Runs 0.1 apart, or without width, get none.
    OstrelBridge* touching = Run({1000.05, 0, 0}, {2000, 0, 0});
    EXPECT_TRUE(CBridgeUtility::CreateConnectingBridge(a, touching).isNull());
    a->SetWidth(0);
    b->SetWidth(0);
    EXPECT_TRUE(CBridgeUtility::CreateConnectingBridge(a, b).isNull());

    // Pairs by elevation; the pair is left as it is, and every run closed.
    const cad::ObjectId aId = a->objectId(), bId = b->objectId(), touchingId = touching->objectId();
    CBridgeUtility::CloseBridges(open_);
    open_.clear();
    CBridgeUtility::ConnectBridgeLists({aId, touchingId}, {bId});
    EXPECT_TRUE(isClosed(aId) && isClosed(bId) && isClosed(touchingId));
    CBridgeUtility::OpenBridges({aId, bId}, open_, cad::OpenMode::forRead);
    ExpectEnds(open_[0], {0, 0, 0}, {1000, 0, 0});
    ExpectEnds(open_[1], {3000, 0, 500}, {1500, 0, 500});
}

TEST_F(CBridgeUtilityGroupsTest, LinkingAPointOntoARun)
{
    const double tan30 = std::tan(std::numbers::pi / 6);
    struct Case {
        cad::Point3d point;
        double runIn; // from the point's foot towards the end
    } cases[] = {
        {{1000, 100, 3000}, 1.5 * 100 / tan30}, // 1000 left: 30 degrees, about 259.8
        {{1840, 100, 3000}, 1.5 * 100},         // 160 left: 45 degrees
        {{1900, 100, 3000}, 1.5 * 100 * tan30}, // 100 left: 60 degrees
        {{1950, 100, 3000}, 0.0},               // 50 left: straight onto it
        {{500, -200, 3000}, 1.5 * 200 / tan30}, // from the other side
    };
    for (const Case& c : cases) {
        OstrelBridge* run = Run({0, 0, 3000}, {2000, 0, 3000});
        const cad::Point3d meet(c.point.x + c.runIn, 0, 3000);
        const auto link = Made(CBridgeUtility::LinkPointToBridge(run, c.point));
        ASSERT_TRUE(link) << c.point.x;
        ExpectEnds(link.get(), c.point, meet);
        ExpectEnds(run, meet, {2000, 0, 3000});
    }

    // A point on the line short of the end becomes the start; none is made.
    OstrelBridge* run = Run({0, 0, 3000}, {2000, 0, 3000});
    EXPECT_TRUE(CBridgeUtility::LinkPointToBridge(run, {-500, 0, 3000}).isNull());
    ExpectEnds(run, {-500, 0, 3000}, {2000, 0, 3000});
    // A point beyond the end would give a run of no length: nothing changes.
    const int count = CDwgDatabaseUtil::GetEntityCount(db());
    EXPECT_TRUE(CBridgeUtility::LinkPointToBridge(run, {2500, 0, 3000}).isNull());
    ExpectEnds(run, {-500, 0, 3000}, {2000, 0, 3000});
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), count);
    // A drawing that takes no new run leaves the run as it was.
    unlock();
    EXPECT_TRUE(CBridgeUtility::LinkPointToBridge(run, {1000, 100, 3000}).isNull());
    ExpectEnds(run, {-500, 0, 3000}, {2000, 0, 3000});
}
