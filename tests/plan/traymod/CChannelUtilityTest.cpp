/*
 * Exercises the helpers for cable trenches: selecting, intersecting, breaking and sorting them.
 * They work on vectors of trenches opened for writing, so a test opens them by id, calls the
 * helper and closes the vector before opening the same trenches again. Breaking may also insert a
 * new open trench into that vector, and closing the vector then covers the new piece too.
 */
#include "plan/tray/CChannelUtility.h"

#include "TrayModTestSupport.h"

#include "host/database/entities/Line.h"

#include <vector>

using traymod_test::Near;

class CChannelUtilityTest : public TrayModTest {
protected:
    // The width of 800 is set explicitly so that the breaking test can see it copied to the new
    // piece.
    cad::ObjectId addTrench(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
    {
        auto* pTrench = new OstrelChannel();
        pTrench->SetStartPoint(ptStart);
        pTrench->SetEndPoint(ptEnd);
        pTrench->SetWidth(800);
        return add(pTrench);
    }
    // Whoever calls this must pass the vector to CloseChannels; the trenches stay open for writing
    // until then.
    std::vector<OstrelChannel*> open(const cad::ObjectIdArray& ids)
    {
        std::vector<OstrelChannel*> channels;
        CChannelUtility::OpenChannels(ids, channels, cad::OpenMode::forWrite);
        return channels;
    }
};

TEST_F(CChannelUtilityTest, SelectingOpensTrenchesOnly)
{
    const cad::ObjectId trench = addTrench({0, 0, 0}, {1000, 0, 0});
    const cad::ObjectId line = add(new cad::Line({0, 500, 0}, {1000, 500, 0}));
    // The line is picked together with the trench but filtered out. Picking the line alone makes
    // the call return false with an empty vector.
    answers(pick(trench) + L" " + pick(line) + L"\n\n");
    std::vector<OstrelChannel*> channels;
    ASSERT_TRUE(CChannelUtility::SelectChannelsForWrite(channels, L"\n选择电缆沟:"));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->objectId(), trench);
    CChannelUtility::CloseChannels(channels);
    EXPECT_TRUE(isClosed(trench));

    channels.clear();
    answers(pick(line) + L"\n\n");
    EXPECT_FALSE(CChannelUtility::SelectChannelsForWrite(channels, L"\n选择电缆沟:"));
    EXPECT_TRUE(channels.empty());
}

TEST_F(CChannelUtilityTest, CommonIntersection)
{
    const cad::ObjectId first = addTrench({0, 0, 0}, {1000, 0, 0});
    const cad::ObjectId across = addTrench({500, -300, 0}, {500, -100, 0});
    const cad::ObjectId slanted = addTrench({300, 200, 0}, {700, -200, 0});
    const cad::ObjectId parallel = addTrench({0, 900, 0}, {1000, 900, 0});
    const cad::ObjectId elsewhere = addTrench({800, -50, 0}, {800, 50, 0});

    cad::Point3d pt;
    // The trenches are treated as endless lines: the second stops at y -100 yet meets the first at
    // (500, 0). The slanted one passes through the same point, and the parallel one is left out of
    // account instead of spoiling the result.
    std::vector<OstrelChannel*> channels = open({first, across, parallel, slanted});
    EXPECT_TRUE(CChannelUtility::GetCommonIntersection(channels, pt));
    EXPECT_TRUE(Near(pt, {500, 0, 0}));
    CChannelUtility::CloseChannels(channels);

    // The first two meet at x 500 but the last crosses at x 800, so there is no single common
    // point.
    channels = open({first, across, elsewhere});
    EXPECT_FALSE(CChannelUtility::GetCommonIntersection(channels, pt));
    CChannelUtility::CloseChannels(channels);

    // With parallels alone, or a single trench, no pair crosses and the result is false.
    for (const cad::ObjectIdArray& ids : {cad::ObjectIdArray{first, parallel}, cad::ObjectIdArray{first}}) {
        channels = open(ids);
        EXPECT_FALSE(CChannelUtility::GetCommonIntersection(channels, pt));
        CChannelUtility::CloseChannels(channels);
    }
}

TEST_F(CChannelUtilityTest, BreakingAtAPoint)
{
    const cad::ObjectId cut = addTrench({0, 0, 0}, {1000, 0, 0});
    const cad::ObjectId beyond = addTrench({1200, 0, 0}, {2000, 0, 0});
    std::vector<OstrelChannel*> channels = open({cut, beyond});
    // Off the trench: cut at the foot of the perpendicular; beyond the second
    // one's end: that one stays whole.
    CChannelUtility::BreakChannelsAt(channels, {400, 300, 0});
    // The new piece is inserted directly behind the trench it was cut from, so a loop over the
    // vector by index has to allow for it. The original keeps its id and its start, and the piece
    // takes the rest.
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0]->objectId(), cut);
    EXPECT_TRUE(Near(channels[0]->GetEndPoint(), {400, 0, 0}));
    EXPECT_TRUE(Near(channels[1]->GetStartPoint(), {400, 0, 0}));
    EXPECT_TRUE(Near(channels[1]->GetEndPoint(), {1000, 0, 0}));
    EXPECT_EQ(channels[1]->GetWidth(), 800);
    EXPECT_EQ(channels[2]->objectId(), beyond);
    EXPECT_TRUE(Near(channels[2]->GetStartPoint(), {1200, 0, 0}));
    EXPECT_TRUE(Near(channels[2]->GetEndPoint(), {2000, 0, 0}));
    CChannelUtility::CloseChannels(channels);
    EXPECT_EQ(idsOf<OstrelChannel>().size(), 3u);
}

TEST_F(CChannelUtilityTest, BreakingKeepsTheTrenchWhenThePieceIsRefused)
{
    // Model space held open by someone else refuses the new piece.
    const cad::ObjectId id = addTrench({0, 0, 0}, {1000, 0, 0});
    std::vector<OstrelChannel*> channels = open({id});
    // Holding model space for writing makes a second open for writing fail, so the new piece
    // cannot be added.
    cad::ObjectGuard<cad::BlockTableRecord> spaceHeld(db()->modelSpaceId(), cad::OpenMode::forWrite);
    CChannelUtility::BreakChannelsAt(channels, {400, 0, 0});
    spaceHeld.close();
    ASSERT_EQ(channels.size(), 1u);
    // The trench may be shortened only once its other half is in the drawing. In the wrong order
    // this refusal would lose the length from 400 to 1000.
    EXPECT_TRUE(Near(channels[0]->GetEndPoint(), {1000, 0, 0}));
    CChannelUtility::CloseChannels(channels);
    EXPECT_EQ(idsOf<OstrelChannel>().size(), 1u);
}

TEST_F(CChannelUtilityTest, SortingAroundTheJunctionAndParallels)
{
    const cad::ObjectId east = addTrench({0, 0, 0}, {1000, 0, 0});
    // Drawn towards the origin on purpose: the angle is measured away from the junction, not from
    // start to end.
    const cad::ObjectId north = addTrench({0, 1000, 0}, {0, 0, 0});
    std::vector<OstrelChannel*> channels = open({east, north});
    // Away from the junction at the origin: east 0, north pi/2.
    EXPECT_TRUE(CChannelUtility::CompareByAngle(channels[1], channels[0]));
    CChannelUtility::SortByAngle(channels);
    EXPECT_EQ(channels[0]->objectId(), north);
    EXPECT_FALSE(CChannelUtility::AreParallel(channels[0], channels[1]));
    CChannelUtility::CloseChannels(channels);

    // Two trenches on one line that do not meet: the junction is the
    // midpoint of their nearest ends (1500), so the west one points at pi.
    const cad::ObjectId west = addTrench({1000, 0, 0}, {0, 0, 0});
    const cad::ObjectId far = addTrench({2000, 0, 0}, {3000, 0, 0});
    channels = open({far, west});
    // Seen from 1500, the west trench has angle pi and the far one 0, so west comes first.
    EXPECT_TRUE(CChannelUtility::CompareByAngle(channels[1], channels[0]));
    EXPECT_TRUE(CChannelUtility::AreParallel(channels[0], channels[1]));
    CChannelUtility::CloseChannels(channels);
}
