/*
 * Drives the dialog that collects several drawings and checks both the files it returns and the
 * list it keeps in an ini file. A test first stores a starting value, because the dialog fills its
 * list from there, then runs a script through Run and compares the result with the stored text. OK
 * returns the list and writes it back joined by '*', while Cancel does neither. The list therefore
 * carries over from one Run to the next within a test.
 */
#include "DwgPreviewTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "host/platform/Format.h"

#include <cwctype>
#include <optional>

namespace {

namespace fs = std::filesystem;

const std::wstring kSection = L"SelectMultiDwgDlg", kKey = L"DwgList";

// The list dialog keeps its list in VrelCommonLib.ini of the application
// folder, each test's own (tests/own-app-folder.sh).
class DwgListTest : public DwgDialogTest {
protected:
    void SetUp() override
    {
        DwgDialogTest::SetUp();
        const char* app = std::getenv("WCS_APP_DIR");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // path to the ini file.
        ASSERT_NE(app, nullptr) << "the tests run with an application folder";
        iniFile_ = fs::path(app) / "VrelCommonLib.ini";
    }
    void TearDown() override
    {
        // Tests hand the host the address of a local database. It is gone once the body ends, so
        // the pointer is reset before anything else is torn down.
        cad::setWorkingDatabase(nullptr);
        DwgDialogTest::TearDown();
    }

    CIniFile Ini() const { return CIniFile(cad::fromUtf8(iniFile_.string())); }
    void Store(const std::wstring& value) const { ASSERT_TRUE(Ini().SetValueOfKey(kSection, kKey, value)); }
    std::wstring Stored() const
    {
        // The marker tells a key that was not found from one that holds an empty value. The limit
        // of 1 << 20 leaves ample room for the longest list used here.
        std::wstring value = L"(missing)";
        Ini().GetValueOfKey(kSection, kKey, value, 1 << 20);
        return value;
    }

    // Runs the dialog on a script; the chosen files, or nothing on cancel.
    std::optional<std::vector<std::wstring>> Run(const std::wstring& script)
    {
        Script(script);
        // The preset entry shows that Cancel leaves the caller's vector alone. An empty optional
        // means Cancel, an empty vector means OK on an empty list.
        std::vector<std::wstring> files{L"unchanged"};
        if (!CSelectFileFolderUtil::SelectDwgFiles(files)) {
            EXPECT_EQ(files, std::vector<std::wstring>{L"unchanged"});
            return std::nullopt;
        }
        return files;
    }
    std::wstring File(const std::wstring& name)
    {
        // An empty file will do, as these tests only deal with paths.
        WriteBytes(name, "");
        return Path(name);
    }

    fs::path iniFile_;
};

TEST_F(DwgListTest, AddedFilesAreStoredInOrderAndComeBackNextTime)
{
    Store(L"");
    const std::wstring a = File(L"a.dwg"), b = File(L"b.dwg");
    probe_->before = [](cad::Dialog& dialog) {
        EXPECT_EQ(dialog.caption(), L"选择多个DWG图形");
        EXPECT_EQ(dialog.controlAs<cad::ListBox>(236)->count(), 0) << "an empty value lists nothing";
    };
    // Each press of 237 opens a file prompt, answered by the next [file] line with paths parted by
    // '|'. The second prompt offers b again, which the list already holds.
    const auto chosen = Run(L"[dialog 205]\n"
                            L"press 237\n"
                            L"[file] " + a + L"|" + b + L"\n"
                            L"press 237\n"
                            L"[file] " + b + L"\n"
                            L"press ok\n"
                            L"[end]\n");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<std::wstring>{a, b})) << "a file already listed is not added again";
    EXPECT_EQ(Stored(), a + L"*" + b);

    // The hook expects an empty list, but from here on the dialog opens with the two stored files.
    probe_->before = nullptr;
    EXPECT_EQ(Run(L"[dialog CSelectMultiDwgDlg]\npress ok\n[end]\n"), (std::vector<std::wstring>{a, b}));

    // Cancel stores nothing, even after the list was emptied.
    EXPECT_FALSE(Run(L"[dialog 205]\npress 240\npress cancel\n[end]\n"));
    EXPECT_EQ(Stored(), a + L"*" + b);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(DwgListTest, AFileIsComparedWithTheListIgnoringCase)
{
    const std::wstring a = File(L"a.dwg");
    std::wstring upper;
    for (wchar_t c : a)
        upper += static_cast<wchar_t>(std::towupper(c));
    // The list holds the path in capitals, and adding the same path in small letters must change
    // nothing: the stored spelling is the one returned.
    Store(upper);
    const auto chosen = Run(L"[dialog 205]\npress 237\n[file] " + a + L"\npress ok\n[end]\n");
    EXPECT_EQ(chosen, std::vector<std::wstring>{upper});
}

TEST_F(DwgListTest, TheCurrentDrawingIsAddedEachTimeOnceItHasAFile)
{
    Store(L"");
    cad::Database saved;
    const std::wstring current = Path(L"plan.dwg");
    saved.setFilename(current);
    cad::setWorkingDatabase(&saved);
    // Unlike files added through the prompt, the current drawing is not checked against the list,
    // so two presses give two entries.
    auto chosen = Run(L"[dialog 205]\npress 238\npress 238\npress ok\n[end]\n");
    EXPECT_EQ(chosen, (std::vector<std::wstring>{current, current}));

    // The host keeps drawings as .dxf files: such a name is a saved drawing too.
    saved.setFilename(Path(L"plan.dxf"));
    // Button 240 empties the list first, since the two entries from the previous run were stored.
    chosen = Run(L"[dialog 205]\npress 240\npress 238\npress ok\n[end]\n");
    EXPECT_EQ(chosen, std::vector<std::wstring>{Path(L"plan.dxf")});
    EXPECT_TRUE(MessageBoxes().empty());

    // A drawing without a name and one named as a .dwt both bring up the message. The following OK
    // then returns the list as it was stored before.
    for (const std::wstring& name : {std::wstring(), Path(L"plan.dwt")}) {
        cad::UiDriver::current().clearTranscript();
        saved.setFilename(name);
        chosen = Run(L"[dialog 205]\npress 238\n[message] press ok\npress ok\n[end]\n");
        EXPECT_EQ(chosen, std::vector<std::wstring>{Path(L"plan.dxf")}) << "nothing added";
        EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{L"当前图形尚未保存."});
    }
}

TEST_F(DwgListTest, DeletingSelectsTheEntryThatMovesIntoPlace)
{
    Store(L"/p/1.dwg*/p/2.dwg*/p/3.dwg*/p/4.dwg");
    // Deleting entry 2 moves entry 3 into its place and selects it, so the second press removes 3
    // without a new selection and leaves 1 and 4. None of these files exists, and the list keeps
    // them all the same.
    const auto chosen = Run(L"[dialog 205]\n"
                            L"select 236 = /p/2.dwg\n"
                            L"press 239\n"
                            L"press 239\n"
                            L"press ok\n"
                            L"[end]\n");
    EXPECT_EQ(chosen, (std::vector<std::wstring>{L"/p/1.dwg", L"/p/4.dwg"}));
    EXPECT_EQ(Stored(), L"/p/1.dwg*/p/4.dwg");

    EXPECT_EQ(Run(L"[dialog 205]\npress 240\npress ok\n[end]\n"), std::vector<std::wstring>{});
    EXPECT_EQ(Stored(), L"");
}

TEST_F(DwgListTest, AListLongerThanAnyBufferIsReadBackWhole)
{
    std::vector<std::wstring> paths;
    std::wstring value;
    for (int i = 0; i < 300; ++i) {
        // Each path has 34 characters, so with 299 separators the value comes to 300 * 34 + 299 =
        // 10499, just over the 10000 asserted below.
        paths.push_back(cad::format(L"/工程/项目/第%03d层/平面图-弱电系统-设备布置-%03d.dwg", i, i));
        value += (i ? L"*" : L"") + paths.back();
    }
    ASSERT_GT(value.size(), 10000u);
    Store(value);
    EXPECT_EQ(Run(L"[dialog 205]\npress ok\n[end]\n"), paths);
    EXPECT_EQ(Stored(), value);
}

} // namespace
