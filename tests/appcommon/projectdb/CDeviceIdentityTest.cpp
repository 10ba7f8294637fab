/*
 * Checks how a device identity, a handle text plus a sequence number, is read from text, compared,
 * sorted and turned into a drawing object. A table of texts goes through Parse first, then
 * identities built directly are compared and sorted, and last the handle is looked up with no
 * drawing behind it.
 */
#include "appcommon/projectdb/CDeviceIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(CDeviceIdentityTest, ParsesHandleAndSequence)
{
    struct Case {
        const wchar_t* text;
        bool parsed;
        const wchar_t* handle;
        int sequence;
    };
    const Case cases[] = {
        {L"1A2F-3", true, L"1A2F", 3},
        {L"1a2f-3  ", true, L"1a2f", 3},
        {L"1A2F--3", true, L"1A2F", 3},  // empty pieces are dropped
        {L"1A2F-3x", true, L"1A2F", 3},
        {L"1A2F-x", true, L"1A2F", 0},
        {L"-3", false, L"OLD", 9},
        {L"1A2F-", false, L"OLD", 9},
        {L"1A2F-3-4", false, L"OLD", 9},
        {L"", false, L"OLD", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from OLD and 9 shows that a refused text leaves both values as they were.
        CDeviceIdentity identity(L"OLD", 9);
        EXPECT_EQ(identity.Parse(c.text), c.parsed);
        EXPECT_EQ(identity.GetEntityHandle(), c.handle);
        EXPECT_EQ(identity.GetRoomDeviceSequence(), c.sequence);
    }
    // The constructor has no earlier value to keep, so a text of three pieces leaves the handle
    // empty and the sequence 0.
    const CDeviceIdentity refused(L"1A2F-3-4");
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_EQ(refused.GetRoomDeviceSequence(), 0);
}

TEST(CDeviceIdentityTest, ComparesHandlesIgnoringCase)
{
    const CDeviceIdentity parsed(L"1a2f-3");
    EXPECT_EQ(parsed, CDeviceIdentity(L"1A2F", 3));
    EXPECT_NE(parsed, CDeviceIdentity(L"1A2F", 4));
    EXPECT_EQ(CDeviceIdentity(L"1A2F", 3).ToString(), L"1A2F-3");

    // With case ignored, the sequence decides between 1a2f-4 and 1A2F-3. An order by character
    // code would put 1a2f-4 last, after 1B00-1.
    std::vector<CDeviceIdentity> sorted = {{L"1B00", 1}, {L"1a2f", 4}, {L"1A2F", 3}};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[0].ToString(), L"1A2F-3");
    EXPECT_EQ(sorted[1].ToString(), L"1a2f-4");
    EXPECT_EQ(sorted[2].ToString(), L"1B00-1");
    EXPECT_FALSE(parsed < CDeviceIdentity(L"1A2F", 3));
    EXPECT_FALSE(CDeviceIdentity(L"1A2F", 3) < parsed);
}

// Without a drawing or an object of the handle there is no entity.
TEST(CDeviceIdentityTest, AHandleOfNoObjectGivesTheNullId)
{
    const CDeviceIdentity identity(L"1A2F", 3);
    // The handle text is read as a hexadecimal number; text that is not hexadecimal gives a null
    // handle.
    EXPECT_EQ(identity.GetAcDbHandle(), cad::Handle(0x1A2Fu));
    EXPECT_TRUE(identity.GetObjectId().isNull());
    EXPECT_EQ(identity.GetOldId(), 0);
    EXPECT_TRUE(CDeviceIdentity(L"not hex", 1).GetAcDbHandle().isNull());
}
