// The capacity check window (282) and the two small link dialogs (239, 260)
// that no command opens.
#include "main/topology/CBathReplaceDevicesDlg.h"
#include "main/topology/CCheckCapacityDlg.h"
#include "main/topology/CSetDeviceLinkCableDlg.h"

#include "main/topology/LinkDialogTestSupport.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/Line.h"
#include "host/ui/Grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for three dialogs that are built from resources and run without a command. The capacity
// tests draw lines with itemsOnLines, hand the resulting items to the dialog, select grid rows and
// call Locate, then read the highlight back from the lines themselves. The modal dialogs are run
// by scripts queued before doModal. The resources are unloaded after each test, so a dialog must
// be gone by then.
class CapacityDialogsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const std::filesystem::path folder = LinkDialogSupport::SourcePath("resources/OstrelWeakCurrent_x64");
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        // Both resource files are loaded under the one module name, after anything still loaded
        // under that name has been dropped.
        ASSERT_TRUE(cad::Resources::instance().loadFiles(L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.topology.rc.json"}));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        DrawingTest::TearDown();
    }

    // One line per item, 1000 units apart; the items name them by handle.
    std::vector<CCapacityCheckItem> itemsOnLines(int count)
    {
        std::vector<CCapacityCheckItem> items;
        for (int i = 0; i < count; ++i) {
            const cad::ObjectId id = add(new cad::Line({1000.0 * i, 0, 0}, {1000.0 * i + 500, 0, 0}));
            // Lines and items are stored in the same order, so grid row n belongs to lines_[n -
            // 1].
            lines_.push_back(id);
            // The port counts differ from item to item so that a swapped row or column shows: item
            // 0 has 24 available and 20 needed, item 1 has 25 and 22.
            items.push_back({CEntityUtil::GetHandleString(id), L"交换机", 24 + i, 20 + 2 * i});
        }
        return items;
    }
    static bool highlighted(cad::ObjectId id)
    {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        // An entity that cannot be opened counts as not highlighted, so a test expecting false
        // first makes sure that the line was highlighted.
        return entity && entity->isHighlighted();
    }
    static void selectRows(CCheckCapacityDlg& dialog, int first, int last)
    {
        // Row 0 is the header; the range covers all four columns.
        dialog.controlAs<cad::Grid>(247)->setSelectedRange(first, 0, last, 3);
    }

    std::vector<cad::ObjectId> lines_;
};

TEST_F(CapacityDialogsTest, ListsEveryItemWithItsPortCounts)
{
    CCheckCapacityDlg dialog;
    dialog.SetItems(itemsOnLines(2));
    ASSERT_TRUE(dialog.create());
    const cad::Grid& grid = *dialog.controlAs<cad::Grid>(247);
    // The header and one row for each of the two items.
    ASSERT_EQ(grid.rowCount(), 3);
    ASSERT_EQ(grid.columnCount(), 4);
    const std::vector<std::vector<std::wstring>> expected = {
        {L"序号", L"设备类型", L"可用端口数", L"需要端口数"}, {L"1", L"交换机", L"24", L"20"}, {L"2", L"交换机", L"25", L"22"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(grid.itemText(row, column), expected[row][column]) << row << "," << column;
    EXPECT_TRUE(dialog.onKeepFocus());
    dialog.destroy();
}

TEST_F(CapacityDialogsTest, AnEmptyListShowsTheHeaderAloneAndLocatesNothing)
{
    CCheckCapacityDlg dialog;
    ASSERT_TRUE(dialog.create());
    // SetItems is never called here, so the dialog also has to open on its initial empty list.
    EXPECT_EQ(dialog.controlAs<cad::Grid>(247)->rowCount(), 1);
    dialog.Locate();
    EXPECT_TRUE(dialog.GetHighlightedId().isNull());
    dialog.destroy();
}

TEST_F(CapacityDialogsTest, LocatingSeveralRowsLeavesOnlyTheLastOneHighlighted)
{
    CCheckCapacityDlg dialog;
    dialog.SetItems(itemsOnLines(5));
    ASSERT_TRUE(dialog.create());
    unlock();
    // Rows 2 to 4 are lines_[1] to lines_[3]. Locate goes through them in order and each takes the
    // highlight from the one before, so only lines_[3] keeps it.
    selectRows(dialog, 2, 4);
    dialog.Locate();
    EXPECT_EQ(dialog.GetHighlightedId(), lines_[3]);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        EXPECT_EQ(highlighted(lines_[i]), i == 3) << i;
    dialog.destroy();
}

TEST_F(CapacityDialogsTest, AnErasedDevicesRowStillTakesThePreviousHighlightAway)
{
    CCheckCapacityDlg dialog;
    dialog.SetItems(itemsOnLines(2));
    // The item holds a handle, not an open entity, so its row is still listed after the line is
    // erased.
    CEntityUtil::Erase(lines_[1]);
    ASSERT_TRUE(dialog.create());
    unlock();
    selectRows(dialog, 1, 1);
    dialog.Locate();
    ASSERT_TRUE(highlighted(lines_[0]));
    selectRows(dialog, 2, 2);
    // Row 2 leads to no entity. The old highlight has to go all the same, and the remembered id
    // becomes null instead of staying on lines_[0].
    dialog.Locate();
    EXPECT_FALSE(highlighted(lines_[0]));
    EXPECT_TRUE(dialog.GetHighlightedId().isNull());
    dialog.destroy();
}

TEST_F(CapacityDialogsTest, TheModulesSlotDeletesTheWindowItHolds)
{
    auto* dialog = new CCheckCapacityDlg();
    ASSERT_TRUE(dialog->create());
    // The slot takes over ownership: DeleteHeld deletes the heap object and empties the slot,
    // after which the local pointer must not be used.
    CCheckCapacityDlg::Held() = dialog;
    CCheckCapacityDlg::DeleteHeld();
    EXPECT_EQ(CCheckCapacityDlg::Held(), nullptr);
    CCheckCapacityDlg::DeleteHeld();  // an empty slot is left alone
}

// One replacement kind: the suffix of the test's name, the script steps run between the caption
// check and ok, and the name the dialog should answer.
struct ReplaceCase {
    const char* name;
    const wchar_t* actions;
    const wchar_t* result;
};

class BathReplaceDevicesTest : public CapacityDialogsTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(BathReplaceDevicesTest, AnswersTheCatvNameOfTheChosenKind)
{
    answers(std::wstring(L"[dialog 239]\nexpect caption = 批量替换设备\n") + GetParam().actions + L"press ok\n[end]\n");
    CBathReplaceDevicesDlg dialog;
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(dialog.GetReplaceName(), GetParam().result);
}

// The first case selects nothing and so checks the default entry. A branch is answered by its
// listed text, while the signal source and the terminal are turned into CATV names. The case names
// become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Kinds, BathReplaceDevicesTest,
    ::testing::Values(ReplaceCase{"TheFirstKindIsTheSignalSource", L"expect 178 = 信号源\n", L"CATV_OpticReceiver_1"},
        ReplaceCase{"ABranchKeepsItsName", L"select 178 = 3分支器\n", L"3分支器"},
        ReplaceCase{"ATerminalIsATelevision", L"select 178 = 终端设备\n", L"CATV_TV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CapacityDialogsTest, TheLinkCableTextComesBackAsEdited)
{
    // Both scripts are queued together, one for each doModal. The second item, a bare RVV without
    // spec or count, is accepted: this dialog hands back the text as typed and does not check its
    // form.
    answers(L"[dialog 260]\nexpect 399 = RVV,2*1.5,1\nset 399 = SYV,75-5,2;RVV\npress ok\n[end]\n"
            L"[dialog 260]\nset 399 = other\npress cancel\n[end]\n");
    CSetDeviceLinkCableDlg dialog;
    dialog.SetCableText(L"RVV,2*1.5,1");
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(dialog.GetCableText(), L"SYV,75-5,2;RVV");
    CSetDeviceLinkCableDlg cancelled;
    EXPECT_EQ(cancelled.doModal(), cad::Dialog::kCancel);
}

}  // namespace
