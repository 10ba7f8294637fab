/*
 * Drives the drawing picker by script and checks what it shows and returns. A test writes drawings
 * or builds entries, sets probe hooks that inspect the open dialog before and after the scripted
 * input, queues the script, and then calls PromptSelectDwgFile, which runs the dialog to its end.
 * Hooks and script must therefore be in place before that call. The picker has 16 preview slots a
 * page and comes in two variants, one listing a folder and returning a path, the other taking
 * entries and returning an id and a name.
 */
#include "DwgPreviewTestSupport.h"

#include "common/base/CDirectoryUtil.h"
#include "common/base/CGsPreviewCtrl.h"
#include "common/base/CSelectDwgFileUtil.h"
#include "host/platform/Format.h"

namespace {

// Control ids as the scripts use them. Slot n of a page is control 1024 + n, so "click 1030" hits
// slot 6.
constexpr int kPrevPage = 216, kNextPage = 217, kLabel = 223, kFirstPreview = 1024;
const std::wstring kNoValidDrawing = L"未选择有效的图形.";

CGsPreviewCtrl& Preview(cad::Dialog& dialog, int slot)
{
    auto* preview = dialog.controlAs<CGsPreviewCtrl>(kFirstPreview + slot);
    EXPECT_NE(preview, nullptr) << slot;
    return *preview;
}

// A slot counts as showing a drawing once a single pixel is not black. The red frame of a selected
// slot counts as well, so an empty slot that is framed would also give true.
bool ShowsDrawing(cad::Dialog& dialog, int slot)
{
    const cad::Bitmap image = Preview(dialog, slot).GetBitmap();
    return image.count(0x000000) < image.pixels().size();
}

// Which slots of the page show a drawing, as a string of 0 and 1.
std::string ShownSlots(cad::Dialog& dialog)
{
    std::string shown;
    for (int slot = 0; slot < 16; ++slot)
        shown += ShowsDrawing(dialog, slot) ? '1' : '0';
    return shown;
}

class PickerTest : public DwgDialogTest {
protected:
    // Drawings d01.dxf ... of different widths in the test folder.
    void WriteDrawings(int count)
    {
        // The numbers have two digits so that the names sort in the order of writing, and each
        // drawing is 10 units wider than the one before.
        for (int i = 1; i <= count; ++i)
            WriteRectangleDrawing(Path(cad::format(L"d%02d.dxf", i)), 0, 0, 10.0 * i, 50);
    }
    // Entries for the items variant: ids 100, 101 ... naming files that may
    // not exist.
    std::vector<CDwgFileItem> Entries(int count, const std::wstring& file)
    {
        // All entries name the same file; a test that needs one to differ changes it afterwards.
        // Entry i has the id 100 + i and the name 图i.
        std::vector<CDwgFileItem> items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(100 + i, file, cad::format(L"图%d", i));
        return items;
    }
};

TEST_F(PickerTest, SeventeenDrawingsMakeTwoPagesAndASlotOfThePageIsPicked)
{
    WriteDrawings(17);
    std::vector<std::wstring> files;
    // The files on disk end in .dxf, yet the search for *.dwg has to find all 17. The list also
    // gives the order in which the picker fills its slots.
    ASSERT_TRUE(CDirectoryUtil::GetFiles(Path(), L"*.dwg", files));
    ASSERT_EQ(files.size(), 17u);

    probe_->before = [](cad::Dialog& dialog) {
        EXPECT_EQ(dialog.caption(), L"选择DWG文件");
        EXPECT_FALSE(dialog.control(kPrevPage)->isEnabled());
        EXPECT_TRUE(dialog.control(kNextPage)->isEnabled());
        EXPECT_EQ(ShownSlots(dialog), "1111111111111111");
        // Row 1, column 1: 80 x 60 pixels after the margin and two gaps.
        EXPECT_EQ(Preview(dialog, 5).rect(), (cad::UiRect{94, 74, 174, 134}));
        // Slots start at (10, 10) and repeat every 84 pixels across and 64 down. Slot 15 is row 3,
        // column 3: 10 + 3 * 84 = 262 and 10 + 3 * 64 = 202.
        EXPECT_EQ(Preview(dialog, 15).rect(), (cad::UiRect{262, 202, 342, 262}));
        EXPECT_EQ(dialog.itemText(kLabel), L"");
    };
    // Runs on the second page, where the 17th drawing stands alone in slot 0.
    probe_->after = [&](cad::Dialog& dialog) {
        EXPECT_TRUE(dialog.control(kPrevPage)->isEnabled());
        EXPECT_FALSE(dialog.control(kNextPage)->isEnabled());
        EXPECT_EQ(ShownSlots(dialog), "1000000000000000");
        EXPECT_TRUE(Preview(dialog, 0).IsSelected());
        EXPECT_EQ(Preview(dialog, 0).GetBitmap().pixel(0, 0), 0xFF0000u) << "the frame";
    };
    // The first press of 216 fails because page 1 has no page before it, and the second press of
    // 217 fails because page 2 is the last. These are the two failures counted below. Slot 0 of
    // page 2 then means index 16 + 0.
    Script(L"[dialog 200]\n"
           L"press 216\n"
           L"press 217\n"
           L"press 217\n"
           L"click 1024\n"
           L"expect 223 = " + CDirectoryUtil::GetFileName(files[16], false) + L"\n"
           L"press ok\n"
           L"[end]\n");
    std::wstring chosen = L"unchanged";
    EXPECT_TRUE(CSelectDwgFileUtil::PromptSelectDwgFile(Path().c_str(), chosen));
    EXPECT_EQ(chosen, files[16]);
    EXPECT_EQ(cad::UiDriver::current().failures(), 2);
    EXPECT_TRUE(Logged(L"control 216 is disabled"));
    EXPECT_TRUE(Logged(L"control 217 is disabled"));
}

// The edge case of a full page: 16 drawings must not open an empty second page, so both paging
// buttons stay disabled. Cancel leaves the caller's string as it was.
TEST_F(PickerTest, SixteenDrawingsMakeOnePage)
{
    WriteDrawings(16);
    probe_->before = [](cad::Dialog& dialog) {
        EXPECT_FALSE(dialog.control(kPrevPage)->isEnabled());
        EXPECT_FALSE(dialog.control(kNextPage)->isEnabled());
        EXPECT_EQ(ShownSlots(dialog), "1111111111111111");
    };
    Script(L"[dialog CSelectDwgDlg]\npress cancel\n[end]\n");
    std::wstring chosen = L"unchanged";
    EXPECT_FALSE(CSelectDwgFileUtil::PromptSelectDwgFile(Path().c_str(), chosen));
    EXPECT_EQ(chosen, L"unchanged");
}

TEST_F(PickerTest, ASelectionThatPagingLeftWithoutAnEntryIsRefusedOnOk)
{
    WriteRectangleDrawing(Path(L"a.dxf"), 0, 0, 100, 50);
    probe_->after = [](cad::Dialog& dialog) {
        EXPECT_EQ(ShownSlots(dialog), "1100000000000000");
        EXPECT_EQ(dialog.itemText(kLabel), L"图3") << "paging keeps the selection's name";
    };
    // Slot 3 is picked on page 1, then page 2 shows entries 16 and 17 in slots 0 and 1. Slot 3
    // would now be entry 19 of 18, so OK brings up the message, and Cancel is needed to close the
    // dialog. Slot 3 reads 0 in the probe, so paging has also removed its frame.
    Script(L"[dialog 200]\n"
           L"click 1027\n"
           L"press 217\n"
           L"press ok\n"
           L"[message] press ok\n"
           L"press cancel\n"
           L"[end]\n");
    std::int32_t id = -1;
    std::wstring name = L"unchanged";
    EXPECT_FALSE(CSelectDwgFileUtil::PromptSelectDwgFile(Entries(18, Path(L"a.dwg")), id, name));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(name, L"unchanged");
    EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{kNoValidDrawing});
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(PickerTest, ADoubleClickConfirmsAndAnUnreadableDrawingStaysSelectable)
{
    WriteRectangleDrawing(Path(L"a.dxf"), 0, 0, 100, 50);
    std::vector<CDwgFileItem> items = Entries(3, Path(L"a.dwg"));
    // The middle entry has no file and its slot stays black, but it still has a name and an id to
    // return.
    items[1].m_strDwgFile = Path(L"missing.dwg");
    probe_->before = [](cad::Dialog& dialog) { EXPECT_EQ(ShownSlots(dialog), "1010000000000000"); };
    Script(L"[dialog 200]\n"
           L"click 1025\n"
           L"expect 223 = 图1\n"
           L"dblclick 1025\n"
           L"[end]\n");
    std::int32_t id = -1;
    std::wstring name;
    EXPECT_TRUE(CSelectDwgFileUtil::PromptSelectDwgFile(items, id, name));
    EXPECT_EQ(id, 101);
    EXPECT_EQ(name, L"图1");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(PickerTest, AnEmptySlotIsFramedButGivesNoSelection)
{
    probe_->after = [](cad::Dialog& dialog) {
        EXPECT_TRUE(Preview(dialog, 6).IsSelected());
        EXPECT_FALSE(Preview(dialog, 0).IsSelected()) << "a click clears the other previews";
        EXPECT_EQ(Preview(dialog, 6).GetBitmap().pixel(0, 0), 0xFF0000u);
        EXPECT_EQ(dialog.itemText(kLabel), L"");
    };
    // Slot 0 holds an entry whose file is missing, slot 6 has no entry at all. The second click
    // takes the selection away from slot 0, so OK finds nothing to return.
    Script(L"[dialog 200]\n"
           L"click 1024\n"
           L"click 1030\n"
           L"press ok\n"
           L"[message] press ok\n"
           L"press cancel\n"
           L"[end]\n");
    std::int32_t id = -1;
    std::wstring name;
    EXPECT_FALSE(CSelectDwgFileUtil::PromptSelectDwgFile(Entries(2, Path(L"missing.dwg")), id, name));
    EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{kNoValidDrawing});
}

TEST_F(PickerTest, AMissingFolderShowsAnEmptyPicker)
{
    probe_->before = [](cad::Dialog& dialog) {
        EXPECT_EQ(ShownSlots(dialog), "0000000000000000");
        EXPECT_FALSE(dialog.control(kNextPage)->isEnabled());
    };
    // A folder that does not exist and a null folder must behave alike. The cast gives both list
    // elements the same type, which the loop needs.
    for (const wchar_t* folder : {L"/no/such/folder", static_cast<const wchar_t*>(nullptr)}) {
        // Message boxes are read from the transcript, so the box of the first round must go before
        // the second is checked.
        cad::UiDriver::current().clearTranscript();
        // OK is refused, then Cancel.
        Script(L"[dialog 200]\npress ok\n[message] press ok\npress cancel\n[end]\n");
        std::wstring chosen = L"unchanged";
        EXPECT_FALSE(CSelectDwgFileUtil::PromptSelectDwgFile(folder, chosen));
        EXPECT_EQ(chosen, L"unchanged");
        EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{kNoValidDrawing});
    }
}

} // namespace
