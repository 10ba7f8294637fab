// The plan point grid answers as a scan of the filed points does, whatever
// the shape of the box: the first filed point equal to the one looked up.
#include "main/topology/CPlanPointIndex.h"

#include "host/geometry/Tol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

struct PointLayoutCase {
    const char* name;
    // Called with 0 to 199 in turn. The index passed in is the only input, so a layout repeats
    // points by taking remainders of it.
    std::function<cad::Point2d(int)> point;  // of 200 points, some repeated or close
};

class CPlanPointIndexTest : public ::testing::TestWithParam<PointLayoutCase> {};

TEST_P(CPlanPointIndexTest, FindsTheFirstEqualPointAsAScanDoes)
{
    std::vector<cad::Point2d> points;
    for (int i = 0; i < 200; ++i)
        points.push_back(GetParam().point(i));
    // The index gets all 200 points at construction, yet none counts as filed until Add. Find must
    // therefore answer -1 for the first point.
    CPlanPointIndex index(points);
    std::vector<cad::Point2d> filed;
    for (const cad::Point2d& p : points) {
        // The scan takes the earliest match, which matters when a point lies within tolerance of
        // two filed ones.
        const auto scanned = std::find_if(filed.begin(), filed.end(), [&](const cad::Point2d& q) { return q.isEqualTo(p); });
        const int expected = scanned == filed.end() ? -1 : static_cast<int>(scanned - filed.begin());
        ASSERT_EQ(index.Find(filed, p), expected) << p.x << "," << p.y;
        // Only points without an equal are filed, to both sides together, so a position in filed
        // means the same to the index.
        if (expected < 0) {
            filed.push_back(p);
            index.Add(p);
        }
    }
}

const double kPlanIndexTolerance = cad::Tol::global().equalPoint();

// In OnOneVerticalLine, points 0, 50, 100 and 150 lie 0, 0.6, 1.2 and 1.8 tolerances above one
// height, so closeness does not chain. In FarApartPairs, adding up to 6 to a multiple of 1e300 is
// lost in rounding, which yields exact repeats.
INSTANTIATE_TEST_SUITE_P(Layouts, CPlanPointIndexTest,
    ::testing::Values(
        PointLayoutCase{"OnOneVerticalLine", [](int i) { return cad::Point2d(5, (i % 50) * 0.25 + (i / 50) * 0.6 * kPlanIndexTolerance); }},
        PointLayoutCase{"AllOnOnePoint", [](int i) { return cad::Point2d(3, 3 + (i % 2) * 0.5 * kPlanIndexTolerance); }},
        PointLayoutCase{"FarApartPairs", [](int i) { return cad::Point2d((i % 4) * 1e300, (i % 3) * -1e300 + (i % 7)); }},
        PointLayoutCase{"ALongThinStrip", [](int i) { return cad::Point2d(i * 1e6, (i % 3) * 1e-3); }},
        PointLayoutCase{"WithAPointThatIsNoNumber",
            [](int i) { return i == 7 ? cad::Point2d(std::numeric_limits<double>::quiet_NaN(), 0) : cad::Point2d(i % 9, i % 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
