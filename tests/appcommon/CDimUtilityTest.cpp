// The small annotations of plain entities, picked through a script.

#include "appcommon/CDimUtility.h"
#include "appcommon/CLayerManager.h"
#include "appcommon/COptionUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using cad::Point3d;

namespace {

// Holds plain values, so the checks can run after the entities are closed again.
struct DrawnText {
    std::wstring text;
    Point3d position;
    double height = 0.0;
};

struct DrawnPolyline {
    std::vector<cad::Point2d> points;
};

// Lets a script answer the picks, then reads the drawing back as plain values. texts() and
// polylines() keep the order of GetAllEntityIds, and the tests index into them on the
// understanding that this is the order of drawing.
class CDimUtilityTest : public DrawingTest {
protected:
    std::vector<DrawnText> texts() const
    {
        std::vector<DrawnText> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            // Opening with the type Text doubles as the filter: the guard tests false for entities
            // of other types.
            cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
            if (text)
                found.push_back({text->textString(), text->position(), text->height()});
        }
        return found;
    }
    std::vector<DrawnPolyline> polylines() const
    {
        std::vector<DrawnPolyline> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Polyline> polyline(id, cad::OpenMode::forRead);
            if (!polyline)
                continue;
            DrawnPolyline drawn;
            for (unsigned i = 0; i < polyline->numVerts(); ++i) {
                cad::Point2d point;
                polyline->getPointAt(i, point);
                drawn.points.push_back(point);
            }
            found.push_back(drawn);
        }
        return found;
    }
    // Lets one test draw several times: erased entities no longer count in the next listing.
    void eraseAll() const
    {
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forWrite)->erase();
    }
    std::size_t entityCount() const { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(); }
    // Asks for the configured label height instead of assuming it; the other three values are
    // needed only to make the call.
    static double labelHeight()
    {
        std::wstring style;
        double height = 3.5;
        double widthFactor = 0.7;
        int color = 7;
        COptionUtil::GetDimensionTextOption(true, style, height, widthFactor, color);
        return height;
    }
    // Width factor 0.7 and the null text style have to match what CDimUtility measures with,
    // otherwise every expected x position would be off.
    static double measured(const std::wstring& text, double height)
    {
        double width = 0.0;
        double textHeight = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), height, 0.7, cad::ObjectId(), width, textHeight);
        return width;
    }
    std::wstring labelLayer() const
    {
        return CLayerManager::GetInstance()->GetLayerInfo(L"标注", false, db()).m_strLayerName;
    }
};

// The stack must end at the second pick whichever way the line was drawn.
TEST_F(CDimUtilityTest, LabelLineStacksTheListDownwardsAndEndsLeftwardStacksAtThePick)
{
    const std::vector<std::wstring> list{L"WDZ-BYJ", L"3x2.5", L"SC20-WC"};
    struct Case {
        const wchar_t* picks;
        bool leftward;
    };
    // The third line is vertical: with equal x at both picks it counts as rightward, so the texts
    // start at the pick.
    for (const Case& c : {Case{L"0,0\n1000,500\n", false}, Case{L"1000,500\n0,500\n", true},
                          Case{L"1000,0\n1000,500\n", false}}) {
        SCOPED_TRACE(c.picks);
        eraseAll();
        answers(c.picks);
        ASSERT_TRUE(CDimUtility::AddLineWithTexts(list, nullptr));
        const double height = labelHeight();
        const std::vector<DrawnText> drawn = texts();
        ASSERT_EQ(drawn.size(), 3u);
        const Point3d end = c.leftward ? Point3d(0, 500, 0) : Point3d(1000, 500, 0);
        // Leftward, the stack is shifted by the width of WDZ-BYJ, the text with the most
        // characters, so that this text ends at the pick instead of starting there.
        const double x = c.leftward ? end.x - measured(L"WDZ-BYJ", height) : end.x;
        // Drawn from the last text up: the last text's baseline at the pick.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // The order is reversed: SC20-WC is drawn first at y 500 and WDZ-BYJ last, two steps
            // higher. At height 3.5 a step is 1.2 * 3.5 = 4.2, which gives 500, 504.2 and 508.4.
            EXPECT_EQ(drawn[i].text, list[list.size() - 1 - i]);
            EXPECT_NEAR(drawn[i].position.x, x, 1e-9);
            EXPECT_NEAR(drawn[i].position.y, end.y + 1.2 * height * static_cast<double>(i), 1e-9);
            EXPECT_DOUBLE_EQ(drawn[i].height, height);
        }
    }
}

TEST_F(CDimUtilityTest, ACancelledPickDrawsNothing)
{
    // The script is used up in order: the first call is cancelled at its first pick, the second
    // and third at their second pick.
    answers(L"*cancel*\n0,0\n*cancel*\n0,0\n*cancel*\n");
    EXPECT_FALSE(CDimUtility::AddLineWithText(L"3", nullptr));
    EXPECT_FALSE(CDimUtility::AddLineWithText(L"3", nullptr));
    EXPECT_FALSE(CDimUtility::AddMarkedTextList({L"a"}));
    // A cancel at the second pick must leave no half-drawn leader behind either.
    EXPECT_EQ(entityCount(), 0u);
}

// "Longest" goes by the number of characters, not by drawn width. Of ii and WW the first is
// measured, although the other may be wider; i loses to WW because it is shorter. An empty list is
// measured as an empty text.
TEST_F(CDimUtilityTest, WidestTextIsTheFirstLongestAtWidthFactorPointSeven)
{
    EXPECT_DOUBLE_EQ(CDimUtility::GetMaxTextWidth({L"WW", L"ii"}, 3.5), measured(L"WW", 3.5));
    EXPECT_DOUBLE_EQ(CDimUtility::GetMaxTextWidth({L"ii", L"WW"}, 3.5), measured(L"ii", 3.5));
    EXPECT_DOUBLE_EQ(CDimUtility::GetMaxTextWidth({L"i", L"WW"}, 3.5), measured(L"WW", 3.5));
    EXPECT_DOUBLE_EQ(CDimUtility::GetMaxTextWidth({}, 3.5), measured(L"", 3.5));
}

TEST_F(CDimUtilityTest, TickIsTwentyUnitsAtFortyFiveDegreesWithTheTextAtItsUpperEnd)
{
    const Point3d point(100, 200, 0);
    ASSERT_TRUE(CDimUtility::AddTickLabel(point, L"4", 0.0, nullptr));
    cad::ObjectId lineId;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
        if (cad::ObjectGuard<cad::Line>(id, cad::OpenMode::forRead))
            lineId = id;
    cad::ObjectGuard<cad::Line> line(lineId, cad::OpenMode::forRead);
    // Were no line drawn, the id would still be null and the test would stop here, before the line
    // is used.
    ASSERT_TRUE(line);
    // Half of the 20 units is 10, which at 45 degrees is about 7.071 along each axis. The tick
    // thus runs from 107.071,207.071 down to 92.929,192.929, and the text starts at the x of the
    // upper end.
    const double half = 10.0 / std::numbers::sqrt2;
    EXPECT_NEAR(line->startPoint().x, 100 + half, 1e-9);
    EXPECT_NEAR(line->startPoint().y, 200 + half, 1e-9);
    EXPECT_NEAR(line->endPoint().x, 100 - half, 1e-9);
    EXPECT_NEAR(line->endPoint().y, 200 - half, 1e-9);
    const std::vector<DrawnText> drawn = texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, L"4");
    EXPECT_NEAR(drawn[0].position.x, 100 + half, 1e-9);
    EXPECT_DOUBLE_EQ(drawn[0].height, 3.5);
}

// The smallest list fixes the order in which the parts are drawn and their offsets, all given as
// multiples of the text height.
TEST_F(CDimUtilityTest, MarkedListOfOneTextIsOneRuleOneMarkerAndASpineOfLengthZero)
{
    answers(L"0,0\n100,50\n");
    ASSERT_TRUE(CDimUtility::AddMarkedTextList({L"WDZ-BYJ"}));
    const double h = 3.5;
    // A row is the text plus 0.9 heights for marker and gaps, 3.15 units at height 3.5.
    const double rowLength = measured(L"WDZ-BYJ", h) + 0.9 * h;
    const std::vector<DrawnPolyline> drawn = polylines();
    ASSERT_EQ(drawn.size(), 4u); // leader, spine, rule, marker
    // The spine joins the rows, so with a single row both of its ends coincide.
    EXPECT_EQ(drawn[1].points[0], drawn[1].points[1]);
    EXPECT_NEAR(drawn[2].points[1].x - drawn[2].points[0].x, rowLength, 1e-9);
    ASSERT_EQ(drawn[3].points.size(), 4u);
    EXPECT_NEAR(drawn[3].points[0].x, 100 + 0.4 * h, 1e-9);
    EXPECT_NEAR(drawn[3].points[0].y, 50 + 0.1 * h, 1e-9);
    // The rise is that of an equilateral triangle with side 0.6 h, about 1.82 at height 3.5.
    EXPECT_NEAR(drawn[3].points[1].y - drawn[3].points[0].y, std::sqrt(3.0) * 0.3 * h, 1e-9);
    const std::vector<DrawnText> text = texts();
    ASSERT_EQ(text.size(), 1u);
    // The text starts 0.8 h = 2.8 right of the pick, past the marker that begins at 0.4 h = 1.4.
    EXPECT_NEAR(text[0].position.x, 100 + 0.8 * h, 1e-9);
    EXPECT_NEAR(text[0].position.y, 50 + 0.1 * h, 1e-9);
}

TEST_F(CDimUtilityTest, LeftwardMarkedListLiesLeftOfTheEndWithTheFirstTextOnTop)
{
    answers(L"100,0\n0,0\n");
    ASSERT_TRUE(CDimUtility::AddMarkedTextList({L"上", L"下"}));
    const double h = 3.5;
    // Both texts have one character, so the first one sets the row length.
    const double rowLength = measured(L"上", h) + 0.9 * h;
    const std::vector<DrawnText> drawn = texts();
    ASSERT_EQ(drawn.size(), 2u);
    // Rows are drawn from the bottom up, so the last text of the list comes first.
    EXPECT_EQ(drawn[0].text, L"下");
    EXPECT_EQ(drawn[1].text, L"上");
    EXPECT_NEAR(drawn[1].position.y - drawn[0].position.y, 1.2 * h, 1e-9);
    EXPECT_NEAR(drawn[0].position.x, -rowLength + 0.8 * h, 1e-9);
    const std::vector<DrawnPolyline> lines = polylines();
    // The second pick is at x 0, so a spine at minus the row length puts the whole list to its
    // left.
    EXPECT_NEAR(lines[1].points[0].x, -rowLength, 1e-9);
    // Equal counts with and without the layer filter mean that nothing was drawn outside the label
    // layer.
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(labelLayer().c_str(), db()).size(), entityCount());
}

} // namespace
