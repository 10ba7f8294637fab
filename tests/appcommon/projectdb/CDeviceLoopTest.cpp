/*
 * Checks that loops are ordered by identity, then type, then name, ignoring case, and that
 * equality agrees with that order.
 */
#include "appcommon/projectdb/CDeviceLoop.h"

#include <gtest/gtest.h>

TEST(CDeviceLoopTest, ComparesByIdentityThenTypeThenNameIgnoringCase)
{
    CDeviceLoop loop{CDeviceIdentity(L"1A", 1), L"Loop1", L"总线"};
    CDeviceLoop same{CDeviceIdentity(L"1a", 1), L"LOOP1", L"总线"};
    EXPECT_EQ(loop, same);
    EXPECT_FALSE(loop < same || same < loop);

    CDeviceLoop byType{CDeviceIdentity(L"1A", 1), L"A", L"bus"};
    CDeviceLoop byName{CDeviceIdentity(L"1A", 1), L"b", L"BUS"};
    // Sequence 9 and the type and name Z would sort this loop last, so handle 0F before 1A must
    // decide first.
    CDeviceLoop byIdentity{CDeviceIdentity(L"0F", 9), L"Z", L"Z"};
    EXPECT_NE(byType, byName);
    EXPECT_TRUE(byType < byName);      // same type, then by name
    EXPECT_TRUE(byType < loop);        // "bus" before "总线"
    EXPECT_TRUE(byIdentity < byType);  // identity first
}
