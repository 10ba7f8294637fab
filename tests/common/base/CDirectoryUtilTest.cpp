/*
 * Checks how folders of loaded modules are found, how file names and relative paths are cut and
 * joined, and how directory trees are deleted and listed. The path cases are mostly plain text,
 * while deletion and listing work on small trees built below the fixture's own folder. Result
 * variables are often filled with a marker first, which shows whether a call replaced, appended to
 * or left alone what it was given.
 */
#include "BaseTestSupport.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CDirectoryUtil.h"
#include "host/platform/Path.h"

namespace fs = std::filesystem;

using Paths = std::vector<std::wstring>;

class CDirectoryUtilTest : public BaseFileTest {
protected:
    // Directory iteration has no fixed order, so lists are sorted before they are compared.
    Paths Sorted(Paths paths) const
    {
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST(CAppDirectoryUtilTest, FoldersOfAModule)
{
    // The library itself lies in the release folder below the application folder.
    const void* library = reinterpret_cast<const void*>(&CAppDirectoryUtil::GetAcadCurrentDirectory);
    // The address of a function inside the library stands for its module, so the file found is the
    // library and not the test program.
    const std::wstring file = CAppDirectoryUtil::GetCurrentFullName(library);
    EXPECT_TRUE(file.ends_with(L"/VrelCommonLib_x64.so")) << file;
    EXPECT_EQ(CAppDirectoryUtil::GetCurrentDirectoryW(library) + L"/VrelCommonLib_x64.so", file);
    const std::wstring app = CAppDirectoryUtil::GetParentDirectory(library);
    // The parent is one level above the folder that holds the library, so adding that folder's
    // name has to lead back to it.
    EXPECT_EQ(app + L"/Sys18", CAppDirectoryUtil::GetCurrentDirectoryW(library));
    // The test's own application folder (tests/own-app-folder.sh).
    const char* own = std::getenv("WCS_APP_DIR");
    ASSERT_NE(own, nullptr);
    // Both sides are made canonical so that links or dots in the variable's value do not make
    // equal folders differ.
    EXPECT_EQ(fs::canonical(cad::fsPath(app)), fs::canonical(own));

    // A module names itself; the test program is a module of its own.
    EXPECT_NE(CAppDirectoryUtil::GetCurrentFullName(ThisModuleInstance()), file);
    // A null address gives an empty text instead of falling back to the running program.
    EXPECT_EQ(CAppDirectoryUtil::GetCurrentFullName(nullptr), L"");
    EXPECT_EQ(CAppDirectoryUtil::GetParentDirectory(nullptr), L"");
    EXPECT_EQ(CAppDirectoryUtil::GetAcadCurrentDirectory(), cad::fromFsPath(fs::current_path()));
}

TEST_F(CDirectoryUtilTest, FileNames)
{
    struct Case {
        const wchar_t* path;
        bool withExtension;
        const wchar_t* expected;
    };
    // The extension starts at the last point, so "平面.b.dwg" keeps its ".b". A path with no
    // separator, or with nothing after its last one, gives an empty name.
    const Case cases[] = {
        {L"C:\\d\\a.dwg", false, L"a"},
        {L"C:\\d\\a.dwg", true, L"a.dwg"},
        {L"a.dwg", true, L""},
        {L"/srv/图纸/平面.b.dwg", false, L"平面.b"},
        {L"C:\\d.x\\name", false, L"d"},  // the last '.' may lie in a folder name
        {L"/srv/d/", true, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDirectoryUtil::GetFileName(c.path, c.withExtension), c.expected) << c.path;
}

TEST_F(CDirectoryUtilTest, RelativePaths)
{
    // Of the files named below only Project/a.txt is created. The others show that a relative path
    // can be made for a file that is not there, and a.txt lets "A.TXT" be matched to the name on
    // disk.
    fs::create_directories(FsPath(L"Project/Sub"));
    fs::create_directories(FsPath(L"Other"));
    WriteBytes(L"Project/a.txt", "");
    struct Case {
        const wchar_t* file;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Project/a.txt", L"a.txt"},
        {L"Project/Sub/b.txt", L"Sub/b.txt"},
        {L"Other/c.txt", L"../Other/c.txt"},
        {L"Project\\A.TXT", L"a.txt"},  // named as the host opens it
        {L"Project/plan.dwg", L"plan.dxf"},
    };
    for (const auto& c : cases) {
        // The marker has to be replaced on success. After the loop the same marker has to survive
        // a failing call.
        std::wstring out = L"stale";
        EXPECT_TRUE(CDirectoryUtil::PathToRelativePath(Path(c.file), Path(L"Project"), out)) << c.file;
        EXPECT_EQ(out, c.expected) << c.file;
    }
    std::wstring out = L"stale";
    EXPECT_FALSE(CDirectoryUtil::PathToRelativePath(L"", Path(L"Project"), out));
    EXPECT_EQ(out, L"stale");

    struct Back {
        const wchar_t* relative;
        const wchar_t* base;
        const wchar_t* expected;  // null: fails
    };
    // A leading ".." takes one folder off the base: two of them turn C:\a\b\c into C:\a, and the
    // rest is joined with a forward slash. The conversion fails when the base is a bare drive with
    // no folder to take off, when the relative text has no separator, and when no file name
    // follows the dots.
    const Back backs[] = {
        {L"..\\..\\x.dwg", L"C:\\a\\b\\c", L"C:\\a/x.dwg"},
        {L"../Other/c.txt", L"/srv/Project", L"/srv/Other/c.txt"},
        {L".\\a.dwg", L"/srv/p", L"/srv/p/a.dwg"},
        {L"Sub/b.txt", L"/srv/p", L"/srv/p/Sub/b.txt"},
        {L"..\\x", L"C:", nullptr},
        {L"x", L"/srv/p", nullptr},
        {L"..\\", L"/srv/p", nullptr},
    };
    for (const auto& c : backs) {
        std::wstring result = L"stale";
        EXPECT_EQ(CDirectoryUtil::RelativePathToPath(c.relative, c.base, result), c.expected != nullptr) << c.relative;
        EXPECT_EQ(result, c.expected ? c.expected : L"stale") << c.relative;
    }
    // There and back again.
    ASSERT_TRUE(CDirectoryUtil::PathToRelativePath(Path(L"Other/c.txt"), Path(L"Project"), out));
    // Going back from "../Other/c.txt" has to give the very text that went in, without leftover
    // dots.
    std::wstring absolute;
    ASSERT_TRUE(CDirectoryUtil::RelativePathToPath(out, Path(L"Project"), absolute));
    EXPECT_EQ(absolute, Path(L"Other/c.txt"));
}

TEST_F(CDirectoryUtilTest, DeleteDirectoryTakesReadOnlyFilesAndNothingBeyondLinks)
{
    fs::create_directories(FsPath(L"tree/sub/deeper"));
    WriteBytes(L"tree/a.txt", "a");
    WriteBytes(L"tree/sub/deeper/b.txt", "b");
    fs::permissions(FsPath(L"tree/sub/deeper/b.txt"), fs::perms::owner_read);
    // Removing an entry needs write permission on its folder, so a read-only folder blocks
    // deletion even of a writable file. The delete has to restore that permission on its way down.
    fs::permissions(FsPath(L"tree/sub/deeper"), fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directories(FsPath(L"outside"));
    WriteBytes(L"outside/keep.txt", "keep");
    // The link itself must go, but following it would empty the folder it points to, which is why
    // keep.txt is read afterwards.
    fs::create_directory_symlink(FsPath(L"outside"), FsPath(L"tree/link"));

    EXPECT_TRUE(CDirectoryUtil::DeleteDirectory(Path(L"tree")));
    EXPECT_FALSE(fs::exists(FsPath(L"tree")));
    EXPECT_EQ(ReadBytes(L"outside/keep.txt"), "keep");
    // The tree is gone by now, and deleting a missing folder counts as failure.
    EXPECT_FALSE(CDirectoryUtil::DeleteDirectory(Path(L"tree")));
}

TEST_F(CDirectoryUtilTest, ListingFiles)
{
    fs::create_directories(FsPath(L"d/sub/deeper"));
    // A folder whose name ends like a drawing must not be listed as a file.
    fs::create_directories(FsPath(L"d/folder.dwg"));
    for (const auto* name : {L"d/a.dxf", L"d/b.DXF", L"d/c.shx", L"d/xdwg", L"d/sub/e.dxf", L"d/sub/deeper/f.txt"})
        WriteBytes(name, "");
    // The link leads back to the top, so a recursive listing that followed it would go round in
    // circles or list files twice.
    fs::create_directory_symlink(FsPath(L"d"), FsPath(L"d/sub/loop"));

    const std::wstring cwd = cad::currentDirectory();
    Paths files{L"stale"};
    // This form replaces the list, so the marker disappears. Asking for .dwg finds the drawings
    // stored as .dxf in either case, and "xdwg" is left out because it has no extension.
    EXPECT_TRUE(CDirectoryUtil::GetFiles(Path(L"d"), L"*.dwg", files));
    EXPECT_EQ(Sorted(files), (Paths{Path(L"d/a.dxf"), Path(L"d/b.DXF")}));
    EXPECT_TRUE(CDirectoryUtil::GetFiles(Path(L"d"), L"*.SHX", files));
    EXPECT_EQ(files, (Paths{Path(L"d/c.shx")}));
    // A missing folder fails and also empties the list left by the call before.
    EXPECT_FALSE(CDirectoryUtil::GetFiles(Path(L"none"), L"*.*", files));
    EXPECT_TRUE(files.empty());

    struct Case {
        const wchar_t* extension;
        bool recursive;
        Paths expected;
    };
    // The form with the recursive flag takes the extension as "*.dwg", "DWG" or ".txt" alike and
    // compares it with the end of the name. That is why "xdwg" is listed here though the form
    // above leaves it out. Without recursion the files below d/sub stay out, even for "*.*".
    const Case cases[] = {
        {L"*.dwg", false, {Path(L"d/a.dxf"), Path(L"d/b.DXF"), Path(L"d/xdwg")}},
        {L"DWG", true, {Path(L"d/a.dxf"), Path(L"d/b.DXF"), Path(L"d/sub/e.dxf"), Path(L"d/xdwg")}},
        {L".txt", true, {Path(L"d/sub/deeper/f.txt")}},
        {L"*.*", false, {Path(L"d/a.dxf"), Path(L"d/b.DXF"), Path(L"d/c.shx"), Path(L"d/xdwg")}},
    };
    for (const auto& c : cases) {
        Paths list{Path(L"kept")};
        EXPECT_TRUE(CDirectoryUtil::GetFiles(Path(L"d"), c.extension, c.recursive, list)) << c.extension;
        Paths expected = c.expected;
        expected.push_back(Path(L"kept"));  // the list is appended to
        EXPECT_EQ(Sorted(list), Sorted(expected)) << c.extension;
    }
    EXPECT_FALSE(CDirectoryUtil::GetFiles(Path(L"none"), L"dwg", true, files));
    // Listing leaves the process's working folder alone.
    EXPECT_EQ(cad::currentDirectory(), cwd);
}
