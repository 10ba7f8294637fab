// The dialogs that edit a device link: its cables (262) with the cable
// picker (267), its via points (264), and the number of a new user node (263).
#include "main/topology/CDefineUserNodeDlg.h"
#include "main/topology/CSelectCableDlg.h"
#include "main/topology/CSetDeviceLinkUserNodeDlg.h"
#include "main/topology/CSetLinkCableDlg.h"

#include "main/MainSettingsFile.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "common/drawing/DrawingTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three cables are related to sub-system 5, but SYV is not enabled, so the picker should offer RVV
// in row 1 and UTP in row 2. No other sub-system is related to a cable, which the test with
// sub-system 7 uses.
const char* const kSubSystemCables =
    "INSERT INTO Cable(CableID, Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
    "(1, 'RVV', '', '2*1.5', 'm', '', '电源', 'Y'), (2, 'SYV', '', '75-5', 'm', '', '', 'N'), "
    "(3, 'UTP', '', 'CAT6', 'm', '', '网络', 'Y');"
    "INSERT INTO SubSystemCableRelation(SubSystemID, CableID) VALUES (5, 1), (5, 2), (5, 3);";

// Fixture for the link editing dialogs, each run modally by a script queued beforehand. SetUp
// loads the resources and points the program at a scratch database holding the cables above.
// EditCables wraps the round trip of the cable dialog, and the case tables further down supply its
// texts and steps. The tests compare the returned text, the messages shown and the driver's
// failure count, since a text can come out right although a step inside the script did not hold.
class LinkCableDialogsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        LinkDialogSupport::LoadResources();
        // The folder is kept in the member as it is passed on, because TearDown needs it to delete
        // the database.
        LinkDialogSupport::UseDatabase(folder_ = LinkDialogSupport::ScratchFolder(), kSubSystemCables);
    }
    void TearDown() override
    {
        LinkDialogSupport::UnloadResources();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        DrawingTest::TearDown();
    }

    // The cable text after the dialog ran the actions (cancelled: the text given).
    std::wstring EditCables(const std::wstring& cables, const std::wstring& actions, int subSystem = 5)
    {
        // The steps have to close the dialog themselves, with ok or cancel; only the opening and
        // closing lines of the script are added here.
        answers(L"[dialog 262]\n" + actions + L"[end]\n");
        CSetLinkCableDlg dialog;
        dialog.SetLinkCableText(cables, subSystem);
        // A cancelled dialog and an ok without changes give the same text, so a case that ends in
        // cancel also needs its messages to show what happened.
        return dialog.doModal() == cad::Dialog::kOk ? dialog.GetLinkCableText() : cables;
    }

    std::filesystem::path folder_;
};

// One run of the cable dialog: the text it opens with, the steps, the text expected afterwards and
// the messages in the order shown.
struct CableTextCase {
    const char* name;
    const wchar_t* before;
    const wchar_t* actions;
    const wchar_t* after;
    std::vector<std::wstring> messages;
};

// Items are separated by semicolons, the name, spec and count within one by commas. A count not
// typed is 1. RVV,,2 has an empty spec and is rejected whole, so the grid starts empty and ok
// returns an empty text. 3a is shown as 3, yet a typed 3a is written unchanged. Deleting rows 1
// and 2 of three leaves C,c,3, and row 0, the header, cannot be deleted. A cable picked from the
// catalog is appended with count 1.
const CableTextCase kCableTextCases[] = {
    {"RowsTypedInAreJoinedWithoutATrailingSeparator", L"",
     L"press 194\npress 194\ngrid 247 edit 1,0 = RVV\ngrid 247 edit 1,1 = 2*1.5\ngrid 247 edit 1,2 = 2\n"
     L"grid 247 edit 2,0 = SYV\ngrid 247 edit 2,1 = 75-5\nexpect 247 2,2 = 1\npress ok\n",
     L"RVV,2*1.5,2;SYV,75-5,1", {}},
    {"ATextIsShownRowByRowAndKeptByOk", L"RVV,2*1.5,2;SYV,75-5,1",
     L"expect 247 0,0 = 线缆类型\nexpect 247 1,0 = RVV\nexpect 247 2,1 = 75-5\nexpect 247 2,2 = 1\npress ok\n",
     L"RVV,2*1.5,2;SYV,75-5,1", {}},
    {"ATrailingSeparatorReadsAsOneItem", L"RVV,2*1.5,2;", L"expect 247 1,2 = 2\npress ok\n", L"RVV,2*1.5,2", {}},
    {"ARejectedTextOpensEmptyAndOkReplacesIt", L"RVV,,2", L"press ok\n", L"", {}},
    {"ACountIsWrittenAsTypedAndReadBackByItsLeadingDigits", L"RVV,2*1.5,3a", L"expect 247 1,2 = 3\n"
     L"grid 247 edit 1,2 = 3a\npress ok\n", L"RVV,2*1.5,3a", {}},
    {"AnEmptyCellKeepsTheDialogOpen", L"RVV,2*1.5,2",
     L"press 194\ngrid 247 edit 2,0 = UTP\npress ok\n[message] press ok\npress cancel\n", L"RVV,2*1.5,2",
     {L"单元格的值不能为空!"}},
    {"SelectedRowsAreDeleted", L"A,a,1;B,b,2;C,c,3", L"grid 247 select 1,0 2,2\npress 181\npress ok\n", L"C,c,3", {}},
    {"TheHeaderSelectedDeletesNothing", L"A,a,1", L"grid 247 select 0,0\npress 181\npress ok\n", L"A,a,1", {}},
    {"TheCatalogOffersTheSubSystemsEnabledCables", L"A,a,1",
     L"press 412\n[dialog 267]\nexpect caption = 选择线缆类型\nexpect 247 0,1 = 线缆类型\nexpect 247 1,1 = RVV\n"
     L"expect 247 2,1 = UTP\nexpect 247 2,4 = 网络\ngrid 247 select 2,1\npress ok\n[end]\npress ok\n",
     L"A,a,1;UTP,CAT6,1", {}},
    {"PickingNoCableIsRefusedAndCancelAddsNothing", L"",
     L"press 412\n[dialog 267]\npress ok\n[message] press ok\npress cancel\n[end]\npress ok\n", L"",
     {L"选择的的线缆类型无效!"}},
};

class LinkCableTextTest : public LinkCableDialogsTest, public ::testing::WithParamInterface<CableTextCase> {};

TEST_P(LinkCableTextTest, EditsTheCableText)
{
    const CableTextCase& c = GetParam();
    EXPECT_EQ(EditCables(c.before, c.actions), c.after);
    // The expect steps in the scripts are checked only through this count.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkCableTextTest, ::testing::ValuesIn(kCableTextCases),
                         [](const ::testing::TestParamInfo<CableTextCase>& info) { return std::string(info.param.name); });

TEST_F(LinkCableDialogsTest, ASubSystemWithoutCablesShowsAnEmptyPicker)
{
    // Sub-system 7 has no relation in the database, so the picker shows its header alone. Ok
    // without a row is refused and leaves the picker open, which is why the script goes on to
    // cancel it before closing the cable dialog.
    EXPECT_EQ(EditCables(L"", L"press 412\n[dialog 267]\nexpect 247 0,4 = 备注\npress ok\n[message] press ok\n"
                              L"press cancel\n[end]\npress ok\n", 7),
              L"");
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), std::vector<std::wstring>{L"选择的的线缆类型无效!"});
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

// One run of the via point dialog. The text counts only where ok is true; a cancelled run is
// judged by its messages.
struct ViaPointsCase {
    const char* name;
    const wchar_t* actions;
    bool ok;
    const wchar_t* text;
    std::vector<std::wstring> messages;
};

// The text is split at commas and each part is looked up as it stands: the blank in " N2" is part
// of the number, and N1(3.5) is not reduced to N1. Empty parts are skipped in the check but kept
// in the result, so N1,,N2 comes back whole. A text with no number at all, such as a lone comma,
// asks first: yes closes with an empty text, no lets the user go on typing.
const ViaPointsCase kViaPointsCases[] = {
    {"KnownNumbersAreKeptAsTyped", L"set 404 = N1,,N2\npress ok\n", true, L"N1,,N2", {}},
    {"AnElevationFormIsNoNodeNumber", L"set 404 = N1(3.5)\npress ok\n[message] press ok\npress cancel\n", false, L"",
     {L"N1(3.5)不是有效的用户节点"}},
    {"ABlankBeforeANumberMakesItUnknown", L"set 404 = N1, N2\npress ok\n[message] press ok\npress cancel\n", false,
     L"", {L" N2不是有效的用户节点"}},
    {"NoNumberAsksAndYesClears", L"set 404 = ,\npress ok\n[message] press yes\n", true, L"",
     {L"未输入任何用户节点, 是否清除当前连接线缆的途径点?"}},
    {"NoNumberAsksAndNoKeepsTheDialogOpen", L"press ok\n[message] press no\nset 404 = N2\npress ok\n", true, L"N2",
     {L"未输入任何用户节点, 是否清除当前连接线缆的途径点?"}},
};

class ViaPointsTest : public LinkCableDialogsTest, public ::testing::WithParamInterface<ViaPointsCase> {};

TEST_P(ViaPointsTest, AcceptsOnlyUserNodesOfTheDrawing)
{
    const ViaPointsCase& c = GetParam();
    // N1 and N2 are the only numbers the dialog can accept, and they must be in the drawing before
    // it runs.
    LinkDialogSupport::AddUserNode(db(), L"N1", {0, 0, 0});
    LinkDialogSupport::AddUserNode(db(), L"N2", {100, 0, 0});
    answers(std::wstring(L"[dialog 264]\nexpect caption = 设置连接途径点\n") + c.actions + L"[end]\n");
    CSetDeviceLinkUserNodeDlg dialog;
    EXPECT_EQ(dialog.doModal() == cad::Dialog::kOk, c.ok);
    if (c.ok) {
        EXPECT_EQ(dialog.GetViaPointsText(), c.text);
    }
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), c.messages);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViaPointsTest, ::testing::ValuesIn(kViaPointsCases),
                         [](const ::testing::TestParamInfo<ViaPointsCase>& info) { return std::string(info.param.name); });

TEST_F(LinkCableDialogsTest, ANewUserNodeStartsFromTheLastNumberAcceptedWhichTheDrawingThenHolds)
{
    // The settings are emptied so that the first dialog offers its default A1 and not a number
    // remembered from another run.
    WriteMainSettings(L"");
    // Each call makes a new dialog, so a number carried from one call to the next has to come from
    // the settings file.
    const auto define = [this](const std::wstring& actions) {
        answers(L"[dialog 263]\n" + actions + L"[end]\n");
        CDefineUserNodeDlg dialog;
        return dialog.doModal() == cad::Dialog::kOk ? dialog.GetNodeNumberText() : std::wstring(L"*cancelled*");
    };
    EXPECT_EQ(define(L"expect 402 = A1\nset 402 = B7\npress ok\n"), L"B7");
    EXPECT_NE(ReadMainSettings().find(L"number=B7"), std::wstring::npos);
    // The test adds B7 itself after the dialog accepted it. The next dialog then offers a number
    // that is already taken.
    LinkDialogSupport::AddUserNode(db(), L"B7", {0, 0, 0});
    // Three tries in one dialog: B7 is refused as a duplicate, an empty number is refused as well,
    // and B8 is accepted. Each refusal leaves the dialog open for the next step.
    EXPECT_EQ(define(L"expect 402 = B7\npress ok\n[message] press ok\nset 402 =\npress ok\n[message] press ok\n"
                     L"set 402 = B8\npress ok\n"),
              L"B8");
    EXPECT_EQ(LinkDialogSupport::MessagesShown(),
              (std::vector<std::wstring>{L"图形中已经存在同名的用户节点.", L"编号不能为空！"}));
    // C1 is typed but cancelled, so the settings must still name B8.
    EXPECT_EQ(define(L"set 402 = C1\npress cancel\n"), L"*cancelled*");
    EXPECT_NE(ReadMainSettings().find(L"number=B8"), std::wstring::npos) << "cancel remembers nothing";
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

} // namespace
