// FASMkDeviceLink: linking controlled devices to a FAS module box in dialog
// 268, the module proposal, the numbering at OK and the module entries.

#include "FasModuleTestSupport.h"

#include "plan/wiring/CMKDeviceLinkDlg2.h"
#include "plan/wiring/CMkDeviceLinkCmd.h"

#include "appcommon/CFasMkUtil.h"

namespace {

class CMkDeviceLinkCmdTest : public FasModuleTest {
protected:
    void SetUp() override
    {
        FasModuleTest::SetUp();
        box_ = Place(L"FAS模块箱", 3, 0);
        valve_ = Place(L"防火阀(70℃)", 4, 1000);     // DI 1, DO 0
        shutter_ = Place(L"防火卷帘控制器", 4, 2000); // DI 2, DO 2
        fan_ = Place(L"排烟风机控制箱", 4, 3000);     // DI 2, DO 1, linked already
        phones_ = {Place(L"消防电话模块", 7, 4000, L"DH", 3), Place(L"消防电话模块", 7, 5000, L"DH", 1),
                   Place(L"消防电话模块", 7, 6000, L"DH", 2)};
        Link(fan_, box_, L"MK", 1);
    }
    void Run(const std::wstring& dialogActions)
    {
        answers(Pick(box_) + L"\n[dialog 268]\n" + dialogActions + L"[end]\n");
        CMkDeviceLinkCmd().Execute();
    }
    // Adding the three controlled devices, the phones, the box itself and
    // the fan linked already.
    std::wstring AddAll() const
    {
        std::wstring line;
        for (const CDeviceIdentity& device : {valve_, shutter_, phones_[0], phones_[1], phones_[2], fan_, box_})
            line += Pick(device) + L" ";
        return L"press 550\n" + line + L"\n\n[resume]\n";
    }

    CDeviceIdentity box_, valve_, shutter_, fan_;
    std::vector<CDeviceIdentity> phones_;
};

std::vector<int> ProposedFasCounts(const std::wstring& kinds, int di, int doCount)
{
    std::vector<CFasMk> parsed;
    CFasMkUtil::ParseFasMks(kinds, parsed);
    return CMKDeviceLinkDlg2::ProposeModuleCounts(parsed, di, doCount);
}

} // namespace

TEST(CMKDeviceLinkDlg2Test, ProposalTakesTheFirstTwoKindsInTurn)
{
    struct Case {
        const wchar_t* kinds;
        int di, doCount;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {L"I-4-O-2", 9, 1, {2}},                 // the larger of 9/4 and 1/2; DI 1 stays unassigned
        {L"I-4-O-2,I-1-O-1", 5, 3, {1, 1}},      // DI 1, DO 1 left for the second kind
        {L"I-4-O-2,I-1-O-1", 0, 0, {0, 0}},
        {L"I-2-O-0,I-0-O-2,I-1-O-1", 5, 3, {2, 1}}, // a third kind is never proposed
        {L"I-0-O-0,I-4-O-2", 5, 3, {0, 1}},      // a kind without points takes no share
        {L"I-0-O-0,I-0-O-0", 5, 3, {0, 0}},
        {L"", 5, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedFasCounts(c.kinds, c.di, c.doCount), c.expected) << c.kinds << " " << c.di << "/" << c.doCount;
}

TEST(CMKDeviceLinkDlg2Test, NumberingCountsWithinOneNamedModuleOnly)
{
    std::vector<CDeviceLink> links(7);
    const wchar_t* names[] = {L"HK", L"hk", L"HK", L"HK2", L"MK", L"mk", L"MK"};
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i].parentSubDeviceName = names[i];
    CMKDeviceLinkDlg2::NumberLinks(links);
    std::vector<int> sequences;
    for (const CDeviceLink& link : links)
        sequences.push_back(link.sequence);
    EXPECT_EQ(sequences, (std::vector<int>{1, 2, 3, 1, 1, 1, 1}));
}

TEST_F(CMkDeviceLinkCmdTest, OnlyAModuleBoxOpensTheDialog)
{
    answers(Pick(valve_) + L"\n");
    const CommandLineCapture output;
    CMkDeviceLinkCmd().Execute();
    EXPECT_EQ(output.Text(), L"\n选择的实体不是模块箱.");
    for (const std::wstring& line : cad::UiDriver::current().transcript())
        EXPECT_EQ(line.find(L"268"), std::wstring::npos) << line;
}

TEST_F(CMkDeviceLinkCmdTest, LinksSortedCountedProposedAndNumberedAtOk)
{
    const CommandLineCapture output;
    Run(AddAll() +
        // HK rows first, the phones by number; then the MK rows by name.
        L"expect 571 1,2 = DH01\nexpect 571 2,2 = DH02\nexpect 571 3,2 = DH03\nexpect 571 1,3 = HK\n"
        L"expect 571 4,1 = 防火阀(70℃)\nexpect 571 5,1 = 防火卷帘控制器\nexpect 571 6,1 = 排烟风机控制箱\n"
        L"expect 571 6,3 = MK\nexpect 420 = DI:5,DO:3,HK:1\n"
        // Only a phone's module is editable; a second HK group counts at once.
        L"grid 571 edit 4,3 = HK\ngrid 571 edit 2,3 = HK2\ngrid 571 edit 3,3 = HK2\nexpect 420 = DI:5,DO:3,HK:2\n"
        // 1I takes all five inputs, 1O all three outputs; 1I1O and 2I2O stay.
        L"press 419\nexpect 416 1,1 = 5\nexpect 416 2,1 = 3\nexpect 416 3,1 = 0\nexpect 416 5,1 = 2\n"
        // A refill keeps the names typed.
        L"press 550\n\n[resume]\nexpect 571 3,3 = HK2\n"
        L"grid 416 edit 6,1 = 4\npress ok\n");
    EXPECT_EQ(UiFailures(), 1) << "the MK cell refuses the edit only";
    EXPECT_NE(output.Text().find(L"\n添加成功!"), std::wstring::npos);

    EXPECT_EQ(LinksTo(phones_[1], box_), std::vector<std::wstring>{L"HK:1"});
    EXPECT_EQ(LinksTo(phones_[2], box_), std::vector<std::wstring>{L"HK2:1"});
    EXPECT_EQ(LinksTo(phones_[0], box_), std::vector<std::wstring>{L"HK2:2"});
    for (const CDeviceIdentity& device : {valve_, shutter_, fan_})
        EXPECT_EQ(LinksTo(device, box_), std::vector<std::wstring>{L"MK:1"});
    EXPECT_TRUE(Held(box_).deviceLinks.empty()) << "the box is never linked to itself";
    EXPECT_EQ(ModuleEntries(box_), (std::vector<std::wstring>{L"(1,0)=5", L"(0,1)=3", L"(1,1)=0", L"(2,2)=0",
                                                              L"电话地址模块()=2", L"隔离模块()=4", L"继电器()=0"}));
}

TEST_F(CMkDeviceLinkCmdTest, GroupsIgnoreCaseButTheHkCountDoesNot)
{
    Run(AddAll() + L"grid 571 edit 1,3 = hk\nexpect 420 = DI:5,DO:3,HK:2\npress ok\n");
    EXPECT_EQ(LinksTo(phones_[1], box_), std::vector<std::wstring>{L"hk:1"});
    EXPECT_EQ(LinksTo(phones_[2], box_), std::vector<std::wstring>{L"HK:2"});
    EXPECT_EQ(LinksTo(phones_[0], box_), std::vector<std::wstring>{L"HK:3"});
    EXPECT_EQ(UiFailures(), 0);
}

TEST_F(CMkDeviceLinkCmdTest, AnEmptyModuleIsRefusedAndClosingChangesNothing)
{
    CMkUtil::SetModuleListById(box_.GetObjectId(), {CMk{L"", {1, 0}, 7}});
    Run(AddAll() + L"grid 571 edit 1,3 =\npress ok\n[message] press ok\n"
                   L"grid 571 select 6,3\npress 552\nexpect 571 5,1 = 防火卷帘控制器\npress cancel\n");
    EXPECT_EQ(ShownMessageBoxes(), std::vector<std::wstring>{L"连接模块不能为空!"});
    EXPECT_EQ(LinksTo(fan_, box_), std::vector<std::wstring>{L"MK:1"}) << "the deleted link stays stored";
    for (const CDeviceIdentity& device : {valve_, shutter_, phones_[0]})
        EXPECT_TRUE(LinksTo(device, box_).empty());
    EXPECT_EQ(ModuleEntries(box_), std::vector<std::wstring>{L"(1,0)=7"});
    EXPECT_EQ(UiFailures(), 0);
}

// Entries are matched by position: a shorter project list leaves the
// later ones to the named rows.
TEST_F(CMkDeviceLinkCmdTest, StoredQuantitiesLoadByPositionAndOkReplacesTheLinks)
{
    CMkUtil::SetModuleListById(box_.GetObjectId(), {CMk{L"", {1, 0}, 7}, CMk{L"", {0, 1}, 8}, CMk{L"", {1, 1}, 9}});
    ASSERT_TRUE(CFasMkUtil::SaveFasMks({CFasMk(4, 2)}));
    Run(L"expect 571 1,1 = 排烟风机控制箱\nexpect 416 1,0 = 4I2O\nexpect 416 1,1 = 7\nexpect 416 2,1 = 8\n"
        L"expect 416 3,1 = 9\nexpect 416 4,1 = 0\npress 419\nexpect 416 1,1 = 7\nexpect 416 2,1 = 0\n"
        L"grid 571 select 1,3\npress 552\npress ok\n");
    EXPECT_EQ(UiFailures(), 0);
    EXPECT_TRUE(LinksTo(fan_, box_).empty());
    EXPECT_EQ(ModuleEntries(box_),
              (std::vector<std::wstring>{L"(4,2)=7", L"电话地址模块()=0", L"隔离模块()=9", L"继电器()=0"}));
}
