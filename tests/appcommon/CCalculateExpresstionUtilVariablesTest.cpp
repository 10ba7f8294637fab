/*
 * Checks formulas that refer to totals by name, where success is reported apart from the value.
 */
#include "appcommon/CCalculateExpresstionUtil.h"

#include <gtest/gtest.h>

TEST(CCalculateExpresstionUtilVariablesTest, FormulasOverNamedTotalsAndWhatFails)
{
    const std::map<std::wstring, double> totals{{L"TO", 3}, {L"TP", 21}, {L"数据", 5}};
    struct Case {
        const wchar_t* formula;
        bool evaluates;
        double value;
    };
    // With TO 3 and TP 21, the rint case is 24/24 + 0.4999 = 1.4999, which rounds to 1.
    for (const Case& c : {Case{L"2*TP", true, 42}, Case{L"rint((TO+TP)/24+0.4999)", true, 1}, Case{L"TO", true, 3},
                          Case{L"TP+NOPE", false, 0}, Case{L"(TO", false, 0}, Case{L"", false, 0},
                          // A name the parser refuses stays undefined; the
                          // others still work.
                          Case{L"数据", false, 0}}) {
        // No case yields -1, so finding it afterwards proves a failed evaluation left the value
        // alone.
        double value = -1;
        EXPECT_EQ(CCalculateExpresstionUtil::Evaluate(c.formula, totals, value), c.evaluates) << c.formula;
        EXPECT_DOUBLE_EQ(value, c.evaluates ? c.value : -1) << c.formula;
    }
}
