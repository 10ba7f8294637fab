/*
 * Checks what a device record answers about itself from its own fields: its number texts, its
 * properties, its links to parent devices and the names behind its type and sub-system codes. The
 * tests fill the public fields directly, as a reader of the project would, and need no database or
 * drawing. Links are built by two helpers that share the child 2B-1, one with a parent and one
 * without.
 */
#include "appcommon/projectdb/CDevice.h"

#include <gtest/gtest.h>

namespace {

// The sequence differs from link to link in the tests, so it tells which link a lookup has found.
CDeviceLink LinkToParentLoop(const wchar_t* parentHandle, int parentSequence, const wchar_t* loopName, short sequence)
{
    CDeviceLink link;
    link.childDeviceIdentity = CDeviceIdentity(L"2B", 1);
    link.parentDeviceIdentity = CDeviceIdentity(parentHandle, parentSequence);
    link.parentSubDeviceName = loopName;
    link.sequence = sequence;
    return link;
}

// Parent identity and loop name both stay unset; a loop name alone would already count as a
// parent.
CDeviceLink LinkOfNoParent()
{
    CDeviceLink link;
    link.childDeviceIdentity = CDeviceIdentity(L"2B", 1);
    return link;
}

} // namespace

// Values the record holds before any reader fills it.
TEST(CDeviceTest, ANewDeviceIsNotNumberedAndHasNoFlags)
{
    const CDevice device;
    EXPECT_EQ(device.identity.GetRoomDeviceSequence(), 1);
    EXPECT_TRUE(device.identity.IsEmpty());
    EXPECT_FALSE(device.IsTerminalDevice);
    EXPECT_FALSE(device.Enabled);
    EXPECT_FALSE(device.number.IsNumbered());
    // The text in brackets ends with the identity, here an empty handle and the starting sequence
    // 1, hence the bare -1.
    EXPECT_EQ(device.GetNumber(), L"(未编号-1)");
    EXPECT_TRUE(device.properties.empty() && device.subDevices.empty() && device.deviceLinks.empty());
}

TEST(CDeviceTest, NumberTexts)
{
    CDevice device;
    device.identity = CDeviceIdentity(L"1A2F", 3);
    EXPECT_EQ(device.GetUnnumberedText(), L"(未编号1A2F-3)");
    // Without a name there is no leading hyphen; the number text stands alone.
    EXPECT_EQ(device.GetNameAndNumber(), L"(未编号1A2F-3)");
    device.Name = L"摄像机";
    EXPECT_EQ(device.GetNameAndNumber(), L"摄像机-(未编号1A2F-3)");
    device.number = CDeviceNumber(L"SXJ", 12, 3, L"");
    EXPECT_EQ(device.GetNumber(), L"SXJ012");
    EXPECT_EQ(device.GetNameAndNumber(), L"摄像机-SXJ012");

    // SXJ sorts after AAA, yet 12 is less than 13, so the number decides here.
    CDevice other;
    other.number = CDeviceNumber(L"AAA", 13, 0, L"");
    EXPECT_TRUE(device.IsNumberLess(other));  // prefixes are not compared
    EXPECT_FALSE(other.IsNumberLess(device));
}

TEST(CDeviceTest, Properties)
{
    CDevice device;
    // Color and COLOR are one name to the lookup below, which ignores case and returns the first,
    // red. The text still lists both, in order.
    device.properties = {{L"功率", 2, L"3.5"}, {L"Color", 3, L"red"}, {L"COLOR", 3, L"blue"}};
    EXPECT_EQ(device.GetPropertiesText(), L"功率:3.5;Color:red;COLOR:blue;");

    CDeviceProperty found(L"untouched", 0, L"");
    EXPECT_TRUE(device.GetProperty(L"color", found));
    EXPECT_EQ(found.PropertyValue, L"red");
    EXPECT_EQ(found.DataType, 3);
    // A lookup that finds nothing leaves the caller's property as it was, so the return value must
    // be checked before the property is used.
    CDeviceProperty missing(L"untouched", 0, L"");
    EXPECT_FALSE(device.GetProperty(L"Size", missing));
    EXPECT_EQ(missing.Name, L"untouched");
}

TEST(CDeviceTest, LinksToParents)
{
    CDevice device;
    // With no links at all both answers are false: a device must have at least one link before it
    // counts as having only links without a parent.
    EXPECT_FALSE(device.HasLinkWithoutParent());
    EXPECT_FALSE(device.HasOnlyLinksWithoutParent());

    device.deviceLinks = {LinkOfNoParent()};
    EXPECT_TRUE(device.HasLinkWithoutParent());
    EXPECT_TRUE(device.HasOnlyLinksWithoutParent());

    // Two links go to 1A-1 through different loops, one has no parent, and one goes to 3C-1
    // through a loop also called Loop B. A lookup by loop name alone could therefore return 9
    // instead of 7.
    device.deviceLinks = {LinkToParentLoop(L"1A", 1, L"回路A", 4), LinkOfNoParent(),
                          LinkToParentLoop(L"1A", 1, L"Loop B", 7), LinkToParentLoop(L"3C", 1, L"Loop B", 9)};
    EXPECT_TRUE(device.HasLinkWithoutParent());
    EXPECT_FALSE(device.HasOnlyLinksWithoutParent());

    const CDeviceIdentity parent(L"1a", 1);
    EXPECT_EQ(device.GetLinkSequence(parent, L"LOOP b"), 7);
    EXPECT_EQ(device.GetLinkSequence(parent, L"回路A"), 4);
    EXPECT_EQ(device.GetLinkSequence(parent, L"Loop C"), -1);
    // The loop exists on 1A-1 but not on 1A-2; the sequence is part of the parent's identity, and
    // -1 means no such link.
    EXPECT_EQ(device.GetLinkSequence(CDeviceIdentity(L"1A", 2), L"Loop B"), -1);

    const std::vector<CDeviceLink> links = device.GetLinksToParent(parent);
    // Stops the test on a wrong size, since the next lines index the list.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].sequence, 4);
    EXPECT_EQ(links[1].sequence, 7);
    EXPECT_TRUE(device.HasLinkToParent(CDeviceIdentity(L"3C", 1)));
    EXPECT_FALSE(device.HasLinkToParent(CDeviceIdentity(L"3C", 2)));
}

// The sub-system and type names come from the built-in tables.
TEST(CDeviceTest, NamesOfItsCodes)
{
    CDevice device;
    EXPECT_EQ(device.GetDeviceTypeName(), L"未知设备类型");
    device.DeviceTypeID = 2509;
    EXPECT_EQ(device.GetDeviceTypeName(), L"LED异步控制器");
    // Type 2511 is not in the table, so it gets the same unknown name as a device whose type was
    // never set.
    device.DeviceTypeID = 2511;
    EXPECT_EQ(device.GetDeviceTypeName(), L"未知设备类型");

    // A device without a valid sub-system code still gets an object back, one whose name says it
    // is invalid.
    EXPECT_EQ(device.GetSubSystem().m_strName, L"无效子系统");
    device.SubSystemID = 14;
    EXPECT_EQ(device.GetSubSystem(), CSubSystem(14, L"地铁AFC", L"地铁AFC"));
}
