/*
 * Tests the dialog that edits one tray run and the command that resizes many, with the drawing at
 * scale 2, so that one unit stands for 2 mm. Dialog values are in real sizes and must be halved on
 * the way into the drawing. The batch command also replaces elbows, provided that the runs they
 * join are selected too. The elbows are built with the real fitting builder, because the command
 * has to find out which runs belong to them.
 */
#include "plan/tray/CBatchEditBridgeWidthCmd.h"
#include "plan/tray/CBridgeLinkUtil.h"
#include "plan/tray/CEditBridgeCmd.h"

#include "TrayModTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"

#include <vector>

// The editing commands with their dialogs, on a copy of the staged project
// database (its catalog starts with 槽式桥架100*50).
class CEditBridgeCmdTest : public TrayModCatalogTest {
protected:
    CEditBridgeCmdTest() : TrayModCatalogTest("traymod-edit") {}
    void SetUp() override
    {
        TrayModCatalogTest::SetUp();
        // Needed before any command runs: a scale other than 1 exposes a missing conversion.
        CDwgScaleUtil::SetScale(2, 100, db());
    }
};

TEST_F(CEditBridgeCmdTest, TrayDialogConvertsThroughTheScale)
{
    const cad::ObjectId id = addRun({0, 0, 1500}, {1000, 0, 1500}, 50, 25);
    {
        // The name is not in the catalog, so the dialog must keep the run's own name and spec as a
        // choice. The guard ends with this block, which frees the run before the command opens it.
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
        run->SetName(L"自制线槽");
        run->SetSpec(L"100*50");
    }
    // The run at 1500 shows as 1500 * 2 / 1000 = 3 m. Switching to a catalog type and back must
    // bring back the run's own spec. A fill rate of 1.2 is refused with the dialog left open,
    // while exactly 1 is accepted.
    answers(pick(id) + L"\n"
                       L"[dialog 247]\n"
                       L"expect 409 = 3\n"
                       L"expect 405 = 自制线槽\n"
                       L"select 405 = 槽式桥架200*100\n"
                       L"expect 394 = 200*100\n"
                       L"select 405 = 自制线槽\n"
                       L"expect 394 = 100*50\n"
                       L"select 405 = 槽式桥架200*100\n"
                       L"set 409 = 3.5\n"
                       L"set 411 = 1.2\n"
                       L"press ok\n"
                       L"[message] press ok\n"
                       L"set 411 = 1\n"
                       L"select 410 = 有\n"
                       L"press ok\n"
                       L"[end]\n");
    CEditBridgeCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    Reading<OstrelBridge> run(id);
    // 200 by 100 mm becomes 100 by 50 units.
    EXPECT_EQ(run->GetWidth(), 100);
    EXPECT_EQ(run->GetThickness(), 50);
    // 3.5 m becomes 1750 at the start. The end keeps 1500 because only the start elevation was
    // changed, so the run is now sloped.
    EXPECT_EQ(run->GetStartElevation(), 1750);
    EXPECT_EQ(run->GetEndElevation(), 1500);
    EXPECT_EQ(run->GetName(), L"槽式桥架200*100");
    EXPECT_TRUE(run->GetHasCover());
    EXPECT_EQ(run->GetFillRate(), 1);
}

TEST_F(CEditBridgeCmdTest, BatchSizeRebuildsOnlyFittingsWithAllTheirRunsSelected)
{
    // Two L-shaped pairs of runs, each with an elbow built by the fitting
    // builder; a third run apart.
    const cad::ObjectId a = addRun({0, 0, 1500}, {1000, 0, 1500}, 50, 25);
    const cad::ObjectId b = addRun({1000, 0, 1500}, {1000, 1000, 1500}, 50, 25);
    const cad::ObjectId c = addRun({3000, 0, 1500}, {4000, 0, 1500}, 50, 25);
    const cad::ObjectId d = addRun({4000, 0, 1500}, {4000, 1000, 1500}, 50, 25);
    // The elbow takes its size from the runs as they are now, width 50, which is what the later
    // checks compare with.
    ASSERT_TRUE(CBridgeLinkUtil::AddElbows({a, b}, L"0", CBridgeLinkUtil::GetShowWidth()));
    ASSERT_TRUE(CBridgeLinkUtil::AddElbows({c, d}, L"0", CBridgeLinkUtil::GetShowWidth()));
    const std::vector<cad::ObjectId> elbows = idsOf<OstrelElbow>();
    ASSERT_EQ(elbows.size(), 2u);

    // A size with blanks is refused; then a, b and their elbow, and c with
    // the other elbow (d not selected).
    answers(L"[dialog 281]\nset 394 = 200 * 50\npress ok\n[message] press ok\nset 394 = 200*50\npress ok\n[end]\n" +
            pick(a) + L" " + pick(b) + L" " + pick(elbows[0]) + L" " + pick(c) + L" " + pick(elbows[1]) + L"\n\n");
    CBatchEditBridgeWidthCmd().Execute();
    // The count covers the runs a, b and c; the two elbows in the selection are not included.
    EXPECT_TRUE(printed(L"批量修改线槽宽高成功,共修改3个."));
    EXPECT_TRUE(Logged(L"宽高必须是200*50的形式."));
    for (const cad::ObjectId& id : {a, b, c}) {
        EXPECT_EQ(Reading<OstrelBridge>(id)->GetWidth(), 100); // 200 mm at scale 2
        EXPECT_EQ(Reading<OstrelBridge>(id)->GetThickness(), 25);
        EXPECT_EQ(Reading<OstrelBridge>(id)->GetSpec(), L"200*50");
    }
    EXPECT_EQ(Reading<OstrelBridge>(d)->GetWidth(), 50);
    // Both runs of the first elbow were selected, so it is erased and built again. The second one
    // keeps its width of 50 because d was not selected, although c beside it has changed.
    EXPECT_TRUE(elbows[0].isErased());
    EXPECT_FALSE(elbows[1].isErased());
    const std::vector<cad::ObjectId> after = idsOf<OstrelElbow>();
    ASSERT_EQ(after.size(), 2u);
    // The replacement was added last, so it follows the surviving elbow in the list.
    EXPECT_EQ(Reading<OstrelElbow>(after[1])->GetWidth(), 100);
    EXPECT_EQ(Reading<OstrelElbow>(elbows[1])->GetWidth(), 50);
}

TEST_F(CEditBridgeCmdTest, BatchOfFittingsOnlyChangesNothing)
{
    const cad::ObjectId a = addRun({0, 0, 1500}, {1000, 0, 1500}, 50, 25);
    const cad::ObjectId b = addRun({1000, 0, 1500}, {1000, 1000, 1500}, 50, 25);
    ASSERT_TRUE(CBridgeLinkUtil::AddElbows({a, b}, L"0", CBridgeLinkUtil::GetShowWidth()));
    const cad::ObjectId elbow = idsOf<OstrelElbow>().front();
    // The elbow is selected without its two runs, so there is nothing to resize and no ground for
    // rebuilding it. The command still reports success, with a count of 0.
    answers(L"[dialog 281]\npress ok\n[end]\n" + pick(elbow) + L"\n\n");
    CBatchEditBridgeWidthCmd().Execute();
    EXPECT_TRUE(printed(L"批量修改线槽宽高成功,共修改0个."));
    EXPECT_FALSE(elbow.isErased());
}
