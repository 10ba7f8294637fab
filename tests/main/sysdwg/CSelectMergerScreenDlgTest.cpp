// The screen-merge dialog (276): the eight cables kept between runs, old
// settings included, and the checks of the merged pairs against the screens
// of the drawing.
#include "main/sysdwg/CSelectMergerScreenDlg.h"
#include "main/topology/CStationModel.h"

#include "main/MainSettingsFile.h"
#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Device type given to place() for the screens; the player is placed with 2510.
constexpr int kMergeDlgScreenType = 2511;
// Text of a cable row that the settings do not fill. It already has the type,spec,count form the
// dialog checks, so OK accepts it unchanged.
const std::wstring kMergeDlgDefaultCable = L"线缆类型,规格,1";

// Drawing with one player whose loop L1 holds the screens P-1 to P-5. Dialogs are driven by a
// script that has to be queued before doModal, which the run() helpers take care of.
class SelectMergerScreenDlgTest : public RailwayDrawingTest {
protected:
    void SetUp() override
    {
        RailwayDrawingTest::SetUp();
        const std::filesystem::path folder = LinkDialogSupport::SourcePath("resources/OstrelWeakCurrent_x64");
        // Another test may have loaded resources under this name; dropping them first leaves the
        // three files below as the source.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        // A fatal failure in SetUp makes gtest skip the test body, so no dialog runs without its
        // resources.
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64", {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.pis.rc.json",
                                       folder / "OstrelWeakCurrent_x64.links.rc.json"}));
        // The settings are emptied before and after each test, because the dialog writes to them
        // on OK and the refusal tests compare them with an empty text.
        WriteMainSettings(L"");
        // One loop of screens P-1 to P-5 under a player.
        const Placed player = place(2510, L"BF-1", false);
        loops(player, {L"L1"});
        CDeviceLoop loop;
        // A loop is keyed by its player's identity together with its name, so both are set before
        // it is used as a map key.
        loop.deviceIdentity = player.identity;
        loop.name = L"L1";
        for (int i = 1; i <= 5; ++i) {
            const Placed screen = place(kMergeDlgScreenType, L"P-" + std::to_wstring(i), true, {1000.0 * i, 0, 0});
            link(screen, player, L"L1", i, L"RVV,3*1.5,1");
            // Pushed in number order, so P-i sits at index i - 1; identityOf() and the neighbour
            // checks count on this order.
            screens_[loop].push_back(deviceOf(screen));
        }
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        WriteMainSettings(L"");
        RailwayDrawingTest::TearDown();
    }

    // Runs a dialog over the given screens on the actions of its block.
    int run(CSelectMergerScreenDlg& dialog, const std::wstring& actions, const CScreenLoops& screens)
    {
        dialog.SetScreenLoops(screens);
        // The devices are read from the drawing again for each run, so a dialog sees what the
        // drawing holds at that moment.
        dialog.SetDevices(CStationModel::ReadWorkingDrawing().GetDevices());
        // The block's number has to match the dialog being opened. The actions must end with a
        // line break, or [end] would run into the last of them.
        answers(L"[dialog 276]\n" + actions + L"[end]\n");
        return dialog.doModal();
    }
    int run(CSelectMergerScreenDlg& dialog, const std::wstring& actions) { return run(dialog, actions, screens_); }
    // Takes the number in the screen's name, from 1 to 5: identityOf(2) reads index 1, which is
    // P-2. Looks only at the first loop, the one SetUp makes.
    CDeviceIdentity identityOf(int screen) const
    {
        return screens_.begin()->second[static_cast<std::size_t>(screen - 1)].identity;
    }
    // Tests that run a dialog compare this with 0 at the end, so that a script line that did not
    // hold fails the test.
    static int failures() { return cad::UiDriver::current().failures(); }

    CScreenLoops screens_;
};

TEST_F(SelectMergerScreenDlgTest, AFirstRunOffersTheDefaultCablesAndMergesNothing)
{
    CSelectMergerScreenDlg dialog;
    // Cells are given as row,column with the headings in row 0. Grid 445 holds the cables, with
    // the row number in column 0 and the cable in column 1; grid 247 holds one pair of screens in
    // each row.
    std::wstring actions = L"expect caption = 选择合并的显示器\nexpect 445 0,1 = 线缆规格\nexpect 247 0,0 = 屏幕1\n";
    for (int row = 1; row <= 8; ++row)
        actions += L"expect 445 " + std::to_wstring(row) + L",0 = " + std::to_wstring(row) + L"\nexpect 445 " +
                   std::to_wstring(row) + L",1 = " + kMergeDlgDefaultCable + L"\n";
    ASSERT_EQ(run(dialog, actions + L"press ok\n"), cad::Dialog::kOk);
    std::vector<std::wstring> cables;
    CMergedScreens merged;
    dialog.GetResult(cables, merged);
    // All eight rows come back, untouched defaults included.
    EXPECT_EQ(cables, std::vector<std::wstring>(8, kMergeDlgDefaultCable));
    EXPECT_TRUE(merged.empty());
    EXPECT_EQ(failures(), 0);
}

// One stored settings text and the rows it has to split into.
struct StoredCablesCase {
    const char* name;
    std::wstring stored;
    std::vector<std::wstring> rows;
};

// A row of several cables keeps its place; a text of the earlier form
// (";" between the rows) reads one row per ";".
const StoredCablesCase kStoredCablesCases[] = {
    {"RowsJoinedByBars", L"A,a,1;B,b,2|C,c,1||D,d,1", {L"A,a,1;B,b,2", L"C,c,1", L"", L"D,d,1"}},
    {"EarlierFormOneRowPerSemicolon", L"A,a,1;B,b,2;;C,c,1", {L"A,a,1", L"B,b,2", L"", L"C,c,1"}},
    {"NothingStored", L"", {}},
};

// Splitting and joining are static, so these cases need neither the drawing nor the resources.
class StoredCablesTest : public ::testing::TestWithParam<StoredCablesCase> {};

TEST_P(StoredCablesTest, ReadBackRowByRow)
{
    // With a bar in the text, only bars part the rows: "A,a,1;B,b,2|C,c,1||D,d,1" gives four rows,
    // the first with two cables and the third empty. An empty text gives no rows at all, not one
    // empty row.
    EXPECT_EQ(CSelectMergerScreenDlg::SplitCableTexts(GetParam().stored), GetParam().rows);
    // Joining writes bars, so only a text that already has them can come back unchanged.
    if (GetParam().stored.find(L'|') != std::wstring::npos) {
        EXPECT_EQ(CSelectMergerScreenDlg::JoinCableTexts(GetParam().rows), GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(CSelectMergerScreenDlg, StoredCablesTest, ::testing::ValuesIn(kStoredCablesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectMergerScreenDlgTest, CablesOfTheEarlierFormAreSavedWithBarsAndReadBackInTheirRows)
{
    // No bar in the cables, so this is the earlier form and its semicolon parts two rows. The
    // screen names are read two by two as pairs.
    WriteMainSettings(L"[SelectMergerScreenDlg]\r\ncablesStr=RVV,2*1.5,1;SYV,75-5,2\r\n"
                      L"screenDevNumberStr=P-2,P-3\r\n");
    CSelectMergerScreenDlg first;
    // Only two rows are stored, so row 3 starts with the default. It is then given two cables,
    // which makes the semicolon part of a row's own text.
    ASSERT_EQ(run(first, L"expect 445 1,1 = RVV,2*1.5,1\nexpect 445 2,1 = SYV,75-5,2\nexpect 445 3,1 = " +
                             kMergeDlgDefaultCable + L"\nexpect 247 1,0 = P-2\nexpect 247 1,1 = P-3\n"
                             L"grid 445 edit 3,1 = RVV,2*1.5,1;UTP,CAT6,4\npress ok\n"),
              cad::Dialog::kOk);
    std::vector<std::wstring> cables;
    CMergedScreens merged;
    first.GetResult(cables, merged);
    EXPECT_EQ(cables[2], L"RVV,2*1.5,1;UTP,CAT6,4");
    EXPECT_EQ(merged, (CMergedScreens{{identityOf(2), identityOf(3)}}));
    const std::wstring settings = ReadMainSettings();
    // Bars now stand between the rows. With semicolons there, row 3 would come back as two rows
    // and push the later ones down.
    EXPECT_NE(settings.find(L"cablesStr=RVV,2*1.5,1|SYV,75-5,2|RVV,2*1.5,1;UTP,CAT6,4|" + kMergeDlgDefaultCable + L"|"),
              std::wstring::npos)
        << settings;
    EXPECT_NE(settings.find(L"screenDevNumberStr=P-2,P-3"), std::wstring::npos);

    CSelectMergerScreenDlg again;
    // The defaults were saved as ordinary rows too, so row 4 is now read from the settings.
    ASSERT_EQ(run(again, L"expect 445 3,1 = RVV,2*1.5,1;UTP,CAT6,4\nexpect 445 4,1 = " + kMergeDlgDefaultCable +
                             L"\npress cancel\n"),
              cad::Dialog::kCancel);
    EXPECT_EQ(ReadMainSettings(), settings);
    EXPECT_EQ(failures(), 0);
}

// Input that OK must turn down, with the one message it has to show.
struct RefusedInputCase {
    const char* name;
    // Script lines that spoil the input; the test itself adds the OK press after them.
    const wchar_t* actions;
    const wchar_t* message;
};

// Each refusal keeps the dialog open; a second OK after fixing the input
// would close it, so Cancel ends each case.
const RefusedInputCase kRefusedInputCases[] = {
    {"AnEmptyCable", L"grid 445 edit 4,1 = \n", L"请完整填写所有的线缆信息"},
    {"ACableWithoutSpec", L"grid 445 edit 4,1 = RVV,,1\n", L"线缆信息不正确"},
    {"ACableWithTheRowSeparator", L"grid 445 edit 4,1 = RVV,2|3,1\n", L"线缆信息不正确"},
    {"ScreensThatAreNotNeighbours", L"press 194\ngrid 247 edit 1,0 = P-3\ngrid 247 edit 1,1 = P-5\n",
     L"请确保使用的是相邻的屏幕"},
    {"AScreenInTwoPairs",
     L"press 194\npress 194\ngrid 247 edit 1,0 = P-3\ngrid 247 edit 1,1 = P-4\ngrid 247 edit 2,0 = P-4\n"
     L"grid 247 edit 2,1 = P-5\n",
     L"请检查表格重复项"},
    {"AScreenTheDrawingLacks", L"press 194\ngrid 247 edit 1,0 = P-5\ngrid 247 edit 1,1 = P-6\n",
     L"屏幕编号\"P-6\"不存在"},
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class SelectMergerScreenRefusalTest : public SelectMergerScreenDlgTest,
                                      public ::testing::WithParamInterface<RefusedInputCase> {};

TEST_P(SelectMergerScreenRefusalTest, KeepsTheDialogOpenAndSavesNothing)
{
    CSelectMergerScreenDlg dialog;
    // The [message] line answers the message box, after which the script is back in the dialog.
    // The kCancel result shows that OK did not close it.
    EXPECT_EQ(run(dialog, std::wstring(GetParam().actions) + L"press ok\n[message] press ok\npress cancel\n"),
              cad::Dialog::kCancel);
    // Comparing the whole list also rules out a second message for the same input.
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), std::vector<std::wstring>{GetParam().message});
    EXPECT_EQ(ReadMainSettings(), L"");
    EXPECT_EQ(failures(), 0);
}

INSTANTIATE_TEST_SUITE_P(CSelectMergerScreenDlg, SelectMergerScreenRefusalTest,
                         ::testing::ValuesIn(kRefusedInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectMergerScreenDlgTest, PairsAreAddedDeletedAndFoundWhateverTheCase)
{
    CSelectMergerScreenDlg dialog;
    // Three presses of 194 add three rows, each starting as P-1 and P-1. Row 2 is deleted with
    // 181; the same press on the heading row deletes nothing, so rows 1 and 2 are still there to
    // edit.
    ASSERT_EQ(run(dialog, L"press 194\nexpect 247 1,0 = P-1\nexpect 247 1,1 = P-1\npress 194\npress 194\n"
                          L"grid 247 select 2,0\npress 181\ngrid 247 select 0,0\npress 181\n"
                          L"grid 247 edit 1,0 = p-1\ngrid 247 edit 1,1 = p-2\n"
                          L"grid 247 edit 2,0 = P-4\ngrid 247 edit 2,1 = P-5\npress ok\n"),
              cad::Dialog::kOk);
    std::vector<std::wstring> cables;
    CMergedScreens merged;
    dialog.GetResult(cables, merged);
    EXPECT_EQ(merged, (CMergedScreens{{identityOf(1), identityOf(2)}, {identityOf(4), identityOf(5)}}));
    // The settings keep the names as typed, while the result holds the identities of the screens
    // they were matched to.
    EXPECT_NE(ReadMainSettings().find(L"screenDevNumberStr=p-1,p-2,P-4,P-5"), std::wstring::npos);

    // One screen only: nothing to pair.
    CScreenLoops single = screens_;
    // Cut down in a copy, so screens_ keeps its five screens.
    single.begin()->second.resize(1);
    CSelectMergerScreenDlg lone;
    ASSERT_EQ(run(lone, L"grid 247 select 1,0\npress 181\ngrid 247 select 1,0\npress 181\npress 194\npress ok\n",
                  single),
              cad::Dialog::kOk);
    // The variable still holds the two pairs of the first dialog, so an empty result shows that
    // GetResult replaces what it is given.
    lone.GetResult(cables, merged);
    EXPECT_TRUE(merged.empty());
    EXPECT_EQ(failures(), 0);
}

TEST_F(SelectMergerScreenDlgTest, EditingACableRowGoesThroughTheLinkCableDialog)
{
    CSelectMergerScreenDlg dialog;
    // The first press of 446 comes before a row is selected and has no [dialog 262] block to
    // answer it. With row 2 selected, dialog 262 opens on that row's cable, already split into its
    // parts.
    ASSERT_EQ(run(dialog, L"press 446\ngrid 445 select 2,1\npress 446\n[dialog 262]\nexpect 247 1,0 = 线缆类型\n"
                          L"grid 247 edit 1,0 = RVV\ngrid 247 edit 1,1 = 2*1.5\npress 194\ngrid 247 edit 2,0 = SYV\n"
                          L"grid 247 edit 2,1 = 75-5\npress ok\n[end]\npress ok\n"),
              cad::Dialog::kOk);
    std::vector<std::wstring> cables;
    CMergedScreens merged;
    dialog.GetResult(cables, merged);
    // The two rows of the cable dialog return as one text joined by a semicolon. Neither count was
    // edited, so both stay 1.
    EXPECT_EQ(cables[1], L"RVV,2*1.5,1;SYV,75-5,1");
    EXPECT_EQ(cables[0], kMergeDlgDefaultCable);
    EXPECT_EQ(failures(), 0);
}

} // namespace
