/*
 * Checks the conversion between drawing points and airport grid texts in both directions, on grids
 * with their origin at (1000, 2000). In the PH type an offset becomes a count of whole intervals
 * plus a remainder, in the AB type a signed distance. Texts made by ConvertToRelative go back
 * through RelativeToWcs or PHToWcs, so both directions have to agree on prefix, sign and interval.
 */
#include "common/geometry/CAirportCoordinateUtil.h"

#include <gtest/gtest.h>

#include <string>

using cad::Point2d;

namespace {

CAirportCoordinateUtil Grid(CAirportCoordinateUtil::CoordinateType type, bool xPositive, const wchar_t* prefix1,
                            const wchar_t* prefix2)
{
    return CAirportCoordinateUtil(type, Point2d(1000, 2000), xPositive, true, prefix1, prefix2);
}

} // namespace

TEST(CAirportCoordinateUtilTest, ChainageTextsAndBack)
{
    struct Case {
        Point2d point;
        bool xPositive;
        const wchar_t* text1;
        const wchar_t* text2;
    };
    // The interval is 40 here: x 1095.5 lies 95.5 from the origin, which is 2 * 40 + 15.5. The
    // count is rounded down, so an offset of -50 becomes -2 * 40 + 30 and the remainder stays
    // positive.
    const Case cases[] = {
        {{1095.5, 2040}, true, L"K2+15.50", L"K1+00"},
        {{950, 2000}, true, L"K-2+30.00", L"K0+00"},    // the negative side
        {{1080, 2000}, true, L"K2+00", L"K0+00"},
        {{1079.9995, 2000}, true, L"K2+00", L"K0+00"}, // within 0.001 of a whole interval
        {{1050, 2000}, false, L"K-2+30.00", L"K0+00"},
    };
    for (const auto& c : cases) {
        const CAirportCoordinateUtil grid = Grid(CAirportCoordinateUtil::PH, c.xPositive, L"K", L"K");
        std::wstring t1, t2;
        grid.ConvertToRelative(c.point, t1, t2, 2);
        EXPECT_EQ(t1, c.text1);
        EXPECT_EQ(t2, c.text2);
        Point2d back;
        ASSERT_TRUE(grid.RelativeToWcs(t1.c_str(), t2.c_str(), back));
        // x needs the wider tolerance because 1079.9995 is written as K2+00 and comes back as
        // 1080.
        EXPECT_NEAR(back.x, c.point.x, 1e-3);
        EXPECT_NEAR(back.y, c.point.y, 1e-9);
    }

    int n1 = 0, n2 = 0;
    double r1 = 0, r2 = 0;
    Grid(CAirportCoordinateUtil::PH, true, L"K", L"K").ConvertToPH(Point2d(950, 2040), n1, r1, n2, r2);
    EXPECT_EQ(n1, -2);
    EXPECT_NEAR(r1, 30, 1e-9);
    EXPECT_EQ(n2, 1);
    EXPECT_NEAR(r2, 0, 1e-9);
}

TEST(CAirportCoordinateUtilTest, UnreadableChainagesLeaveTheCoordinate)
{
    const CAirportCoordinateUtil grid = Grid(CAirportCoordinateUtil::PH, true, L"K", L"K");
    Point2d p(7, 8);
    // The first text has no "+", so x keeps its 7, while the second is still read and sets y to
    // 2000 + 1 * 40.
    EXPECT_FALSE(grid.PHToWcs(L"K12", L"K1+00", p));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 2040);
    EXPECT_FALSE(grid.PHToWcs(L"K+5", L"K", p)); // nothing before the "+"
}

TEST(CAirportCoordinateUtilTest, SignedDistancesAfterOneLetterPrefixes)
{
    const CAirportCoordinateUtil grid = Grid(CAirportCoordinateUtil::AB, true, L"A", L"B");
    std::wstring t1, t2;
    grid.ConvertToRelative(Point2d(990, 2025), t1, t2, 2);
    EXPECT_EQ(t1, L"A-10.00");
    EXPECT_EQ(t2, L"B25.00");
    Point2d back;
    EXPECT_TRUE(grid.RelativeToWcs(t1.c_str(), t2.c_str(), back));
    EXPECT_EQ(back, Point2d(990, 2025));
    EXPECT_EQ(grid.GetCoordinateType(), CAirportCoordinateUtil::AB);
}

TEST(CAirportCoordinateUtilTest, PrefixesAreTextNotFormats)
{
    const CAirportCoordinateUtil grid = Grid(CAirportCoordinateUtil::PH, true, L"%d%s", L"K%%");
    std::wstring t1, t2;
    grid.ConvertToRelative(Point2d(1095.5, 2040), t1, t2, 2);
    EXPECT_EQ(t1, L"%d%s2+15.50");
    EXPECT_EQ(t2, L"K%%1+00");
    Point2d back;
    ASSERT_TRUE(grid.PHToWcs(t1.c_str(), t2.c_str(), back));
    EXPECT_EQ(back, Point2d(1095.5, 2040));

    CAirportCoordinateUtil ab = Grid(CAirportCoordinateUtil::AB, true, L"%", L"%s");
    // The interval plays no part in AB texts: 1001 is still written as its plain distance, 1.0.
    ab.SetPHInterval(10);
    ab.ConvertToRelative(Point2d(1001, 2002), t1, t2, 1);
    EXPECT_EQ(t1, L"%1.0");
    EXPECT_EQ(t2, L"%s2.0");
}
