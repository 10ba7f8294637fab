/*
 * Checks the default columns of the quantity table, with and without the legend column, and the
 * number of decimals read from a column's precision pattern. The legend switch is a stored setting
 * that outlives a test, so the fixture turns it off afterwards.
 */
#include "main/tables/CMaterialOffUtil.h"

#include "main/tables/TablesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

class CMaterialOffUtilTest : public ::testing::Test {
protected:
    void TearDown() override { WriteLegendColumnSwitch(false); }
};

TEST_F(CMaterialOffUtilTest, TheLegendSwitchAddsAHeaderButNoOutputColumn)
{
    struct Case {
        bool bLegend;
        Strings headers;
        std::vector<int> keys;
        std::vector<int> leftKeys;
    };
    // Keys are header positions. The legend takes position 1 and has no output column, so the keys
    // jump from 0 to 2 and the quantity moves from 4 to 5.
    for (const Case& c :
         {Case{false, {L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"}, {0, 1, 2, 3, 4, 5}, {0, 4}},
          Case{true, {L"序号", L"图例", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"}, {0, 2, 3, 4, 5, 6},
               {0, 5}}}) {
        SCOPED_TRACE(c.bLegend);
        WriteLegendColumnSwitch(c.bLegend);
        EXPECT_EQ(CMaterialOffUtil::GetDefaultColumnNames(), c.headers);
        std::vector<int> keys, leftKeys;
        for (const auto& [key, column] : CMaterialOffUtil::GetDefaultOutputColumns()) {
            keys.push_back(key);
            EXPECT_EQ(column.m_nKey, key);
            EXPECT_EQ(column.m_strName, c.headers[key]);
            EXPECT_EQ(column.m_strPrecision, L"0.00");
            if (column.m_nAlignment == 0)
                leftKeys.push_back(key);
            else
                EXPECT_EQ(column.m_nAlignment, 1);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(leftKeys, c.leftKeys);
    }
}

TEST_F(CMaterialOffUtilTest, DecimalsCountTheCharactersAfterTheFirstDot)
{
    struct Case {
        const wchar_t* pattern;
        int decimals;
    };
    // "0.000" has three characters after the dot. A pattern that starts with the dot, such as
    // ".00", counts as 0, the same as one without a dot.
    for (const Case& c : {Case{L"0.000", 3}, Case{L"0", 0}, Case{L".00", 0}, Case{L"0.00000000", 8}, Case{L"", 0}}) {
        const COutputColumnMap columns{{5, COutputColumn(5, L"数量", c.pattern, 0)}};
        int nDecimals = -1;
        EXPECT_TRUE(CMaterialOffUtil::GetColumnPrecision(columns, 5, nDecimals));
        EXPECT_EQ(nDecimals, c.decimals) << c.pattern;
    }
    // For a key that has no column the call returns false and leaves the caller's value alone.
    int nUntouched = 7;
    EXPECT_FALSE(CMaterialOffUtil::GetColumnPrecision({}, 5, nUntouched));
    EXPECT_EQ(nUntouched, 7);
}

} // namespace
