#include "appcommon/projectdb/CPipe.h"

#include <gtest/gtest.h>

// Values the record holds before any reader fills it.
TEST(CPipeTest, ANewConduitTypeIsEnabledWithZeroNumbers)
{
    const CPipe pipe;
    EXPECT_EQ(pipe.PipeID, 0);
    EXPECT_EQ(pipe.ColorIndex, 0);
    EXPECT_EQ(pipe.LineWidth, 0.0);
    EXPECT_EQ(pipe.Elevation, 0.0);
    EXPECT_TRUE(pipe.Enabled);
}
