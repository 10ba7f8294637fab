/*
 * Checks the rule that places devices along a run of given length. The step follows either from
 * the device count or from a given spacing, and the margin is the share of one step left free at
 * each end. In spacing mode the count is an output: it is replaced by the number that fits, or by
 * 0 when the run is refused.
 */
#include "plan/device/CSeriesSpacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SpacingCase {
    // Becomes part of the gtest test name, so it must be unique and free of blanks and
    // punctuation.
    const char* name;
    double length;
    // Input in count mode; in spacing mode it is overwritten, as the 7 of RunShorterThanTheMargin
    // becomes 0.
    int count;
    double spacing;
    int marginIndex;
    bool countMode;
    std::vector<double> expected;
};

class SeriesSpacingRule : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SeriesSpacingRule, PutsTheDevicesOfARunWhereTheRuleSays)
{
    const SpacingCase& c = GetParam();
    int count = c.count;
    std::vector<double> distances;
    ASSERT_TRUE(CSeriesSpacing::Distances(c.length, count, c.spacing, CSeriesSpacing::MarginOfIndex(c.marginIndex),
                                          c.countMode, distances));
    EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    // Fatal on a mismatch, as the loop below indexes both lists.
    ASSERT_EQ(distances.size(), c.expected.size());
    for (size_t i = 0; i < distances.size(); ++i)
        EXPECT_NEAR(distances[i], c.expected[i], 1e-9) << "device " << i;
}

// In count mode the step is length / (count - 1 + 2 * margin): 300 / 2.5 = 120 for a quarter
// margin, starting at 30. In spacing mode the run starts at margin * spacing and any remainder
// stays at the far end: quarter margin gives 50 to 850 on 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesSpacingRule,
    ::testing::Values(
        SpacingCase{"CountHalfMargin", 300, 3, 0, 0, true, {50, 150, 250}},
        SpacingCase{"CountNoMargin", 300, 3, 0, 1, true, {0, 150, 300}},
        SpacingCase{"CountQuarterMargin", 300, 3, 0, 2, true, {30, 150, 270}},
        SpacingCase{"SpacingNoMargin", 1000, 0, 200, 1, false, {0, 200, 400, 600, 800, 1000}},
        SpacingCase{"SpacingHalfMargin", 1000, 0, 200, 0, false, {100, 300, 500, 700, 900}},
        SpacingCase{"SpacingQuarterMargin", 1000, 0, 200, 2, false, {50, 250, 450, 650, 850}},
        SpacingCase{"RunShorterThanTheMargin", 50, 7, 200, 0, false, {}},
        // The divisor of one device without a margin is zero: it stands at
        // the middle, as the other margins put it.
        SpacingCase{"OneDeviceNoMargin", 400, 1, 0, 1, true, {200}},
        SpacingCase{"OneDeviceHalfMargin", 400, 1, 0, 0, true, {200}},
        SpacingCase{"ZeroLengthRun", 0, 4, 0, 0, true, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesSpacing, MarginListKeepsItsOrderAndIgnoresUnknownIndexes)
{
    EXPECT_EQ(CSeriesSpacing::MarginTexts(), (std::vector<std::wstring>{L"1/2间距", L"0间距", L"1/4间距"}));
    EXPECT_DOUBLE_EQ(CSeriesSpacing::MarginOfIndex(0), 0.5);
    EXPECT_DOUBLE_EQ(CSeriesSpacing::MarginOfIndex(1), 0.0);
    EXPECT_DOUBLE_EQ(CSeriesSpacing::MarginOfIndex(2), 0.25);
    EXPECT_DOUBLE_EQ(CSeriesSpacing::MarginOfIndex(3), 0.0);
    EXPECT_DOUBLE_EQ(CSeriesSpacing::MarginOfIndex(-1), 0.0);
}

TEST(SeriesSpacing, ADerivedCountAboveTheLimitPlacesNothing)
{
    std::vector<double> distances;
    // The first pair would need 1000 / 1 + 1 = 1001 devices, one above the limit; the second
    // exceeds the range of int, and the third has no spacing to divide by.
    for (const auto& [length, spacing] : {std::pair{1000.0, 1.0}, {1e10, 1e-4}, {1.0, 0.0}}) {
        int count = 5;
        EXPECT_FALSE(CSeriesSpacing::Distances(length, count, spacing, 0.0, false, distances)) << length;
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(distances.empty());
    }
    int count = 0;
    EXPECT_TRUE(CSeriesSpacing::Distances(999.0, count, 1.0, 0.0, false, distances));
    EXPECT_EQ(count, 1000);
}

TEST(SeriesSpacing, BothGivenKeepsCountAndSpacingWhateverTheLength)
{
    int count = 3;
    std::vector<double> distances;
    // With both flags set the length is ignored: three devices 100 apart run to 200 on a length of
    // 10.
    ASSERT_TRUE(CSeriesSpacing::Distances(10.0, count, 100.0, 0.0, true, true, distances));
    EXPECT_EQ(distances, (std::vector<double>{0, 100, 200}));
}

} // namespace
