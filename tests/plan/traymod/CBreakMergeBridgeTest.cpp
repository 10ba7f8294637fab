/*
 * Runs the break and merge commands on real runs through scripted answers, then checks which runs
 * are left and where they end. The helpers breakAt and merge write the answers in the order the
 * commands ask for them. Several tests count all runs in the drawing, so cases that share one test
 * body start again from a fresh drawing.
 */
#include "plan/tray/CBreakBridgeCmd.h"
#include "plan/tray/CMergeBridgeCmd.h"

#include "TrayModTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

using traymod_test::Near;

class CBreakMergeBridgeTest : public TrayModTest {
protected:
    // The empty line after the pick ends the selection; the point that follows answers the next
    // prompt.
    void breakAt(const cad::ObjectId& id, const std::wstring& point)
    {
        answers(pick(id) + L"\n\n" + point + L"\n");
        CBreakBridgeCmd().Execute();
    }
    // All picks go on one line, split by spaces, and the empty line after it ends the selection.
    void merge(const std::vector<cad::ObjectId>& ids)
    {
        std::wstring line;
        for (const cad::ObjectId& id : ids)
            line += pick(id) + L" ";
        answers(line + L"\n\n");
        CMergeBridgeCmd().Execute();
    }
    static std::pair<cad::Point3d, cad::Point3d> Ends(const cad::ObjectId& id)
    {
        Reading<OstrelBridge> run(id);
        return {run->GetStartPoint(), run->GetEndPoint()};
    }
};

TEST_F(CBreakMergeBridgeTest, BreakKeepsEveryPropertyAndInterpolatesTheElevation)
{
    const cad::ObjectId id = addRun({0, 0, 0}, {10, 0, 0});
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forWrite);
        run->SetNumber(L"QJ-7");
        run->SetHasCover(true);
        run->setLayer(L"0");
    }
    // The pick lies 3 units beside the run and is projected onto it, so the break falls at 4,0.
    breakAt(id, L"4,3");
    auto runs = idsOf<OstrelBridge>();
    ASSERT_EQ(runs.size(), 2u);
    // The picked entity keeps its id and becomes the first part, 0 to 4; a new entity takes the
    // rest, 4 to 10.
    EXPECT_TRUE(Near(Ends(id).second, {4, 0, 0}));
    EXPECT_TRUE(Near(Ends(runs[1]).first, {4, 0, 0}));
    EXPECT_TRUE(Near(Ends(runs[1]).second, {10, 0, 0}));
    {
        Reading<OstrelBridge> rest(runs[1]);
        EXPECT_EQ(rest->GetNumber(), L"QJ-7");
        EXPECT_TRUE(rest->GetHasCover());
        EXPECT_EQ(rest->GetWidth(), 300);
    }
    EXPECT_TRUE(isClosed(id));

    // The run climbs 1000 over a length of 1000, so halfway along, at x = 500, the elevation is
    // 500.
    const cad::ObjectId sloped = addRun({0, 100, 0}, {1000, 100, 1000});
    // The pick meets the 3D centre line, not its plan.
    breakAt(sloped, L"500,100,500");
    EXPECT_TRUE(Near(Ends(sloped).second, {500, 100, 500}));
    EXPECT_TRUE(Near(Ends(idsOf<OstrelBridge>().back()).first, {500, 100, 500}));
}

TEST_F(CBreakMergeBridgeTest, BreakRefusesEndsAndSeveralRuns)
{
    const cad::ObjectId a = addRun({0, 0, 0}, {10, 0, 0});
    const cad::ObjectId b = addRun({0, 50, 0}, {10, 50, 0});
    breakAt(a, L"12,0"); // projected onto the end
    breakAt(a, L"0,0");
    // Two runs in one selection: neither is broken, though the point 4,0 lies on the first.
    answers(pick(a) + L" " + pick(b) + L"\n\n4,0\n");
    CBreakBridgeCmd().Execute();
    EXPECT_EQ(idsOf<OstrelBridge>().size(), 2u);
    EXPECT_TRUE(Near(Ends(a).second, {10, 0, 0}));
    EXPECT_EQ(doc_->lockCount(), 1); // the fixture's own lock only
}

TEST_F(CBreakMergeBridgeTest, ChainsMergeInAnySelectionOrder)
{
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}) {
        // Each order needs its own drawing, as the merged run of the pass before would spoil the
        // count.
        TearDown();
        SetUp();
        // The middle run points the other way.
        const std::vector<cad::ObjectId> runs = {addRun({0, 0, 0}, {10, 0, 0}), addRun({20, 0, 0}, {10, 0, 0}),
                                                 addRun({20, 0, 0}, {35, 0, 0})};
        merge({runs[order[0]], runs[order[1]], runs[order[2]]});
        const auto left = idsOf<OstrelBridge>();
        ASSERT_EQ(left.size(), 1u);
        const auto ends = Ends(left[0]);
        // The direction of the merged run is left open, so both orders of its ends pass.
        EXPECT_TRUE((Near(ends.first, {0, 0, 0}) && Near(ends.second, {35, 0, 0})) ||
                    (Near(ends.first, {35, 0, 0}) && Near(ends.second, {0, 0, 0})));
    }
}

TEST_F(CBreakMergeBridgeTest, WhatIsNotMerged)
{
    struct Case {
        const char* name;
        cad::Point3d start, end;
        double width;
        size_t left;
    };
    // Each second run is tried against one from 0,0,0 to 10,0,0; 2 left means no merge, 1 means
    // merged. The last case shows that a change of slope does not prevent it: the runs share the
    // joint 10,0,0 and go the same way in plan.
    const Case cases[] = {
        {"gap of 0.001", {10.001, 0, 0}, {20, 0, 0}, 300, 2},
        {"right angle", {10, 0, 0}, {10, 10, 0}, 300, 2},
        {"other width", {10, 0, 0}, {20, 0, 0}, 200, 2},
        {"other elevation at the joint", {10, 0, 1}, {20, 0, 1}, 300, 2},
        {"sloping on", {10, 0, 0}, {20, 0, 5}, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const cad::ObjectId a = addRun({0, 0, 0}, {10, 0, 0});
        const cad::ObjectId b = addRun(c.start, c.end, c.width);
        merge({a, b});
        EXPECT_EQ(idsOf<OstrelBridge>().size(), c.left);
    }
    // A fresh drawing again, now with a single run, to get the message that asks for at least two.
    TearDown();
    SetUp();
    merge({addRun({0, 0, 0}, {10, 0, 0})});
    EXPECT_TRUE(printed(L"\n请选择至少2段线槽."));
}
