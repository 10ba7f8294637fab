/*
 * Checks two helpers: one groups level tray runs by elevation, the other splits a size text into
 * three numbers. Grouping takes a mixed list of ids and fills an ordered map, and it leaves the
 * runs closed. Parsing needs no drawing and accepts incomplete text.
 */
#include "plan/tray/CBridgePropertyUtil.h"

#include "TrayModTestSupport.h"

#include "host/database/entities/Line.h"

#include <map>
#include <string>

using CBridgePropertyUtilTest = TrayModTest;

TEST_F(CBridgePropertyUtilTest, LevelRunsGroupedByBottomElevationAscending)
{
    const cad::ObjectId high1 = addRun({0, 0, 3000}, {1000, 0, 3000});
    const cad::ObjectId low = addRun({0, 500, 2500}, {1000, 500, 2500});
    const cad::ObjectId sloped = addRun({0, 900, 3000}, {1000, 900, 2500});
    const cad::ObjectId high2 = addRun({0, 1200, 3000}, {1000, 1200, 3000});
    const cad::ObjectId line = add(new cad::Line({0, 0, 0}, {1, 1, 0}));

    // The map starts with a stale group, which must be gone afterwards: the call replaces the
    // content instead of adding to it.
    std::map<double, cad::ObjectIdArray> groups{{7.0, {line}}};
    // The line, the null id and the sloped run are skipped without an error. Within a group the
    // ids keep their input order, so high1 comes before high2.
    CBridgePropertyUtil::GroupByElevation({high1, line, low, sloped, cad::ObjectId(), high2}, groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.begin()->first, 2500.0);
    EXPECT_EQ(groups.begin()->second, cad::ObjectIdArray{low});
    EXPECT_EQ(groups.at(3000.0), (cad::ObjectIdArray{high1, high2}));
    EXPECT_TRUE(isClosed(high1) && isClosed(sloped));
}

TEST(CBridgePropertyUtilParse, SizeTexts)
{
    struct Case {
        std::wstring text;
        double first, second, third;
    };
    // A part that is missing or has no leading number gives 0, and a unit after a number is
    // ignored. Empty parts keep their place, so **5 sets the third value.
    const Case cases[] = {
        {L"100*200*300", 100, 200, 300}, {L"100.5*20*3", 100.5, 20, 3}, {L" 7 * 8mm*x", 7, 8, 0},
        {L"100*200", 100, 200, 0},       {L"abc", 0, 0, 0},            {L"", 0, 0, 0},
        {L"**5", 0, 0, 5},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that all three outputs are written even when the text is empty.
        double a = -1, b = -1, d = -1;
        CBridgePropertyUtil::ParseLengthWidthHeight(c.text, a, b, d);
        EXPECT_EQ(a, c.first) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(b, c.second);
        EXPECT_EQ(d, c.third);
    }
}
