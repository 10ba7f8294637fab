/*
 * Drives the block selection dialog as a user would, choosing a catalogue in the tree, pressing
 * preview places, turning pages and confirming, and then checks the chosen index, the name shown
 * and the framed places. SetUp fills an empty database and removes the settings file, so a test
 * meets a stored catalogue or choice only if it writes one or confirms a dialog first. That file
 * links one dialog to the next: OK writes the catalogue, place and scale, and creating a dialog
 * reads them back.
 */
#include "UserBlockTestSupport.h"

#include "userblock/CSelectUserBlockDlg.h"

#include "common/base/CIniFile.h"
#include "host/platform/CodePage.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

// The block selection dialog on a library of two catalogues: 大类 with the
// blocks B1 to B20, 小类 with S1 to S5 (no block files: empty previews).
class CSelectUserBlockDlgTest : public UserBlockTest {
protected:
    void SetUp() override
    {
        UserBlockTest::SetUp();
        // The blocks name their catalogue by id, so the two catalogues must be inserted in this
        // order to become 1 and 2.
        std::string rows = "INSERT INTO UserBlockCatalog (Name, Number) VALUES ('大类', '001'), ('小类', '002');";
        for (int i = 1; i <= 20; ++i)
            rows += "INSERT INTO UserBlock (Name, UserBlockCatalogID) VALUES ('B" + std::to_string(i) + "', 1);";
        for (int i = 1; i <= 5; ++i)
            rows += "INSERT INTO UserBlock (Name, UserBlockCatalogID) VALUES ('S" + std::to_string(i) + "', 2);";
        UseEmptyDatabase(rows);
        std::filesystem::remove(cad::fsPath(UserBlockSettingsPath()));
    }
    void TearDown() override
    {
        std::filesystem::remove(cad::fsPath(UserBlockSettingsPath()));
        UserBlockTest::TearDown();
    }

    // Needs a dialog that has been created. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test goes on.
    static void SelectCatalogue(CSelectUserBlockDlg& dialog, const wchar_t* path)
    {
        auto& tree = *dialog.controlAs<cad::TreeView>(472);
        std::wstring reason;
        ASSERT_TRUE(tree.userSelect(tree.findPath(path), reason)) << cad::toUtf8(reason);
    }
    // The place counts from 0 on the page shown, not in the whole catalogue; the preview controls
    // have the ids from 1024 on.
    static void ClickPlace(CSelectUserBlockDlg& dialog, int place)
    {
        dialog.controlAs<CUserBlockPreview>(1024 + place)->onLButtonDown({});
    }
    static bool Enabled(CSelectUserBlockDlg& dialog, int id) { return dialog.control(id)->isEnabled(); }
    // Counts the frames on the controls themselves, because a frame and the dialog's choice can
    // differ, as on an empty place.
    static int FramedPlaces(CSelectUserBlockDlg& dialog)
    {
        int framed = 0;
        for (int place = 0; place < CSelectUserBlockDlg::kPageSize; ++place)
            framed += dialog.controlAs<CUserBlockPreview>(1024 + place)->IsSelected() ? 1 : 0;
        return framed;
    }
};

TEST_F(CSelectUserBlockDlgTest, PagesOfSixteenAndTheChoiceNeverOutlivesTheBlockItNames)
{
    CSelectUserBlockDlg dialog;
    ASSERT_TRUE(dialog.create());
    SelectCatalogue(dialog, L"所有分类/大类");
    EXPECT_EQ(dialog.GetBlocks().size(), 20u);
    EXPECT_FALSE(Enabled(dialog, 215));
    EXPECT_TRUE(Enabled(dialog, 216));

    // Names start with B1 at place 0, so place 2 shows B3.
    ClickPlace(dialog, 2);
    EXPECT_EQ(dialog.GetCurSel(), 2);
    EXPECT_EQ(dialog.itemText(219), L"B3");

    // The second page starts at index 16 and holds the four blocks 16 to 19, so there is no
    // further page.
    dialog.pressButton(216);
    EXPECT_EQ(dialog.GetPageStart(), 16);
    EXPECT_TRUE(Enabled(dialog, 215));
    EXPECT_FALSE(Enabled(dialog, 216));
    EXPECT_EQ(dialog.GetCurSel(), -1) << "a page turn clears the choice";
    EXPECT_EQ(dialog.itemText(219), L"");
    EXPECT_EQ(FramedPlaces(dialog), 0);

    // Place 3 on this page is index 16 + 3 = 19, the last block B20; place 4 would be index 20,
    // which no block has.
    ClickPlace(dialog, 3);
    EXPECT_EQ(dialog.itemText(219), L"B20");
    ClickPlace(dialog, 4);
    EXPECT_EQ(dialog.GetCurSel(), -1) << "an empty place is framed but chooses nothing";
    EXPECT_EQ(dialog.itemText(219), L"");
    EXPECT_EQ(FramedPlaces(dialog), 1);

    // Chooses a block on the second page first, so that the catalogue change has a page, a choice
    // and a frame to reset.
    ClickPlace(dialog, 0);
    SelectCatalogue(dialog, L"所有分类/小类");
    EXPECT_EQ(dialog.GetPageStart(), 0) << "a catalogue change goes back to the first page";
    EXPECT_EQ(dialog.GetBlocks().size(), 5u);
    EXPECT_EQ(dialog.GetCurSel(), -1);
    EXPECT_EQ(FramedPlaces(dialog), 0);
    EXPECT_FALSE(Enabled(dialog, 215));
    EXPECT_FALSE(Enabled(dialog, 216));

    // The root lists no blocks of its own, nor those of the catalogues below it.
    SelectCatalogue(dialog, L"所有分类");
    EXPECT_TRUE(dialog.GetBlocks().empty());
    dialog.destroy();
}

TEST_F(CSelectUserBlockDlgTest, ExactlySixteenBlocksMakeOnePage)
{
    // Leaves 20 - 4 = 16 blocks, just a full page, where the next-page button must stay disabled.
    Execute("DELETE FROM UserBlock WHERE Name IN ('B17', 'B18', 'B19', 'B20');");
    CSelectUserBlockDlg dialog;
    ASSERT_TRUE(dialog.create());
    SelectCatalogue(dialog, L"所有分类/大类");
    EXPECT_EQ(dialog.GetBlocks().size(), 16u);
    EXPECT_FALSE(Enabled(dialog, 216));
    dialog.destroy();
}

TEST_F(CSelectUserBlockDlgTest, OkTakesTheChosenBlockAndTheNextOpeningStartsFromIt)
{
    // Each refused OK shows a message and leaves the dialog open: first with nothing chosen, then
    // with the scales 0 and 200000. Control 1025 is place 1, hence B2, and the final OK passes
    // with the scale 0.00001.
    answers(L"[dialog 212]\n"
            L"tree 472 select 所有分类/大类\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"click 1025\n"
            L"set 213 = 0\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 213 = 200000\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"set 213 = 0.00001\n"
            L"check 200 on\n"
            L"press ok\n"
            L"[end]\n");
    CSelectUserBlockDlg dialog;
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_TRUE(Logged(L"尚未选择任何的用户图块。"));
    EXPECT_EQ(Failures(), 0);
    const CUserBlockChoice choice = dialog.GetSelectedBlock();
    EXPECT_EQ(choice.Block.Name, L"B2");
    EXPECT_TRUE(choice.Path.ends_with(L"/Block/UserBlock/2.dwg")) << cad::toUtf8(choice.Path);
    EXPECT_EQ(choice.Path.find(L'\\'), std::wstring::npos) << cad::toUtf8(choice.Path);
    EXPECT_DOUBLE_EQ(choice.Scale, 0.00001);
    EXPECT_TRUE(choice.Explode);

    // The small scale is stored with all its five decimals, while 2.5 is written as 2.50 in the
    // settings test below.
    const CIniFile ini(UserBlockSettingsPath());
    std::wstring text;
    for (const auto& [key, value] : {std::pair{L"UserBlockCatalogId", L"1"}, {L"CurSel", L"1"}, {L"Scale", L"0.00001"}}) {
        EXPECT_TRUE(ini.GetValueOfKey(L"SelectUserBlockDlg", key, text, 100));
        EXPECT_EQ(text, value) << cad::toUtf8(key);
    }
    // Puts the scale at a value the reopened dialog must still accept, between the 0.00001 taken
    // and the 200000 refused above.
    ini.SetValueOfKey(L"SelectUserBlockDlg", L"Scale", 100000.0, 2);

    CSelectUserBlockDlg reopened;
    ASSERT_TRUE(reopened.create());
    EXPECT_EQ(reopened.controlAs<cad::TreeView>(472)->pathOf(reopened.controlAs<cad::TreeView>(472)->selectedItem()),
              L"所有分类/大类");
    EXPECT_EQ(reopened.GetCurSel(), 1);
    EXPECT_EQ(reopened.itemText(219), L"B2");
    EXPECT_EQ(FramedPlaces(reopened), 1);
    EXPECT_TRUE(reopened.updateData(true)) << "100000 is within the range";
    reopened.destroy();
}

TEST_F(CSelectUserBlockDlgTest, StoredPlaceBeyondThePageChoosesNothing)
{
    const CIniFile ini(UserBlockSettingsPath());
    ini.SetValueOfKey(L"SelectUserBlockDlg", L"UserBlockCatalogId", 1);
    // One past the last index, 19, and also beyond the sixteen places of a page.
    ini.SetValueOfKey(L"SelectUserBlockDlg", L"CurSel", 20);
    CSelectUserBlockDlg dialog;
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(dialog.GetBlocks().size(), 20u);
    EXPECT_EQ(FramedPlaces(dialog), 0);
    EXPECT_EQ(dialog.itemText(219), L"");
    dialog.destroy();
}

// The two steps a preview's press runs (the press itself marks the place
// between them): every frame cleared, then the marked place taken when it
// shows a block.
TEST_F(CSelectUserBlockDlgTest, ThePreviewStepsClearEveryFrameThenTakeTheMarkedPlace)
{
    CSelectUserBlockDlg dialog;
    ASSERT_TRUE(dialog.create());
    SelectCatalogue(dialog, L"所有分类/小类");
    ClickPlace(dialog, 1);
    ASSERT_EQ(FramedPlaces(dialog), 1);
    dialog.ClearPreviewSelection();
    EXPECT_EQ(FramedPlaces(dialog), 0);
    EXPECT_EQ(dialog.GetCurSel(), 1) << "clearing the frames alone keeps the choice";

    // SetSelected only draws the mark; the choice and the name change when OnPreviewSelected looks
    // for the marked place.
    dialog.controlAs<CUserBlockPreview>(1024 + 3)->SetSelected(true);
    dialog.OnPreviewSelected();
    EXPECT_EQ(dialog.GetCurSel(), 3);
    EXPECT_EQ(dialog.itemText(219), L"S4");

    dialog.ClearPreviewSelection();
    dialog.controlAs<CUserBlockPreview>(1024 + 7)->SetSelected(true);
    dialog.OnPreviewSelected();
    EXPECT_EQ(dialog.GetCurSel(), -1) << "place 7 of five blocks shows none";
    EXPECT_EQ(dialog.itemText(219), L"");
    EXPECT_EQ(FramedPlaces(dialog), 1);
    dialog.destroy();
}

// What SaveSettings writes is what LoadSettings reads: the catalogue, the
// place and the scale with two decimals; a key that is missing keeps its
// value.
TEST_F(CSelectUserBlockDlgTest, SettingsKeepTheCatalogueThePlaceAndTheScale)
{
    // CurSel is left out on purpose, so the dialog must keep its initial -1. The dialog is never
    // created here, so loading and saving work without its controls.
    const CIniFile ini(UserBlockSettingsPath());
    ini.SetValueOfKey(L"SelectUserBlockDlg", L"UserBlockCatalogId", 2);
    ini.SetValueOfKey(L"SelectUserBlockDlg", L"Scale", L"2.5");
    CSelectUserBlockDlg dialog;
    dialog.LoadSettings();
    EXPECT_EQ(dialog.GetCurSel(), -1);
    // Without this the values checked below could be those written above instead of those from
    // SaveSettings.
    std::filesystem::remove(cad::fsPath(UserBlockSettingsPath()));
    dialog.SaveSettings();
    std::wstring text;
    for (const auto& [key, value] : {std::pair{L"UserBlockCatalogId", L"2"}, {L"CurSel", L"-1"}, {L"Scale", L"2.50"}}) {
        EXPECT_TRUE(ini.GetValueOfKey(L"SelectUserBlockDlg", key, text, 100)) << cad::toUtf8(key);
        EXPECT_EQ(text, value) << cad::toUtf8(key);
    }
}
