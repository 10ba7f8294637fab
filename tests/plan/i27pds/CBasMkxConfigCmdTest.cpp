// BAS module box configuration and the communication module's name, run
// with scripts on a drawing of a box and monitored devices, on a copy of
// the staged project database (its communication module: "AB7006").

#include "plan/wiring/CBasCommMkConfigDlg.h"
#include "plan/wiring/CBasConfigCommMkNameCmd.h"
#include "plan/wiring/CBasMkDevlceLinkDlg.h"
#include "plan/wiring/CBasMkxConfigCmd.h"

#include "PdsBasTestSupport.h"

#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "host/platform/Format.h"

#include <map>

namespace {

// Draws one box to configure, two monitored devices and a second box, all placed through
// addDevice. The tests run the command on box_ and then read the results back from the entities
// with held and xdataItems.
class BasBoxTest : public PdsBasTest {
protected:
    BasBoxTest() : PdsBasTest("bas-box") {}
    void SetUp() override
    {
        PdsBasTest::SetUp();
        // Boxes carry device type 502 and monitored devices 503. The interface texts of the two
        // units add up field by field: 1,2,0,1,0 and 0,4,2,0,0 give 1,6,2,1,0, the totals the
        // dialog is expected to show.
        box_ = addDevice({0, 0, 0}, {record(202, L"远程I/O模块箱", 2, 502)});
        airHandler_ = addDevice({1000, 0, 0}, {record(203, L"A空调机组", 2, 503, L"1,2,0,1,0")});
        freshAir_ = addDevice({2000, 0, 0}, {record(204, L"B新风机组", 2, 503, L"0,4,2,0,0")});
        otherBox_ = addDevice({3000, 0, 0}, {record(202, L"远程I/O模块箱", 2, 502)});
    }
    // The result is a snapshot of the entity's first record, so a test must call this again after
    // a command to see what was stored. When the entity gives no device, the expectation fails and
    // a default record is returned.
    static CDevice held(cad::ObjectId id)
    {
        CDevice device;
        EXPECT_TRUE(OstrelDeviceCollection::GetFirstDevice(id, device));
        return device;
    }
    // Writes each item as "code:value", so one comparison covers codes, values and their order. An
    // entity without data under this application name gives an empty list.
    static std::vector<std::wstring> xdataItems(cad::ObjectId id)
    {
        cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
        std::vector<std::wstring> items;
        for (const cad::TypedValue& item : object->xData(L"BAS_MKXPZ_App"))
            items.push_back(cad::format(L"%d:", item.code()) +
                            (item.isText() ? item.asText() : std::to_wstring(item.asInt())));
        return items;
    }
    // Picks the box, adds every device of the drawing in the dialog, then
    // runs the dialog lines.
    void configure(const std::wstring& dialogLines)
    {
        // The empty line after "all" ends the selection that button 550 starts, and [resume]
        // returns to the dialog. The lines passed in must end with a newline and close the dialog
        // themselves, since [end] follows directly.
        answers(pick(box_) + L"\n[dialog 2251]\npress 550\nall\n\n[resume]\n" + dialogLines + L"[end]\n");
        CBasMkxConfigCmd().Execute();
    }

    cad::ObjectId box_, airHandler_, freshAir_, otherBox_;
};

TEST(BasInterfaceTest, InterfaceValuesAndTheirTexts)
{
    struct Case {
        const wchar_t* value;
        bool well;
        CBasMkDevlceLinkDlg::InterfaceCounts counts;
    };
    // An empty field counts as 0 and trailing blanks do no harm. Too few or too many fields return
    // false but still hand over what was read: "0,4,2" leaves the last two at 0, and of six values
    // the first five are kept.
    for (const Case& c : {Case{L"1,2,0,1,0", true, {1, 2, 0, 1, 0}}, Case{L"1,,3,4,5  ", true, {1, 0, 3, 4, 5}},
                          Case{L"0,4,2", false, {0, 4, 2, 0, 0}}, Case{L"1,2,3,4,5,6", false, {1, 2, 3, 4, 5}},
                          Case{L"", false, {0, 0, 0, 0, 0}}}) {
        CDevice device;
        device.properties.push_back({L"接口", 3, c.value});
        bool hasProperty = false;
        CBasMkDevlceLinkDlg::InterfaceCounts counts{};
        EXPECT_EQ(CBasMkDevlceLinkDlg::ReadInterfaceCounts(device, hasProperty, counts), c.well) << c.value;
        EXPECT_TRUE(hasProperty);
        EXPECT_EQ(counts, c.counts) << c.value;
    }
    // Preset to true, so the expectation below shows that the call itself clears it for a device
    // without the property.
    bool hasProperty = true;
    CBasMkDevlceLinkDlg::InterfaceCounts counts{};
    EXPECT_FALSE(CBasMkDevlceLinkDlg::ReadInterfaceCounts(CDevice(), hasProperty, counts));
    EXPECT_FALSE(hasProperty);
    EXPECT_EQ(CBasMkDevlceLinkDlg::FormatInterfaces({1, 32, 16, 0, 4}), L"通信接口:1,DI:32,DO:16,AI:0,AO:4");
}

TEST(BasInterfaceTest, LinksNumberPerModuleName)
{
    std::vector<CDeviceLink> links(7);
    // M1, m1 and M1 count as one module and get 1, 2, 3, while M2 starts again at 1. The preset 9
    // shows that links without a module name keep the number they had.
    const wchar_t* names[] = {L"", L"", L"M1", L"m1", L"M1", L"M2", L"M2"};
    for (size_t i = 0; i < links.size(); ++i) {
        links[i].parentSubDeviceName = names[i];
        links[i].sequence = 9;
    }
    CBasMkDevlceLinkDlg::RenumberLinks(links);
    std::vector<int> sequences;
    for (const CDeviceLink& link : links)
        sequences.push_back(link.sequence);
    EXPECT_EQ(sequences, (std::vector<int>{9, 9, 1, 2, 3, 1, 2}));
}

TEST(BasInterfaceTest, LinksSortByModuleThenNameThenNumberIgnoringCase)
{
    CDeviceLink m1, m2;
    m1.parentSubDeviceName = L"m1";
    m2.parentSubDeviceName = L"M2";
    CDevice a, b;
    a.Name = L"a";
    b.Name = L"B";
    // The device names are in the opposite order here, B against a, so the module name must
    // decide. An exact comparison would put "M2" before "m1", so this also shows that case is
    // ignored.
    EXPECT_TRUE(CBasMkDevlceLinkDlg::CompareLinks(m1, b, m2, a));
    EXPECT_TRUE(CBasMkDevlceLinkDlg::CompareLinks(m1, a, m1, b));
    // The names now differ in case alone and tie, which leaves the numbers to decide. The swapped
    // call below must be false, as a sort needs a strict order.
    b.Name = L"A";
    a.number = CDeviceNumber(L"KT", 1, 2, L"");
    b.number = CDeviceNumber(L"KT", 2, 2, L"");
    EXPECT_TRUE(CBasMkDevlceLinkDlg::CompareLinks(m1, a, m1, b));
    EXPECT_FALSE(CBasMkDevlceLinkDlg::CompareLinks(m1, b, m1, a));
}

TEST_F(BasBoxTest, LinksModulesAndCountsAreStored)
{
    // Text 422 sums the interfaces of the linked devices, and text 421 what the chosen modules
    // offer. Two IB16 give DI 2 x 16 = 32, one OB16 gives DO 16, one OE4 gives AO 4 and one AB7006
    // gives one communication interface. Text 421 is all zeros until counts are typed into column
    // 2 of grid 416.
    configure(L"expect 571 1,1 = A空调机组\n"
              L"expect 571 2,1 = B新风机组\n"
              L"expect 422 = 通信接口:1,DI:6,DO:2,AI:1,AO:0\n"
              L"expect 421 = 通信接口:0,DI:0,DO:0,AI:0,AO:0\n"
              L"expect 416 5,1 = AB7006\n"
              L"grid 571 edit 1,3 = M1\n"
              L"grid 416 edit 1,2 = 2\n"
              L"grid 416 edit 2,2 = 1\n"
              L"grid 416 edit 4,2 = 1\n"
              L"grid 416 edit 5,2 = 1\n"
              L"expect 421 = 通信接口:1,DI:32,DO:16,AI:0,AO:4\n"
              L"press ok\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(printed(L"添加成功!"));
    const CDevice box = held(box_);
    const CDevice airHandler = held(airHandler_);
    const CDevice freshAir = held(freshAir_);
    ASSERT_EQ(airHandler.deviceLinks.size(), 1u);
    EXPECT_EQ(airHandler.deviceLinks[0].parentDeviceIdentity, box.identity);
    EXPECT_EQ(airHandler.deviceLinks[0].parentSubDeviceName, L"M1");
    EXPECT_EQ(airHandler.deviceLinks[0].sequence, 1);
    ASSERT_EQ(freshAir.deviceLinks.size(), 1u);
    // The second unit was added but never given a module, so its link is stored with an empty
    // module name and the dialog still accepts OK.
    EXPECT_EQ(freshAir.deviceLinks[0].parentSubDeviceName, L"");
    // Another box is no monitored device.
    EXPECT_TRUE(held(otherBox_).deviceLinks.empty());
    // The named link alone leads to a sub-device on the box; the link without a module name adds
    // none.
    ASSERT_EQ(box.subDevices.size(), 1u);
    EXPECT_EQ(box.subDevices[0].name, L"M1");
    EXPECT_EQ(box.subDevices[0].type, L"Loop");
    // The counts in ascending order of the kinds' names.
    EXPECT_EQ(xdataItems(box_), (std::vector<std::wstring>{L"1001:BAS_MKXPZ_App", L"1070:1", L"1070:5",
                                                          L"1000:AB7006", L"1070:1", L"1000:IB16", L"1070:2",
                                                          L"1000:IE8", L"1070:0", L"1000:OB16", L"1070:1",
                                                          L"1000:OE4", L"1070:1"}));
}

TEST_F(BasBoxTest, ARunShowsTheStoredLinksAndCancelChangesNothing)
{
    // The first run stores both links, with the module name on the air handler only. The second
    // run below does not press 550, so its rows can only come from what was stored.
    configure(L"grid 571 edit 1,3 = M1\npress ok\n");
    // Links without a module name come first.
    answers(pick(box_) + L"\n[dialog 2251]\n"
                         L"expect 571 1,1 = B新风机组\n"
                         L"expect 571 2,3 = M1\n"
                         L"grid 571 select 1,1\n"
                         L"press 552\n"
                         L"expect 571 1,1 = A空调机组\n"
                         L"press cancel\n"
                         L"[end]\n");
    // The script deletes the first row, and the next one moves up inside the dialog. Because the
    // dialog is then cancelled, both links and the box's sub-device must still be there.
    CBasMkxConfigCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(held(airHandler_).deviceLinks.size(), 1u);
    EXPECT_EQ(held(freshAir_).deviceLinks.size(), 1u);
    EXPECT_EQ(held(box_).subDevices.size(), 1u);
}

TEST(BasInterfaceTest, TheHiddenAutoCalculateButtonIsBoundAndLeavesLinksAndCountsAlone)
{
    CDeviceLink link;
    link.parentSubDeviceName = L"M1";
    // RenumberLinks would turn the number of a single M1 link into 1, so a 3 that survives shows
    // that the button did not renumber.
    link.sequence = 3;
    CBasModuleType kind(L"IB16", 16);
    kind.moduleCount = 2;
    CBasMkDevlceLinkDlg dialog;
    dialog.SetLinks({link});
    dialog.SetModuleTypes({kind});
    // A button without a handler changes nothing either.
    EXPECT_TRUE(dialog.isBound(419, cad::UiEvent::clicked));
    dialog.pressButton(419);
    ASSERT_EQ(dialog.GetLinks().size(), 1u);
    EXPECT_EQ(dialog.GetLinks()[0].parentSubDeviceName, L"M1");
    EXPECT_EQ(dialog.GetLinks()[0].sequence, 3);
    ASSERT_EQ(dialog.GetModuleTypes().size(), 1u);
    EXPECT_EQ(dialog.GetModuleTypes()[0].moduleCount, 2);
}

TEST_F(BasBoxTest, DeletingALinkRemovesItAndItsLoop)
{
    configure(L"grid 571 edit 1,3 = M1\npress ok\n");
    // On the second run the unnamed link sorts first, so the M1 link of the air handler stands in
    // row 2. It was the module's last link, so the box loses the sub-device M1 as well.
    answers(pick(box_) + L"\n[dialog 2251]\ngrid 571 select 2,1\npress 552\npress ok\n[end]\n");
    CBasMkxConfigCmd().Execute();
    EXPECT_TRUE(held(airHandler_).deviceLinks.empty());
    EXPECT_EQ(held(freshAir_).deviceLinks.size(), 1u);
    EXPECT_TRUE(held(box_).subDevices.empty());
}

TEST_F(BasBoxTest, AnEmptyEditableModuleNameKeepsTheDialogOpen)
{
    // The first OK is answered with a message, and the edit after it works only if the dialog is
    // still open. Naming the module in row 1 is enough for the second OK, although row 2 still has
    // no name.
    configure(L"press ok\n[message] press ok\ngrid 571 edit 1,3 = M1\npress ok\n");
    EXPECT_TRUE(logged(L"连接模块不能为空!"));
    EXPECT_EQ(held(airHandler_).deviceLinks.size(), 1u);
}

TEST_F(BasBoxTest, OnlyBoxesAndPlcsAreConfigured)
{
    // The script holds no dialog section: a device of type 503 is turned down right after the
    // pick, and nothing is written to it.
    answers(pick(airHandler_) + L"\n");
    CBasMkxConfigCmd().Execute();
    EXPECT_TRUE(printed(L"选择的实体不是BAS模块箱/PLC:"));
    EXPECT_TRUE(xdataItems(airHandler_).empty());
}

TEST_F(BasBoxTest, CountsOfAnOldCommunicationModuleNameAreDropped)
{
    // The counts are stored under the old module name before the database is given the new one.
    // The dialog matches stored counts to its rows by name, so the 3 of AB7006 finds no row and
    // BACnet starts at 0, while IB16 keeps its 2.
    ASSERT_TRUE(CMkxConfigUtil::SetModuleConfigById(box_, {{L"AB7006", 3}, {L"IB16", 2}}));
    ASSERT_TRUE(CConfigDBUtil::SetBasCommModuleName(L"BACnet"));
    answers(pick(box_) + L"\n[dialog 2251]\n"
                         L"expect 422 = 通信接口:0,DI:0,DO:0,AI:0,AO:0\n"
                         L"expect 416 1,2 = 2\n"
                         L"expect 416 5,1 = BACnet\n"
                         L"expect 416 5,2 = 0\n"
                         L"press ok\n"
                         L"[end]\n");
    CBasMkxConfigCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    std::map<std::wstring, int> stored;
    ASSERT_TRUE(CMkxConfigUtil::GetModuleConfigById(box_, stored));
    // OK replaces the whole stored set rather than merging into it: AB7006 is gone, and kinds
    // without a count are written as 0.
    EXPECT_EQ(stored, (std::map<std::wstring, int>{{L"BACnet", 0}, {L"IB16", 2}, {L"IE8", 0}, {L"OB16", 0},
                                                   {L"OE4", 0}}));
}

TEST_F(BasBoxTest, CommunicationModuleNameIsTrimmedAndNeverEmpty)
{
    // The empty name brings up a message and leaves the dialog open, so the same run can go on to
    // set a valid name.
    answers(L"[dialog 2252]\n"
            L"expect 421 = AB7006\n"
            L"set 421 = \n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 421 = 新通信模块\n"
            L"press ok\n"
            L"[end]\n");
    CBasConfigCommMkNameCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(logged(L"名称不能为空"));
    std::wstring name;
    // Reads the name back from the test's own database copy, which proves that the command saved
    // it and did not merely close the dialog.
    ASSERT_TRUE(CConfigDBUtil::GetBasCommModuleName(name));
    EXPECT_EQ(name, L"新通信模块");

    // Trailing blanks go, leading ones stay.
    answers(L"[dialog 2252]\npress ok\n[end]\n");
    // The dialog is run without the command here, so the trimmed text is checked on GetName and
    // the database is not read again. Both the blank and the tab at the end must go.
    CBasCommMkConfigDlg dlg;
    dlg.SetName(L"  模块 \t");
    ASSERT_EQ(dlg.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(dlg.GetName(), L"  模块");
}

} // namespace
