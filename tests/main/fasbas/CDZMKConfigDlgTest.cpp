// Which FAS address-module kinds the kind dialog stores.
#include "main/fasbas/CDZMKConfigDlg.h"

#include <gtest/gtest.h>

// Puts lists of kinds through CheckKinds, which refuses with a text unless the inputs summed over
// all rows and the outputs summed likewise are both above zero.
TEST(CDZMKConfigDlgTest, KindsNeedAnInputAndAnOutputAcrossAllRows)
{
    struct Case {
        const char* name;
        std::vector<CFasMk> kinds;
        bool stored;
    };
    const Case cases[] = {
        {"an input kind and an output kind", {CFasMk(4, 0), CFasMk(0, 2)}, true},
        {"one kind with both", {CFasMk(1, 1)}, true},
        {"inputs only", {CFasMk(4, 0)}, false},
        {"outputs only", {CFasMk(0, 3), CFasMk(0, 1)}, false},
        {"texts that are no numbers read as zeros", {CFasMk(0, 0)}, false},
        {"a negative count cancelling a positive one", {CFasMk(2, 1), CFasMk(-2, 1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional means the kinds are stored. Kinds (2, 1) and (-2, 1) sum to 0 inputs
        // and 2 outputs, so they are refused.
        const auto refusal = CDZMKConfigDlg::CheckKinds(c.kinds);
        EXPECT_EQ(refusal.has_value(), !c.stored);
        if (refusal) {
            EXPECT_EQ(*refusal, L"IO总数量至少为1!");
        }
    }
}
