// A point inside a tray's outline means the tray, as a point inside a
// device's symbol means the device: the picker puts it before a conduit
// that crosses the tray or ends on its far side, and the join to the trays
// then pipes a device to the tray's near edge.

#include "PipeTestSupport.h"

#include "plan/wiring/CJoinDeviceToBridgeAndCurveCmd.h"

#include "host/editor/DocumentManager.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/Views.h"

namespace {

class TrayPickTest : public PipeCommandTest {
protected:
    void SetUp() override
    {
        PipeCommandTest::SetUp();
        PipeTypes({{L"焊接钢管", 3.0, 2}});
    }
    static cad::ObjectIdArray Picked(const cad::Point3d& at)
    {
        return cad::EntityPicker(*cad::DocumentManager::instance().curDocument()).pick(at);
    }
};

// A tray 200 wide along y = 1000 (its edges at 900 and 1100), a second at
// 45 degrees, a conduit from below that crosses the first tray and ends on
// its far edge at x = 2000, and a device of a square symbol 100 wide
// standing on the first tray at x = -1000.
TEST_F(TrayPickTest, APointInsideATrayTakesTheTrayBeforeWhatCrossesIt)
{
    const cad::ObjectId tray = Tray({-2000, 1000, 0}, {3000, 1000, 0});
    const cad::ObjectId slanted = Tray({5000, 0, 0}, {8000, 3000, 0});
    const cad::ObjectId conduit = add(new OstrelCablePath({2000, -1000, 0}, {2000, 1100, 0}));
    const cad::ObjectId device = Device(-1000, 1000);
    cad::Views::zoomWindow({-3000, -1500, 0}, {9000, 3500, 0});
    struct Case {
        const char* where;
        cad::Point3d at;
        cad::ObjectId first;
    };
    for (const Case& c : {
             Case{"on the tray's centre line where the conduit crosses it", {2000, 1000, 0}, tray},
             Case{"inside the tray, touching nothing", {0, 950, 0}, tray},
             Case{"on the conduit below the tray", {2000, 0, 0}, conduit},
             Case{"inside the device's symbol on the tray", {-1000, 1000, 0}, device},
             Case{"inside the slanted tray", {6500, 1500, 0}, slanted},
             // Inside the slanted tray's box, far outside its outline.
             Case{"beside the slanted tray", {5500, 2500, 0}, cad::ObjectId()},
         }) {
        const cad::ObjectIdArray picked = Picked(c.at);
        EXPECT_EQ(picked.empty() ? cad::ObjectId() : picked.front(), c.first) << c.where;
    }
    // Zoomed in until the tray reaches across the whole view, it is still no
    // frame around the plan.
    cad::Views::zoomWindow({-500, 500, 0}, {500, 1500, 0});
    EXPECT_EQ(Picked({0, 950, 0}), cad::ObjectIdArray{tray});
}

TEST_F(TrayPickTest, ADevicePipedToATrayPickedAtAConduitGoesToTheTraysNearEdge)
{
    Tray({-2000, 1000, 0}, {3000, 1000, 0});
    add(new OstrelCablePath({2000, -1000, 0}, {2000, 1100, 0}));
    const cad::ObjectId device = Device(0, 1500);
    cad::Views::zoomWindow({-3000, -1500, 0}, {4000, 2000, 0});
    answers(pick(device) + L"\n\n2000,1000\n\n");
    CJoinDeviceToBridgeAndCurveCmd().Execute();
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), 2u);
    // From the symbol's lower side straight down to the tray's upper edge.
    EXPECT_TRUE(SameVerts(VertsOf(pipes[1]), {{0, 1450}, {0, 1100}}));
}

} // namespace
