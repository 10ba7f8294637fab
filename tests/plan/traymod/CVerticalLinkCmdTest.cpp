/*
 * Tests the command that joins two collinear runs at different levels with a vertical run and a
 * fitting at each end of it. Two runs and a point are supplied as answers, and the result is read
 * back by the order in which entities entered the drawing. One table covers which runs end or pass
 * at the point, another the least height. The remaining tests cover refusals and a drawing without
 * a scale.
 */
#include "plan/tray/CVerticalLinkCmd.h"

#include "TrayModTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/platform/Refusals.h"

#include <string>
#include <vector>

using traymod_test::Near;

// Runs 100 wide and 50 thick: the levels must lie more than
// 4W - T + 10/s = 360 apart at scale 1.
class CVerticalLinkCmdTest : public TrayModTest {
protected:
    void SetUp() override
    {
        TrayModTest::SetUp();
        CDwgScaleUtil::SetScale(1, 100, db());
    }
    void link(const cad::ObjectId& first, const cad::ObjectId& second, const std::wstring& point)
    {
        // One selection holds both runs and an empty line ends it; the point is asked for after
        // that.
        answers(pick(first) + L" " + pick(second) + L"\n\n" + point + L"\n");
        CVerticalLinkCmd().Execute();
    }
    cad::ObjectId run(const cad::Point3d& a, const cad::Point3d& b) { return addRun(a, b, 100, 50); }
    // The temporary guard closes once the value has been returned, so these helpers leave no run
    // open to block a later command.
    static cad::Point3d Start(const cad::ObjectId& id) { return Reading<OstrelBridge>(id)->GetStartPoint(); }
    static cad::Point3d End(const cad::ObjectId& id) { return Reading<OstrelBridge>(id)->GetEndPoint(); }
    static std::wstring Spec(const cad::ObjectId& id) { return Reading<OstrelLink>(id)->GetSpec(); }
};

TEST_F(CVerticalLinkCmdTest, TheFiveCases)
{
    struct Case {
        const char* name;
        cad::Point3d upperStart, upperEnd, lowerStart, lowerEnd;
        const wchar_t* pick;
        std::vector<std::wstring> specs; // upper fitting, lower fitting
        bool upperTee, lowerTee;
        cad::Point3d verticalTop, verticalBottom;
        cad::Vector3d normalDirection;
        cad::Point3d upperEnd2, lowerStart2, lowerEnd2; // runs afterwards
        int copies;
    };
    // The upper fitting reaches 150 down and the lower one 200 up, so levels 1000 and 0 leave a
    // vertical run from 850 to 200. An elbow cuts a run ending on the same side by 150, from 1000
    // to 850, but the lower run on the opposite side by 200, from 1000 to 1200. A tee cuts 75 from
    // the vertical's axis, from 1000 to 925. Where both runs pass, the axis stands 25 before the
    // point, so the cut lies at -25 - 75 = -100.
    const Case cases[] = {
        {"both end, same side", {0, 0, 1000}, {1000, 0, 1000}, {0, 0, 0}, {1000, 0, 0}, L"1000,0",
         {L"C-02C", L"C-02EE"}, false, false, {1000, 0, 850}, {1000, 0, 200}, {1, 0, 0},
         {850, 0, 1000}, {0, 0, 0}, {850, 0, 0}, 0},
        {"both end, opposite sides", {0, 0, 1000}, {1000, 0, 1000}, {1000, 0, 0}, {2000, 0, 0}, L"1000,0",
         {L"C-02C", L"C-02E"}, false, false, {1000, 0, 850}, {1000, 0, 200}, {1, 0, 0},
         {850, 0, 1000}, {1200, 0, 0}, {2000, 0, 0}, 0},
        {"both pass", {-1000, 0, 1000}, {1000, 0, 1000}, {-1000, 0, 0}, {1000, 0, 0}, L"0,0",
         {L"C-03B", L"C-03C"}, true, true, {-25, 0, 850}, {-25, 0, 200}, {1, 0, 0},
         {-100, 0, 1000}, {-1000, 0, 0}, {-100, 0, 0}, 2},
        {"upper ends, lower passes", {0, 0, 1000}, {1000, 0, 1000}, {0, 0, 0}, {2000, 0, 0}, L"1000,0",
         {L"C-02C", L"C-03C"}, false, true, {1000, 0, 850}, {1000, 0, 200}, {1, 0, 0},
         {850, 0, 1000}, {0, 0, 0}, {925, 0, 0}, 1},
        {"upper passes, lower ends", {0, 0, 1000}, {2000, 0, 1000}, {0, 0, 0}, {1000, 0, 0}, L"1000,0",
         {L"C-03B", L"C-02EE"}, true, false, {1000, 0, 850}, {1000, 0, 200}, {1, 0, 0},
         {925, 0, 1000}, {0, 0, 0}, {850, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty drawing, because the checks below find entities by their
        // position in it.
        TearDown();
        SetUp();
        // The lower run selected first: the upper one is found by elevation.
        const cad::ObjectId lower = run(c.lowerStart, c.lowerEnd);
        const cad::ObjectId upper = run(c.upperStart, c.upperEnd);
        link(lower, upper, c.pick);

        const std::vector<cad::ObjectId> runs = idsOf<OstrelBridge>();
        // The two drawn runs, the vertical one, and one more for each run split in passing. The
        // vertical run comes third, ahead of the split pieces.
        ASSERT_EQ(runs.size(), 3u + c.copies);
        const cad::ObjectId vertical = runs[2];
        EXPECT_TRUE(Near(Start(vertical), c.verticalTop));
        EXPECT_TRUE(Near(End(vertical), c.verticalBottom));
        {
            Reading<OstrelBridge> v(vertical);
            EXPECT_TRUE(v->GetNormal().isCodirectionalTo(c.normalDirection));
            EXPECT_EQ(v->GetWidth(), 100);
            EXPECT_EQ(v->GetThickness(), 50);
        }
        const std::vector<cad::ObjectId> links = idsOf<OstrelLink>();
        ASSERT_EQ(links.size(), 2u);
        EXPECT_EQ(Spec(links[0]), c.specs[0]);
        EXPECT_EQ(Spec(links[1]), c.specs[1]);
        // Opening a fitting as a tee succeeds only when it is one, so the status tells a tee from
        // an elbow.
        EXPECT_EQ(Reading<OstrelTee>(links[0]).openStatus() == cad::Status::ok, c.upperTee);
        EXPECT_EQ(Reading<OstrelTee>(links[1]).openStatus() == cad::Status::ok, c.lowerTee);
        EXPECT_TRUE(Near(End(upper), c.upperEnd2));
        EXPECT_TRUE(Near(Start(lower), c.lowerStart2));
        EXPECT_TRUE(Near(End(lower), c.lowerEnd2));
        // Split pieces keep their run's elevation and reach its far end.
        for (int i = 0; i < c.copies; ++i) {
            const cad::Point3d copyEnd = End(runs[3 + i]);
            EXPECT_TRUE(copyEnd.z == 1000 || copyEnd.z == 0);
            EXPECT_EQ(Start(runs[3 + i]).z, copyEnd.z);
        }
    }
}

TEST_F(CVerticalLinkCmdTest, HeightTestIsStrictAndNamesTheCase)
{
    struct Case {
        double upperZ;
        cad::Point3d lowerStart, lowerEnd;
        const wchar_t* refusal; // null: built
    };
    // The fittings use 150 + 200 = 350 of the height and the limit adds 10, so 360 is refused and
    // 360.001 is built. The second row has the runs on opposite sides of the point, which changes
    // the wording of the message.
    const Case cases[] = {
        {360, {0, 0, 0}, {1000, 0, 0}, L"\n两层线槽的高度太小, 无法添加需要的连接部件."},
        {360, {1000, 0, 0}, {2000, 0, 0}, L"\n两层桥架的高度太小, 无法添加需要的连接部件."},
        {360.001, {0, 0, 0}, {1000, 0, 0}, nullptr},
        {0, {0, 0, 0}, {1000, 0, 0}, L"\n两层线槽的高度太小, 无法添加需要的连接部件."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upperZ);
        TearDown();
        SetUp();
        const cad::ObjectId upper = run({0, 0, c.upperZ}, {1000, 0, c.upperZ});
        const cad::ObjectId lower = run(c.lowerStart, c.lowerEnd);
        // Cleared before the command so that the count is its own, and again once checked so that
        // an expected refusal is not carried further.
        cad::Refusals::reset();
        link(upper, lower, L"1000,0");
        EXPECT_EQ(cad::Refusals::count(), c.refusal ? 1 : 0);
        cad::Refusals::reset();
        if (c.refusal) {
            EXPECT_TRUE(printed(c.refusal));
            EXPECT_EQ(idsOf<OstrelBridge>().size(), 2u);
            EXPECT_TRUE(idsOf<OstrelLink>().empty());
            EXPECT_TRUE(Near(End(upper), {1000, 0, c.upperZ}));
        } else {
            EXPECT_EQ(idsOf<OstrelLink>().size(), 2u);
        }
    }
}

TEST_F(CVerticalLinkCmdTest, RefusedSelections)
{
    const cad::ObjectId a = run({0, 0, 1000}, {1000, 0, 1000});
    const cad::ObjectId offLine = run({0, 10, 0}, {1000, 10, 0});
    answers(pick(a) + L"\n\n");
    CVerticalLinkCmd().Execute();
    EXPECT_TRUE(printed(L"\n必须选择两个线槽."));
    link(a, offLine, L"500,0");
    EXPECT_TRUE(printed(L"\n选择的两个线槽必须共线."));
    EXPECT_TRUE(idsOf<OstrelLink>().empty());
    EXPECT_FALSE(CVerticalLinkCmd::IsCollinear(a, cad::ObjectId()));

    // A run held open elsewhere: nothing changes.
    const cad::ObjectId b = run({0, 0, 0}, {1000, 0, 0});
    // Holding the second run for write keeps the command from opening it. The first run is free,
    // so its unchanged end shows that failing on one run leaves the other uncut too.
    cad::ObjectGuard<OstrelBridge> held(b, cad::OpenMode::forWrite);
    link(a, b, L"1000,0");
    held.close();
    EXPECT_TRUE(idsOf<OstrelLink>().empty());
    EXPECT_TRUE(Near(End(a), {1000, 0, 1000}));
}

TEST_F(CVerticalLinkCmdTest, NoScaleAsksForIt)
{
    TearDown();
    // Calls the base set-up directly, which skips the step that sets the scale; the command then
    // stops with its message although no selection was supplied.
    DrawingTest::SetUp();
    answers(L"");
    CVerticalLinkCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
}
