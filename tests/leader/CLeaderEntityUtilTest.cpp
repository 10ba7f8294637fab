/*
 * Checks that a leader can be created from two prompted points and that cancelling creates
 * nothing. Each test queues the prompt answers first, calls Add and then opens the returned id to
 * read the stored fields. Add returns a null id when a prompt is cancelled, so the tests check
 * both the id and the drawing's entity count.
 */
#include "LeaderTestSupport.h"

#include "leader/CLeaderEntityUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"

class LeaderEntityUtilTest : public LeaderTest {};

// The shoulder runs away from the tip along the UCS X axis, as long as the
// widest line plus half the text height; a missing layer is made white.
TEST_F(LeaderEntityUtilTest, AddPostsALeaderFromTwoPoints)
{
    const cad::ObjectId styleId = CTextStyleUtil::GetAt(L"Standard", db());
    const struct {
        const wchar_t* second;
        // From the tip at x = 20, a second point at x = -10 lies to the left and turns the
        // shoulder by pi; one at x = 30 lies to the right and keeps it at 0.
        double rotation;
    } cases[] = {{L"-10,5", CMathUtil::PI()}, {L"30,5", 0.0}};
    for (const auto& c : cases) {
        answers(std::wstring(L"20,0\n") + c.second + L"\n");
        const cad::ObjectId id =
            CLeaderEntityUtil::Add({L"上面的字", L"m{2^3}"}, {L"下"}, 2.5, 0.8, styleId, L"引线");
        ASSERT_FALSE(id.isNull());
        EXPECT_TRUE(printed(L"指定第一点:"));
        EXPECT_TRUE(printed(L"指定第二点:"));
        cad::ObjectGuard<OstrelLeader> leader(id, cad::OpenMode::forRead);
        ASSERT_TRUE(leader);
        EXPECT_TRUE(leader->GetStartPoint().isEqualTo({20, 0, 0}));
        EXPECT_DOUBLE_EQ(leader->GetRotation(), c.rotation);
        // With a text height of 2.5 the margin is 1.25, and the top line is the widest.
        EXPECT_NEAR(leader->GetLength(), MeasuredWidth(L"上面的字", 2.5, 0.8) + 0.5 * 2.5, 1e-12);
        EXPECT_EQ(leader->GetTextStyle(), styleId);
        EXPECT_EQ(leader->GetStartPointMark(), OstrelLeader::kNone);
        EXPECT_EQ(leader->GetBottomText(), std::vector<std::wstring>{L"下"});
        EXPECT_EQ(leader->layer(), L"引线");
    }
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"引线", db()), cad::OpenMode::forRead);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->color().colorIndex(), 7);
}

TEST_F(LeaderEntityUtilTest, OneTextAndCancelledPrompts)
{
    answers(L"0,0\n10,0\n");
    const cad::ObjectId id = CLeaderEntityUtil::Add(L"单行", 3.5, 0.7, cad::ObjectId(), L"0");
    cad::ObjectGuard<OstrelLeader> leader(id, cad::OpenMode::forRead);
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->GetTopText(), std::vector<std::wstring>{L"单行"});
    EXPECT_TRUE(leader->GetBottomText().empty());
    // Closes the leader opened for reading before the drawing is used again.
    leader.close();

    // Counted after the successful Add, so the leader already there does not matter. The scripts
    // cancel at the first and at the second prompt; neither may leave a half-made entity.
    const int before = CDwgDatabaseUtil::GetEntityCount(db());
    for (const wchar_t* script : {L"*cancel*\n", L"0,0\n*cancel*\n"}) {
        answers(script);
        EXPECT_TRUE(CLeaderEntityUtil::Add({L"x"}, {}, 3.5, 0.7, cad::ObjectId(), L"0").isNull());
    }
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), before);
}
