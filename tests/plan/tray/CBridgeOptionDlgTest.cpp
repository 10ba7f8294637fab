/*
 * Checks what applying the tray options does to a small drawing. The fixture joins two runs to an
 * elbow's ports and leaves a third apart; each drawing test calls UpdateDrawing and reads the
 * entities back. Run ends and caps are judged against the ports, so the runs have to be built from
 * the elbow's own GetVerts. The last test needs no drawing and probes FindPoint alone.
 */
#include "plan/tray/CBridgeOptionDlg.h"

#include "TrayLinkTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// An elbow shown wider than it is, two runs ending on its ports and one run
// off in the distance.
class CBridgeOptionUpdateTest : public TrayLinkTest {
protected:
    void SetUp() override
    {
        TrayLinkTest::SetUp();
        auto* pElbow = new OstrelElbow(cad::Point3d(10, 0, 0), 4, 2, 1, kElbowLevel, std::numbers::pi / 2,
                                       std::numbers::pi / 2);
        pElbow->SetShowWidth(4);
        // Read after SetShowWidth, so these are the ports of the shown width 4, and before add()
        // takes over the elbow.
        const cad::Point3dArray ports = pElbow->GetVerts();
        elbow_ = add(pElbow);
        oldPorts_ = ports;
        // along_ touches port 1 with its end point and up_ touches port 0 with its start point.
        // The tests count on this pairing to tell the joined end of each run from its free end.
        along_ = AddRun({cad::Point3d(0, 0, 0), ports[1]});
        up_ = AddRun({ports[0], cad::Point3d(10, 20, 0)});
        away_ = AddRun({cad::Point3d(50, 50, 0), cad::Point3d(60, 50, 0)});
    }

    static bool Caps(cad::ObjectId id, bool& start, bool& end)
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        start = run->GetIsDrawStartCap();
        end = run->GetIsDrawEndCap();
        return true;
    }

    cad::ObjectId elbow_, along_, up_, away_;
    cad::Point3dArray oldPorts_;
};

} // namespace

TEST_F(CBridgeOptionUpdateTest, TrayEndsFollowThePortsAndOptionsReachEveryEntity)
{
    CBridgeOptions options;
    options.CornerStyle = 1;
    options.SegLength = 2000;
    options.ShowCenterLine = true;
    options.CenterLineWidth = 0.3;
    options.LineWidth = 0.2;
    options.CenterLineColorIndex = 3;
    CBridgeOptionDlg::UpdateDrawing(options);

    const cad::Point3dArray newPorts = Ports(elbow_);
    ASSERT_EQ(newPorts.size(), 2u);
    EXPECT_FALSE(SamePlanPoint(newPorts[1], oldPorts_[1])) << "the show width went, so the ports moved";
    EXPECT_TRUE(SamePlanPoint(Ends(along_).end, newPorts[1]));
    EXPECT_TRUE(Ends(along_).start.isEqualTo(cad::Point3d(0, 0, 0)));
    EXPECT_TRUE(SamePlanPoint(Ends(up_).start, newPorts[0]));
    EXPECT_TRUE(Ends(away_).start.isEqualTo(cad::Point3d(50, 50, 0)));
    EXPECT_TRUE(Ends(away_).end.isEqualTo(cad::Point3d(60, 50, 0)));

    cad::ObjectGuard<OstrelLink> link(elbow_, cad::OpenMode::forRead);
    EXPECT_EQ(link->GetDisplayStyle(), 1);
    EXPECT_TRUE(link->GetIsDrawCenterLine());
    link.close();
    for (const cad::ObjectId& id : {along_, up_, away_}) {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        EXPECT_EQ(run->GetSegLength(), 2000.0) << "as entered, not divided by the scale";
        EXPECT_EQ(run->GetCenterLineColorIndex(), 3);
        EXPECT_DOUBLE_EQ(run->GetCenterLineWidth(), 0.3);
        EXPECT_DOUBLE_EQ(run->GetLineWidth(), 0.2);
        EXPECT_TRUE(run->GetIsDrawCenterLine());
    }
}

TEST_F(CBridgeOptionUpdateTest, CapsAreLeftOutOnlyWhereTrayEndsMeetPortsAndOnlyWhenAsked)
{
    CBridgeOptions options;
    options.DrawCap = true;
    CBridgeOptionDlg::UpdateDrawing(options);
    bool start = false, end = false;
    Caps(along_, start, end);
    EXPECT_TRUE(start);
    EXPECT_FALSE(end);
    Caps(up_, start, end);
    EXPECT_FALSE(start);
    EXPECT_TRUE(end);
    Caps(away_, start, end);
    EXPECT_TRUE(start && end);

    // A second pass over the same drawing: the two ends that lost their caps above must get them
    // back, so the update has to write true as well as false.
    options.DrawCap = false;
    CBridgeOptionDlg::UpdateDrawing(options);
    for (const cad::ObjectId& id : {along_, up_, away_}) {
        Caps(id, start, end);
        EXPECT_TRUE(start && end);
    }
}

TEST(CBridgeOptionDlgFindPointTest, EqualWithinOneTenMillionthInEachCoordinate)
{
    const cad::Point3dArray points{{0, 0, 0}, {1, 2, 3}, {1, 2, 3}};
    // Points 1 and 2 are equal, so the answer 1 also shows that the first match wins. The z
    // difference of 5e-8 is inside the limit of 1e-7, the 5e-7 of the next line is outside it.
    EXPECT_EQ(CBridgeOptionDlg::FindPoint(points, {1, 2, 3 + 5e-8}), 1);
    EXPECT_EQ(CBridgeOptionDlg::FindPoint(points, {1, 2, 3 + 5e-7}), -1);
    EXPECT_EQ(CBridgeOptionDlg::FindPoint({}, {0, 0, 0}), -1);
}
