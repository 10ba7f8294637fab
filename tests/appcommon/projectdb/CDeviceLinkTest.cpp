/*
 * Checks the link between a child device and its parent: reading the cable text into type, spec
 * and count, comparing two cable lists, and forming the key and the device match from the two
 * identities. The cable texts go through both the static ParseCables and the GetCables of a link
 * that holds the same text, and both must give the same list.
 */
#include "appcommon/projectdb/CDeviceLink.h"

#include <gtest/gtest.h>

namespace {

// Writes the list as one bracketed text such as [RVS|2x1.5|2], so one comparison covers fields,
// order and length.
std::wstring DescribeLinkCables(const std::vector<CLinkCable>& cables)
{
    std::wstring text;
    for (const CLinkCable& cable : cables)
        text += L"[" + cable.type + L"|" + cable.spec + L"|" + std::to_wstring(cable.count) + L"]";
    return text;
}

} // namespace

TEST(CDeviceLinkTest, ParsesCablesTexts)
{
    struct Case {
        const wchar_t* text;
        bool parsed;
        const wchar_t* cables;
    };
    // Semicolons part the cables and commas the fields, whose spaces are kept. An item with a
    // missing field fails the parse, yet the cables before it stay in the list. A count without
    // digits does not fail; it reads as 0.
    const Case cases[] = {
        {L"RVS,2x1.5,2;SYV,75-5,1", true, L"[RVS|2x1.5|2][SYV|75-5|1]"},
        {L"RVS,2x1.5,2;SYV,75-5", false, L"[RVS|2x1.5|2]"},
        {L"RVS,,2", false, L""},
        {L"", true, L""},
        {L"RVS,2x1.5,2;;", true, L"[RVS|2x1.5|2]"},
        {L" RVS , 2x1.5,4 ", true, L"[ RVS | 2x1.5|4]"},
        {L"RVV,2x1.5,x", true, L"[RVV|2x1.5|0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old entry must be gone after a failed parse too: the list is replaced, not appended
        // to.
        std::vector<CLinkCable> cables = {CLinkCable{L"old", L"old", 1}};
        EXPECT_EQ(CDeviceLink::ParseCables(c.text, cables), c.parsed);
        EXPECT_EQ(DescribeLinkCables(cables), c.cables);
        CDeviceLink link;
        link.cables = c.text;
        EXPECT_EQ(DescribeLinkCables(link.GetCables()), c.cables);
    }
}

TEST(CDeviceLinkTest, ComparesCableListsBySpecAndCount)
{
    const std::vector<CLinkCable> list = {{L"RVS", L"2x1.5", 2}, {L"SYV", L"75-5", 1}};
    struct Case {
        const char* what;
        std::vector<CLinkCable> other;
        bool same;
    };
    const Case cases[] = {
        {"other types, order and spec case", {{L"SYV-X", L"75-5", 1}, {L"RVV", L"2X1.5", 2}}, true},
        {"another count", {{L"RVS", L"2x1.5", 3}, {L"SYV", L"75-5", 1}}, false},
        {"a missing spec", {{L"RVS", L"2x1.5", 2}, {L"SYV", L"75-7", 1}}, false},
        {"another length", {{L"RVS", L"2x1.5", 2}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDeviceLink::IsSameCableList(list, c.other), c.same) << c.what;

    // One spec with two different counts does not match even the same list, so this comparison is
    // not a plain equality and should not be used as one.
    const std::vector<CLinkCable> twoCounts = {{L"RVS", L"2x1.5", 1}, {L"RVS", L"2x1.5", 2}};
    EXPECT_FALSE(CDeviceLink::IsSameCableList(twoCounts, twoCounts));
    EXPECT_TRUE(CDeviceLink::IsSameCableList({}, {}));
}

TEST(CDeviceLinkTest, KeyParentAndDevices)
{
    CDeviceLink link;
    EXPECT_TRUE(link.HasNoParent());
    EXPECT_DOUBLE_EQ(link.cableLength, 0.0);
    link.childDeviceIdentity = CDeviceIdentity(L"2B", 1);
    link.parentSubDeviceName = L"回路1";
    EXPECT_FALSE(link.HasNoParent());  // a loop name alone counts as a parent
    link.parentDeviceIdentity = CDeviceIdentity(L"1A", 2);
    // The key joins the two handles, parent first, and leaves out the sequences 2 and 1.
    EXPECT_EQ(link.GetKey(), L"1A-2B");

    CDeviceLink other = link;
    // The loop name and the letter case of the child handle differ and the devices still match.
    // Moving the parent's sequence from 2 to 3 ends the match.
    other.parentSubDeviceName = L"回路2";
    other.childDeviceIdentity = CDeviceIdentity(L"2b", 1);
    EXPECT_TRUE(link.HasSameDevices(other));
    other.parentDeviceIdentity.SetRoomDeviceSequence(3);
    EXPECT_FALSE(link.HasSameDevices(other));
}
