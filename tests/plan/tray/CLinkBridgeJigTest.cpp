/*
 * Drives the jig with scripted cursor moves and compares the strip it shows with expected corners.
 * RecordingLinkJig copies the polyline after each update, because the strip changes with every
 * sample and is gone once the drag ends. The tests then read the copies by sample number, the pick
 * being the last one.
 */
#include "plan/tray/CLinkBridgeJig.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/Polyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = cad::Point3d;

// The jig with what it shows after every cursor sample kept.
class RecordingLinkJig : public CLinkBridgeJig {
public:
    // The base update has to run first: it reshapes the strip for the current cursor, and the
    // vertices copied afterwards belong to that sample.
    bool update() override
    {
        const bool result = CLinkBridgeJig::update();
        const auto* strip = static_cast<const cad::Polyline*>(entity());
        cad::Point2dArray corners;
        for (unsigned i = 0; i < strip->numVerts(); ++i) {
            cad::Point2d corner;
            strip->getPointAt(i, corner);
            corners.push_back(corner);
        }
        shown.push_back(corners);
        closed.push_back(strip->isClosed());
        return result;
    }

    std::vector<cad::Point2dArray> shown;
    std::vector<bool> closed;
};

// The size check comes first because the loop indexes both arrays by the expected count. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ExpectCorners(const cad::Point2dArray& actual, const cad::Point2dArray& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(actual[i].isEqualTo(expected[i], cad::Tol(1e-9, 1e-9)))
            << what << ": corner " << i << " at " << actual[i].x << "," << actual[i].y;
}

using CLinkBridgeJigTest = DrawingTest;

} // namespace

// The strip starts at the cursor and reaches 1000 units on, away from the
// base point, its width lying to the right of that direction.
TEST_F(CLinkBridgeJigTest, TheStripFollowsTheCursorAwayFromTheBasePoint)
{
    // A point used nowhere else in the drag, so the check at the end can tell whether the jig
    // changed it.
    doc_->setLastPoint(P(-7, -7, 0));
    answers(L"hover 10,0\nhover 0,10\nhover 0,0\n20,0\n");
    RecordingLinkJig jig;
    P picked;
    ASSERT_TRUE(jig.DoIt(P(0, 0, 0), CLinkBridgeJig::Mode::strip, 2.0, picked));
    EXPECT_TRUE(picked.isEqualTo(P(20, 0, 0)));
    ASSERT_EQ(jig.shown.size(), 4u) << "three hovers and the pick";
    // From base 0,0 to cursor 10,0 the direction is +x: the strip runs from x = 10 to 10 + 1000 =
    // 1010, and the width 2 to the right puts the other side at y = -2.
    ExpectCorners(jig.shown[0], {{10, 0}, {1010, 0}, {1010, -2}, {10, -2}}, "along +x");
    ExpectCorners(jig.shown[1], {{0, 10}, {0, 1010}, {2, 1010}, {2, 10}}, "along +y: to the right is +x");
    ExpectCorners(jig.shown[2], {}, "on the base point the strip has no direction");
    ExpectCorners(jig.shown[3], {{20, 0}, {1020, 0}, {1020, -2}, {20, -2}}, "the pick");
    EXPECT_TRUE(jig.closed[0]);
    EXPECT_TRUE(doc_->lastPoint().isEqualTo(P(-7, -7, 0))) << "the host's last point stays";
    EXPECT_TRUE(printed(L"输入下一点: "));
}

TEST_F(CLinkBridgeJigTest, AnotherModeDragsNoStrip)
{
    answers(L"hover 10,0\n30,40\n");
    RecordingLinkJig jig;
    P picked;
    ASSERT_TRUE(jig.DoIt(P(0, 0, 0), CLinkBridgeJig::Mode::point, 2.0, picked));
    EXPECT_TRUE(picked.isEqualTo(P(30, 40, 0)));
    ASSERT_EQ(jig.shown.size(), 2u);
    for (const cad::Point2dArray& corners : jig.shown)
        EXPECT_TRUE(corners.empty());
}

TEST_F(CLinkBridgeJigTest, EnterOrEscapePicksNothing)
{
    for (const wchar_t* answer : {L"hover 10,0\n\n", L"hover 10,0\n*cancel*\n"}) {
        answers(answer);
        RecordingLinkJig jig;
        // Preset so that the check below proves the output point is left alone when nothing is
        // picked.
        P picked(5, 5, 0);
        EXPECT_FALSE(jig.DoIt(P(0, 0, 0), CLinkBridgeJig::Mode::strip, 2.0, picked));
        EXPECT_TRUE(picked.isEqualTo(P(5, 5, 0)));
        EXPECT_EQ(jig.entity(), nullptr) << "the strip is gone with the drag";
    }
}
