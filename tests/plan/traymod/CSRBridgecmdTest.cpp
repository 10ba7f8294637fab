/*
 * Checks the command that joins two groups of facing tray runs with reducers. Each test draws its
 * runs, queues the two selections as scripted answers, executes the command, and then reads back
 * the run ends and the reducers left in the drawing. The answers must be queued before Execute,
 * since the command takes its selections from them.
 */
#include "plan/tray/CSRBridgecmd.h"

#include "TrayModTestSupport.h"

#include "host/database/Entity.h"

#include <string>

using traymod_test::Near;

class CSRBridgecmdTest : public TrayModTest {
protected:
    void reduce(const std::wstring& first, const std::wstring& second)
    {
        // The empty line after each group's picks ends that selection.
        answers(first + L"\n\n" + second + L"\n\n");
        CSRBridgecmd().Execute();
    }
};

TEST_F(CSRBridgecmdTest, FacingEndsPulledAboutTheirMidpointFromWiderToNarrower)
{
    // Far apart: both runs grow to 250 on each side of the midpoint 1500.
    const cad::ObjectId narrow = addRun({0, 0, 3000}, {1000, 0, 3000}, 200);
    const cad::ObjectId wide = addRun({4000, 0, 3000}, {2000, 0, 3000}, 400);
    reduce(pick(narrow), pick(wide));
    EXPECT_TRUE(Near(Reading<OstrelBridge>(narrow)->GetEndPoint(), {1250, 0, 3000}));
    EXPECT_TRUE(Near(Reading<OstrelBridge>(wide)->GetEndPoint(), {1750, 0, 3000}));
    const auto reducers = idsOf<OstrelSRBridge>();
    ASSERT_EQ(reducers.size(), 1u);
    Reading<OstrelSRBridge> reducer(reducers[0]);
    EXPECT_TRUE(Near(reducer->GetStartPoint(), {1750, 0, 3000}));
    EXPECT_EQ(reducer->GetStartWidth(), 400);
    EXPECT_EQ(reducer->GetEndWidth(), 200);
    EXPECT_EQ(reducer->GetLength(), 500);
    EXPECT_LT(reducer->GetDirection().x, 0);
    EXPECT_EQ(reducer->layer(), L"桥架");
}

TEST_F(CSRBridgecmdTest, EqualWidthsStartAtTheSecondGroupAndElevationsMustAgree)
{
    const cad::ObjectId a = addRun({0, 0, 0}, {1000, 0, 0});
    const cad::ObjectId b = addRun({1600, 0, 0}, {3000, 0, 0});
    // Against the first run at level 0 a difference of 0.000009 is accepted and 0.00001 is not, so
    // three candidates give two reducers and this one keeps its start at 1600.
    const cad::ObjectId apart = addRun({1600, 0, 0.00001}, {3000, 0, 0.00001});
    const cad::ObjectId close = addRun({1600, 500, 0.000009}, {3000, 500, 0.000009});
    reduce(pick(a), pick(b) + L" " + pick(apart) + L" " + pick(close));
    const auto reducers = idsOf<OstrelSRBridge>();
    ASSERT_EQ(reducers.size(), 2u);
    Reading<OstrelSRBridge> first(reducers[0]);
    // Paired in elevation order: the highest of the second group first.
    EXPECT_LT(first->GetDirection().x, 0);
    EXPECT_TRUE(Near(Reading<OstrelBridge>(apart)->GetStartPoint(), {1600, 0, 0.00001}));
}

TEST_F(CSRBridgecmdTest, EmptyGroupCancels)
{
    const cad::ObjectId a = addRun({0, 0, 0}, {1000, 0, 0});
    // The first selection holds one run; the second is ended with nothing picked.
    answers(pick(a) + L"\n\n\n");
    CSRBridgecmd().Execute();
    EXPECT_TRUE(printed(L"\n取消."));
    EXPECT_TRUE(idsOf<OstrelSRBridge>().empty());
}
