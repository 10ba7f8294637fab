// What BasMkxConfig stores for a box, without the command: the links, the
// loops they name and the module counts, on a drawing of a box, another
// box and three monitored devices, with a copy of the staged project
// database (its communication module: "AB7006").

#include "plan/wiring/CBasBoxConfig.h"

#include "PdsBasTestSupport.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/CMkxConfigUtil.h"

#include <map>
#include <utility>

namespace {

// Calls CBasBoxConfig directly and reads the result back from the drawing through the utility
// classes. SetUp places the boxes and devices and keeps copies of them; these copies serve for
// their identities, and a test that wants the state after a store must read it again with held or
// linksOf. The configuration object takes both the entity's id and the identity of the device in
// it, so boxId_ and box_ have to belong together.
class CBasBoxConfigTest : public PdsBasTest {
protected:
    CBasBoxConfigTest() : PdsBasTest("bas-box-config") {}
    void SetUp() override
    {
        PdsBasTest::SetUp();
        boxId_ = addDevice({0, 0, 0}, {record(202, L"远程I/O模块箱", 2, 502)});
        box_ = held(boxId_);
        otherBox_ = held(addDevice({3000, 0, 0}, {record(202, L"远程I/O模块箱", 2, 502)}));
        for (int i = 0; i < 3; ++i)
            devices_.push_back(held(addDevice({1000.0 * (i + 1), 1000, 0}, {record(203, L"空调机组", 2, 503)})));
    }
    static CDevice held(cad::ObjectId id)
    {
        // A function that returns a value cannot use ASSERT_TRUE, so after a failed read the test
        // goes on with a default device.
        CDevice device;
        EXPECT_TRUE(OstrelDeviceCollection::GetFirstDevice(id, device));
        return device;
    }
    static CDeviceLink link(const CDevice& child, const CDevice& parent, const std::wstring& loop, int sequence)
    {
        // Only builds the link; nothing reaches the drawing until it is passed to SetDeviceLinks
        // or StoreLinks.
        CDeviceLink made;
        made.childDeviceIdentity = child.identity;
        made.parentDeviceIdentity = parent.identity;
        made.parentSubDeviceName = loop;
        made.sequence = sequence;
        return made;
    }
    // Parent handle, loop and order of each stored link of the device.
    static std::vector<std::wstring> linksOf(const CDevice& device)
    {
        // Takes in the links to every parent, in stored order, so a comparison also catches a link
        // that was lost, added or moved.
        std::vector<CDeviceLink> links;
        EXPECT_TRUE(CFasUtil::GetDeviceLinks(device.identity, links));
        std::vector<std::wstring> texts;
        for (const CDeviceLink& stored : links)
            texts.push_back(stored.parentDeviceIdentity.ToString() + L" " + stored.parentSubDeviceName + L" " +
                            std::to_wstring(stored.sequence));
        return texts;
    }
    std::wstring on(const CDevice& parent, const std::wstring& loop, int sequence) const
    {
        // Must build its text exactly as linksOf does, since the two are compared as strings.
        return parent.identity.ToString() + L" " + loop + L" " + std::to_wstring(sequence);
    }

    cad::ObjectId boxId_;
    CDevice box_, otherBox_;
    std::vector<CDevice> devices_;
};

} // namespace

TEST(CBasBoxConfigKindTest, OnlyModuleBoxesAndPlcsAreBoxes)
{
    // 500 and 503 lie next to the two accepted types, so a range one too wide at either end fails.
    // The first entry spells out std::pair to give the bare braces after it their type.
    for (const auto& [type, isBox] : {std::pair{502, true}, {501, true}, {503, false}, {0, false}, {500, false}}) {
        CDevice device;
        device.DeviceTypeID = type;
        EXPECT_EQ(CBasBoxConfig::IsBox(device), isBox) << type;
    }
}

TEST_F(CBasBoxConfigTest, StoringReplacesTheBoxLinksAndMakesOneLoopPerExactModuleName)
{
    const CDevice &a = devices_[0], &b = devices_[1], &c = devices_[2];
    const std::vector<CDeviceLink> oldLinks{link(a, box_, L"OLD", 1)};
    // The device starts with two links on loops named OLD, and only the one to box_ is handed over
    // as old. Matching by loop name alone would remove the other box's link too.
    ASSERT_TRUE(CFasUtil::SetDeviceLinks(a.identity, {link(a, otherBox_, L"OLD", 4), oldLinks[0]}));

    CBasBoxConfig(boxId_, box_.identity)
        .StoreLinks(oldLinks, {link(a, box_, L"M1", 1), link(b, box_, L"", 1), link(c, box_, L"m1", 1),
                               link(b, box_, L"M1", 2)});

    EXPECT_EQ(linksOf(a), (std::vector<std::wstring>{on(otherBox_, L"OLD", 4), on(box_, L"M1", 1)}))
        << "another parent's link on a loop of the same name stays";
    // One device may hold several links to the same box; they keep the order in which they were
    // given.
    EXPECT_EQ(linksOf(b), (std::vector<std::wstring>{on(box_, L"", 1), on(box_, L"M1", 2)}));
    EXPECT_EQ(linksOf(c), (std::vector<std::wstring>{on(box_, L"m1", 1)}));
    std::vector<std::wstring> loops;
    // Read from the drawing again, because box_ dates from before the store.
    for (const CDeviceLoop& loop : held(boxId_).subDevices) {
        EXPECT_EQ(loop.deviceIdentity, box_.identity);
        loops.push_back(loop.name + L":" + loop.type);
    }
    // Four links name M1, nothing, m1 and M1: the empty name makes no loop and the second M1 adds
    // none, which leaves two.
    EXPECT_EQ(loops, (std::vector<std::wstring>{L"M1:Loop", L"m1:Loop"}))
        << "no loop for links without a module; names compare exactly";
}

TEST_F(CBasBoxConfigTest, ModuleCountsAreReadByExactNameAndStoredByName)
{
    // The entry ib16 is a decoy: its 7 must neither replace the 2 of IB16 nor be added to it.
    ASSERT_TRUE(CMkxConfigUtil::SetModuleConfigById(boxId_, {{L"IB16", 2}, {L"ib16", 7}, {L"AB7006", 3}}));
    const CBasBoxConfig config(boxId_, box_.identity);
    std::vector<std::pair<std::wstring, int>> counts;
    for (const CBasModuleType& type : config.ModuleTypes())
        counts.emplace_back(type.name, type.moduleCount);
    // Kinds with no stored count read as 0, and the vector checks their order as well.
    EXPECT_EQ(counts, (std::vector<std::pair<std::wstring, int>>{
                          {L"IB16", 2}, {L"OB16", 0}, {L"IE8", 0}, {L"OE4", 0}, {L"AB7006", 3}}));

    std::vector<CBasModuleType> types;
    // IB16 comes twice, with 1 and then 9, to show which count is kept.
    for (const auto& [name, count] : {std::pair{L"IB16", 1}, {L"OB16", 4}, {L"IB16", 9}}) {
        types.emplace_back(name, 16);
        types.back().moduleCount = count;
    }
    config.StoreModuleCounts(types);
    std::map<std::wstring, int> stored;
    ASSERT_TRUE(CMkxConfigUtil::GetModuleConfigById(boxId_, stored));
    // Storing replaces the whole configuration: ib16 and AB7006, stored above but not in the list,
    // are gone.
    EXPECT_EQ(stored, (std::map<std::wstring, int>{{L"IB16", 9}, {L"OB16", 4}})) << "the later kind of a name wins";
}
