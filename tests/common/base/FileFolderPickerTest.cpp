/*
 * Tests the file and folder choosers of CSelectFileFolderUtil by answering their dialogs from a
 * script. SetUp creates a few small files and a subfolder for the script to pick. Script then
 * installs a RecordingDriver, which notes the mode, filters and default name each file dialog was
 * given and leaves the answer to the scripted driver. Script lines are used up in order, so they
 * must match the sequence of calls in the test, message boxes included. A test checks the returned
 * path, what the dialog was given, and often that the script met no failure.
 */
#include "BaseTestSupport.h"
#include "ModuleTestSupport.h"

#include "common/base/CSelectFileFolderUtil.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/FileDialog.h"
#include "host/ui/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The scripted driver, noting what each file dialog offered.
class RecordingDriver : public cad::ScriptedDriver {
public:
    // Holds copies, so a test can look at them after the dialog has gone.
    struct Shown {
        cad::FileDialog::Mode mode;
        std::vector<std::wstring> filters;
        std::wstring defaultExtension;
        std::wstring initialName;
    };
    std::optional<std::vector<std::wstring>> fileDialog(const cad::FileDialog& dialog) override
    {
        Shown shown{dialog.mode(), {}, dialog.defaultExtension(), dialog.initialName()};
        // Notes the first pattern alone, so an entry for *.dwg;*.dxf is recorded as *.dwg. Each
        // entry needs at least one pattern, as front() of an empty list is undefined.
        for (const auto& entry : dialog.filters())
            shown.filters.push_back(entry.description + L"=" + entry.patterns.front());
        dialogs.push_back(shown);
        // Recorded first, then answered, so a cancelled dialog is in the list too.
        return cad::ScriptedDriver::fileDialog(dialog);
    }
    std::vector<Shown> dialogs;
};

} // namespace

class FileFolderPickerTest : public BaseFileTest {
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        fs::create_directories(FsPath(L"子目录"));
        for (const wchar_t* name : {L"a.dwg", L"b.dwg", L"备份.bak"})
            WriteBytes(name, "x");
    }
    void TearDown() override
    {
        // The current script points at input_, a member of the fixture, and must not outlast it.
        cad::ScriptInput::setCurrent(nullptr);
        BaseFileTest::TearDown();
    }

    // Installs the recording driver and the script.
    RecordingDriver& Script(const std::wstring& text)
    {
        auto driver = std::make_unique<RecordingDriver>();
        // Taken before the move gives the driver away. A second call of Script installs another
        // driver, so a reference from the first should not be used after it.
        RecordingDriver& recording = *driver;
        cad::UiDriver::install(std::move(driver));
        input_.loadText(text);
        cad::ScriptInput::setCurrent(&input_);
        return recording;
    }

    cad::ScriptInput input_;
};

TEST_F(FileFolderPickerTest, OpeningOneFile)
{
    RecordingDriver& driver =
        Script(L"[file] " + Path(L"备份") + L"\n[file] *cancel*\n[file] " + Path(L"a.dwg") + L"\n");
    std::wstring path = L"unchanged";
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFileToOpen(L"数据库备份文件", L"bak", path));
    EXPECT_EQ(path, Path(L"备份.bak")); // the default extension completes the name
    ASSERT_EQ(driver.dialogs.size(), 1u);
    EXPECT_EQ(driver.dialogs[0].mode, cad::FileDialog::Mode::open);
    EXPECT_EQ(driver.dialogs[0].filters,
              (std::vector<std::wstring>{L"数据库备份文件(*.bak)=*.bak", L"所有文件(*.*)=*.*"}));
    EXPECT_EQ(driver.dialogs[0].defaultExtension, L"bak");
    EXPECT_EQ(driver.dialogs[0].initialName, L"");

    // Cancelling returns false and leaves the path from the previous choice.
    EXPECT_FALSE(CSelectFileFolderUtil::SelectFileToOpen(L"数据库备份文件", L"bak", path));
    EXPECT_EQ(path, Path(L"备份.bak"));

    // Descriptions and patterns alternate between bars, and two bars end the list. This form
    // carries its own filters and adds no entry for other files.
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFileToOpen(L"Dwg File(*.dwg)|*.dwg|Drawings|*.dwg;*.dxf||", path));
    EXPECT_EQ(path, Path(L"a.dwg"));
    EXPECT_EQ(driver.dialogs[2].filters, (std::vector<std::wstring>{L"Dwg File(*.dwg)=*.dwg", L"Drawings=*.dwg"}));
    EXPECT_EQ(ScriptedUi::failures(), 0);
}

TEST_F(FileFolderPickerTest, ChoosingWhereToSave)
{
    RecordingDriver& driver = Script(L"[file] " + Path(L"新表") + L"\n"
                                     L"[file] " + Path(L"a.dwg") + L"\n[message] press no\n"
                                     L"[file] " + Path(L"a.dwg") + L"\n[message] press yes\n");
    std::wstring path;
    EXPECT_TRUE(CSelectFileFolderUtil::GetSavePosition(L"逗号分隔文件", L"csv", L"材料表", path));
    EXPECT_EQ(path, Path(L"新表.csv"));
    EXPECT_EQ(driver.dialogs[0].mode, cad::FileDialog::Mode::save);
    EXPECT_EQ(driver.dialogs[0].initialName, L"材料表");
    EXPECT_EQ(driver.dialogs[0].defaultExtension, L"csv");

    // An existing file is replaced only when the user says so; a drawing
    // named ".dwg" is written as its ".dxf", the file asked about.
    WriteBytes(L"a.dxf", "x");
    // The answer no returns false, and path still holds the .csv from before.
    EXPECT_FALSE(CSelectFileFolderUtil::GetSavePosition(L"图纸", L"dwg", L"", path));
    EXPECT_EQ(path, Path(L"新表.csv"));
    EXPECT_TRUE(CSelectFileFolderUtil::GetSavePosition(L"图纸", L"dwg", L"", path));
    // The question was about a.dxf, but the path handed back keeps the .dwg name.
    EXPECT_EQ(path, Path(L"a.dwg"));
    // Two boxes for three dialogs: the first target did not exist, so nothing was asked.
    EXPECT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(ScriptedUi::failures(), 0);
}

TEST_F(FileFolderPickerTest, OpeningSeveralFiles)
{
    std::wstring many;
    for (int i = 0; i < 30; ++i) {
        // 200 letters, one or two digits and ".dwg" make 205 or 206 characters, still short enough
        // for one file name.
        const std::wstring name = std::wstring(200, L'n') + std::to_wstring(i) + L".dwg";
        WriteBytes(name, "x");
        many += (i ? L"|" : L"") + Path(name);
    }
    // A bar separates the names in one answer. The doubled slash before b.dwg checks that
    // separators are tidied in the result.
    RecordingDriver& driver = Script(L"[file] " + Path() + L"//b.dwg|" + Path(L"a.dwg") + L"\n"
                                     L"[file] " + Path(L"b.dwg") + L"\n"
                                     L"[file] *cancel*\n"
                                     L"[file] " + many + L"\n");
    std::vector<std::wstring> paths{L"stale"};
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFilesToOpen(L"图纸", L"dwg", paths));
    EXPECT_EQ(paths, (std::vector<std::wstring>{Path(L"b.dwg"), Path(L"a.dwg")})); // in order, single separators
    EXPECT_EQ(driver.dialogs[0].mode, cad::FileDialog::Mode::openMultiple);
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFilesToOpen(L"图纸", L"dwg", paths));
    EXPECT_EQ(paths, std::vector<std::wstring>{Path(L"b.dwg")});
    // Cancelling empties the list, unlike the chooser for a single file, which keeps the old path.
    EXPECT_FALSE(CSelectFileFolderUtil::SelectFilesToOpen(L"图纸", L"dwg", paths));
    EXPECT_TRUE(paths.empty());
    // 30 names of 205 characters do not fit in the chooser's 6000.
    paths.push_back(L"stale");
    EXPECT_FALSE(CSelectFileFolderUtil::SelectFilesToOpen(L"图纸", L"dwg", paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(ScriptedUi::failures(), 0);
}

TEST_F(FileFolderPickerTest, ChoosingAFolder)
{
    Script(L"[folder] " + Path(L"子目录") + L"\n[folder] " + Path(L"子目录") + L"/\n[folder] /\n[folder] *cancel*\n"
           L"[folder] " + Path(L"a.dwg") + L"\n");
    std::wstring folder = L"unchanged";
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFolder(nullptr, folder));
    EXPECT_EQ(folder, Path(L"子目录") + L"/");
    // With or without a slash at the end of the answer, the folder comes back with exactly one;
    // the root stays "/" and is not doubled.
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFolder(nullptr, folder));
    EXPECT_EQ(folder, Path(L"子目录") + L"/");
    EXPECT_TRUE(CSelectFileFolderUtil::SelectFolder(nullptr, folder));
    EXPECT_EQ(folder, L"/");
    EXPECT_FALSE(CSelectFileFolderUtil::SelectFolder(nullptr, folder));
    EXPECT_FALSE(CSelectFileFolderUtil::SelectFolder(nullptr, folder)); // a file is no folder
    EXPECT_EQ(folder, L"/");
    bool titled = false;
    // The title is read from the driver's transcript, since fileDialog above records file dialogs
    // and not folder dialogs.
    for (const auto& line : cad::UiDriver::current().transcript())
        titled = titled || line == L"folder dialog \"选择文件夹\"";
    EXPECT_TRUE(titled);
}
