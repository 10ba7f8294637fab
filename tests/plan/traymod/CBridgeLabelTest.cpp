/*
 * Checks the label text made for a tray run and the leaders that two commands draw with it. The
 * text turns drawing units into real sizes through the drawing scale, giving elevation in metres
 * and then width by thickness in millimetres. One command gathers the selected runs into a single
 * leader with a line for each, the other gives every selected run its own leader at its centre.
 * The batch command depends on the scale having been set beforehand.
 */
#include "plan/tray/CBatchLabelBridgeCmd.h"
#include "plan/tray/CBridgeLabelText.h"
#include "plan/tray/CLabelBridgeCmd.h"

#include "TrayModTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "leader/OstrelLeader.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using traymod_test::Near;

class CBridgeLabelTest : public TrayModTest {
protected:
    // The leader class has to be registered before the class hierarchy is built, otherwise the
    // build does not include it.
    void SetUp() override
    {
        TrayModTest::SetUp();
        OstrelLeader::rxInit();
        cad::RxClass::buildClassHierarchy();
    }
    static std::vector<std::wstring> Top(const cad::ObjectId& id) { return Reading<OstrelLeader>(id)->GetTopText(); }
};

TEST_F(CBridgeLabelTest, LineTexts)
{
    struct Case {
        int scale;
        double width, thickness, z1, z2;
        bool cover;
        const wchar_t* line;
    };
    // In the second case scale 2 turns 1750 into 1750 * 2 / 1000 = 3.50 m and 100 by 25 into
    // 200x50. The cover word is added just for a covered run.
    const Case cases[] = {
        {1, 200, 100, 3500, 3500, true, L"3.50  200x100 盖板"},
        {2, 100, 25, 1750, 1750, false, L"3.50  200x50"},
        {1, 300, 100, 3000, 2800, false, L"2.80  300x100"}, // sloped: the lower end
    };
    for (const Case& c : cases) {
        CDwgScaleUtil::SetScale(c.scale, 100, db());
        // The run stays on the stack and is not added to the drawing: the text is made from its
        // properties alone.
        OstrelBridge run;
        run.SetStartPoint({0, 0, c.z1}, true);
        run.SetEndPoint({1000, 0, c.z2}, true);
        run.SetWidth(c.width);
        run.SetThickness(c.thickness);
        run.SetHasCover(c.cover);
        EXPECT_EQ(CBridgeLabelText::Line(&run, c.scale), c.line);
    }
}

TEST_F(CBridgeLabelTest, OneLeaderHighestFirstOnTheLabelLayer)
{
    const cad::ObjectId a = addRun({0, 0, 2800}, {1000, 0, 2800});
    const cad::ObjectId b = addRun({0, 500, 3500}, {1000, 500, 3500});
    const cad::ObjectId c = addRun({0, 900, 3000}, {1000, 900, 3000});
    // The picks come as 2800, 3500, 3000, so the expected descending lines show that the command
    // sorts them. The two points after the empty line place the leader.
    answers(pick(a) + L" " + pick(b) + L" " + pick(c) + L"\n\n500,1200\n900,1500\n");
    CLabelBridgeCmd().Execute();
    const auto leaders = idsOf<OstrelLeader>();
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(Top(leaders[0]),
              (std::vector<std::wstring>{L"3.50  300x100", L"3.00  300x100", L"2.80  300x100"}));
    Reading<OstrelLeader> leader(leaders[0]);
    EXPECT_EQ(leader->layer(), L"标注");
    EXPECT_DOUBLE_EQ(leader->GetTextHeight(), 350); // 3.5 times the label scale 100
    // The command must release the runs it read, or later commands could not open them for
    // writing.
    EXPECT_TRUE(isClosed(a));
}

TEST_F(CBridgeLabelTest, BatchLeadersFromEachCentre)
{
    CDwgScaleUtil::SetScale(1, 100, db());
    const cad::ObjectId a = addRun({0, 0, 3000}, {1000, 0, 3000});
    const cad::ObjectId b = addRun({0, 500, 2000}, {2000, 500, 2000});
    // The empty line ends the selection, and the text typed after it becomes the lower line of the
    // leader.
    answers(pick(a) + L" " + pick(b) + L"\n\n强电桥架\n");
    CBatchLabelBridgeCmd().Execute();
    const auto leaders = idsOf<OstrelLeader>();
    ASSERT_EQ(leaders.size(), 2u);
    // The leader runs 15 units at 45 degrees, about 10.61 in both x and y, and keeps the elevation
    // of its run.
    const double step = 15 * std::cos(std::numbers::pi / 4);
    Reading<OstrelLeader> first(leaders[0]);
    EXPECT_TRUE(Near(first->GetStartPoint(), {500, 0, 3000}));
    EXPECT_TRUE(Near(first->GetEndPoint(), {500 + step, step, 3000}));
    EXPECT_EQ(first->GetTopText(), std::vector<std::wstring>{L"3.00  300x100"});
    EXPECT_EQ(first->GetBottomText(), std::vector<std::wstring>{L"强电桥架"});
    EXPECT_EQ(first->layer(), L"标注");
    EXPECT_GT(first->GetLength(), 0.5 * first->GetTextHeight());
    Reading<OstrelLeader> second(leaders[1]);
    // The second run is 2000 long, so its centre is at x 1000. Leaders follow the order of
    // selection.
    EXPECT_TRUE(Near(second->GetStartPoint(), {1000, 500, 2000}));
}

TEST_F(CBridgeLabelTest, BatchNeedsTheScale)
{
    const cad::ObjectId a = addRun({0, 0, 3000}, {1000, 0, 3000});
    // No scale is set here, unlike in the batch test above, so the command reports it and draws
    // nothing.
    answers(pick(a) + L"\n\n\n");
    CBatchLabelBridgeCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_TRUE(idsOf<OstrelLeader>().empty());
}
