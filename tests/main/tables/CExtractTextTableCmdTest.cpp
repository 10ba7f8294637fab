/*
 * Runs the interval merge check of the text table command and tests both the interval it returns
 * and the text it prints.
 */
#include "main/tables/CExtractTextTableCmd.h"

#include "main/tables/TablesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using CExtractTextTableCmdTest = TablesDrawingTest;

// 0-100 and 150-300 lie 50 apart, within the tolerance of 60: one column.
TEST_F(CExtractTextTableCmdTest, TheMergeCheckPrintsBothIntervalsAndJoinsThem)
{
    const std::vector<cad::Interval> merged = CExtractTextTableCmd::CheckIntervalMerge();
    ASSERT_EQ(merged.size(), 1u);
    // The joined interval spans 0 to 300, the gap from 100 to 150 included.
    EXPECT_DOUBLE_EQ(merged[0].lowerBound(), 0.0);
    EXPECT_DOUBLE_EQ(merged[0].upperBound(), 300.0);
    EXPECT_TRUE(printed(L"区间1, 0.000000-100.000000\n区间2, 150.000000-300.000000"));
}

}  // namespace
