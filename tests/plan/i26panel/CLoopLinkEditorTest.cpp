// The links on one loop of an owner changed for the devices a caller gives.

#include "PanelTestSupport.h"

#include "plan/wiring/CLoopLinkEditor.h"

#include "appcommon/CFasUtil.h"

namespace {

// Links are compared as text, so a failed expectation prints whole rows. The comparison is exact:
// a loop stored as l1 does not equal L1 here, although the editor matches the two.
class CLoopLinkEditorTest : public PanelTest {
protected:
    // Loop name and order of each link the device holds.
    static std::vector<std::wstring> LinksOf(const CDeviceIdentity& device)
    {
        std::vector<std::wstring> texts;
        for (const CDeviceLink& link : Held(device).deviceLinks)
            texts.push_back(link.parentDeviceIdentity.ToString() + L"/" + link.parentSubDeviceName + L"/" +
                            std::to_wstring(link.sequence));
        return texts;
    }
    // Builds the expected row in the format LinksOf writes; the two must change together.
    static std::wstring On(const CDeviceIdentity& parent, const std::wstring& loop, int sequence)
    {
        return parent.ToString() + L"/" + loop + L"/" + std::to_wstring(sequence);
    }
};

} // namespace

TEST_F(CLoopLinkEditorTest, EditsTheFirstLinkOnTheLoopOfEachGivenDeviceAsItsHolderHoldsIt)
{
    const CDeviceIdentity owner = AddDevice(L"主机", 1, 1), other = AddDevice(L"主机2", 1, 1);
    const CDeviceIdentity twice = AddDevice(L"X"), elsewhere = AddDevice(L"Y"), notGiven = AddDevice(L"Z");
    // Three links test the choice: index 0 has the right loop under the wrong parent, index 1
    // matches although written l1, and index 2 matches too but comes later. So order 1 is edited,
    // and 7 and 2 stay.
    Link(twice, other, L"L1", 7);
    Link(twice, owner, L"l1", 1);
    Link(twice, owner, L"L1", 2);
    Link(elsewhere, owner, L"L2", 3);
    Link(notGiven, owner, L"L1", 4);
    Link(owner, owner, L"L1", 5);
    // The list is read before a link is added: the holder's links count.
    std::vector<CDevice> given{Held(owner), Held(twice), Held(elsewhere)};
    // The copy in given knows only the L2 link of this device, so order 6 can be found only in
    // what the holder has now.
    Link(elsewhere, owner, L"L1", 6);

    std::vector<int> edited;
    // The callback gets the device's whole link list and the index of the match. What it changes
    // there is stored, as the reads below show.
    CLoopLinkEditor::EditLinksOnLoop(given, owner, L"L1", [&edited](std::vector<CDeviceLink>& links, int nLink) {
        edited.push_back(links[nLink].sequence);
        links[nLink].parentSubDeviceName = L"N";
    });

    EXPECT_EQ(edited, (std::vector<int>{1, 6})) << "the owner is skipped; one link a device";
    EXPECT_EQ(LinksOf(twice), (std::vector<std::wstring>{On(other, L"L1", 7), On(owner, L"N", 1), On(owner, L"L1", 2)}));
    EXPECT_EQ(LinksOf(elsewhere), (std::vector<std::wstring>{On(owner, L"L2", 3), On(owner, L"N", 6)}));
    EXPECT_EQ(LinksOf(notGiven), (std::vector<std::wstring>{On(owner, L"L1", 4)})) << "a device not given stays";
    EXPECT_EQ(LinksOf(owner), (std::vector<std::wstring>{On(owner, L"L1", 5)}));
}
