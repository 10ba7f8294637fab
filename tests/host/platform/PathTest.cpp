/*
 * Runs the path helpers against a real folder tree, showing how Windows-style names with
 * backslashes, loose case and a .dwg ending become names on the host's disk. The fixture builds
 * the tree before each test and removes it afterwards; the tests append backslashed suffixes to
 * its wide-string root. The calls that look at the disk correct the case of what they find, while
 * hostFileName rewrites the text alone. The wildcard cases need no files and so stand outside the
 * fixture.
 */
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace cad;
namespace fs = std::filesystem;

class PathTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so a leftover tree goes first.
        root_ = fs::temp_directory_path() / ("cad-path-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "App" / "Block" / "设备");
        fs::create_directories(root_ / "App" / "Other");
        touch(root_ / "App" / "Block" / "设备" / "Camera.dxf");
        touch(root_ / "App" / "Block" / "Light.DXF");
        touch(root_ / "App" / "Block" / "notes.txt");
        touch(root_ / "App" / "Other" / "a.dxf");
        base_ = fromFsPath(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

    fs::path root_;
    std::wstring base_;
};

TEST_F(PathTree, ResolvesSeparatorsDrawingExtensionAndCase)
{
    // The request says .dwg and the disk holds .dxf: the drawing is found under its stored name
    // and spelling.
    EXPECT_EQ(resolvePath(base_ + L"\\app\\BLOCK\\设备\\camera.dwg"), base_ + L"/App/Block/设备/Camera.dxf");
    EXPECT_EQ(resolvePath(base_ + L"\\App\\Block\\LIGHT.DWG"), base_ + L"/App/Block/Light.DXF");
    // Missing components stay as given, so new files resolve to where they go.
    EXPECT_EQ(resolvePath(base_ + L"\\app\\output\\New\\r.txt"), base_ + L"/App/output/New/r.txt");
    // Doubled separators shrink to one, but the one at the end stays.
    EXPECT_EQ(resolvePath(base_ + L"\\\\App\\\\Other\\"), base_ + L"/App/Other/");
    EXPECT_TRUE(pathExists(base_ + L"\\APP\\other\\A.DWG"));
    EXPECT_FALSE(pathExists(base_ + L"\\App\\Other\\b.dwg"));
    EXPECT_EQ(resolvePath(L"x.dwgs"), L"x.dwgs");
}

TEST_F(PathTree, HostFileNamesMapSeparatorsAndTheDrawingExtensionOnly)
{
    EXPECT_EQ(hostFileName(L"..\\Q\\\\c.dwg"), L"../Q/c.dxf");
    // A capital ending gives .DXF, while the mixed .Dwg below gives .dxf.
    EXPECT_EQ(hostFileName(L"sub\\B.DWG"), L"sub/B.DXF");
    EXPECT_EQ(hostFileName(L"a.dwg.bak"), L"a.dwg.bak");
    // No lookup: the names keep their case where resolvePath finds the files.
    EXPECT_EQ(hostFileName(base_ + L"\\app\\BLOCK\\light.Dwg"), base_ + L"/app/BLOCK/light.dxf");
}

TEST_F(PathTree, RelativePathsResolveAgainstTheCurrentFolder)
{
    // The current folder belongs to the whole process, so it must be put back before TearDown
    // deletes the tree.
    const std::wstring saved = currentDirectory();
    ASSERT_TRUE(setCurrentDirectory(base_ + L"\\app"));
    EXPECT_EQ(resolvePath(L".\\block\\light.dwg"), L"./Block/Light.DXF");
    EXPECT_EQ(resolvePath(L"..\\App\\OTHER"), L"../App/Other");
    EXPECT_FALSE(setCurrentDirectory(base_ + L"\\missing"));
    ASSERT_TRUE(setCurrentDirectory(saved));
}

TEST_F(PathTree, RelativePathLikeTheOriginal)
{
    const std::wstring app = base_ + L"\\App";
    EXPECT_EQ(relativePath(app + L"\\Other\\a.dwg", app + L"\\Other"), L"./a.dxf");
    // Two steps up from App/Block/设备 reach App, and Other/a.dxf follows from there.
    EXPECT_EQ(relativePath(app + L"\\Other\\a.dwg", app + L"\\Block\\设备"), L"../../Other/a.dxf");
    EXPECT_EQ(relativePath(app + L"\\other\\a.dxf", app), L"./Other/a.dxf");
    EXPECT_FALSE(relativePath(L"", app).has_value());
}

TEST_F(PathTree, FindFilesMatchesPatternsAndDrawings)
{
    auto names = [](std::vector<std::wstring> paths) {
        // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
        for (auto& p : paths)
            p = p.substr(p.rfind(L'/') + 1);
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const std::wstring block = base_ + L"\\App\\Block";
    EXPECT_EQ(names(findFiles(block, L"*.dwg")), (std::vector<std::wstring>{L"Light.DXF"}));
    // The sub-folder 设备 is not listed, only files are.
    EXPECT_EQ(names(findFiles(block, L"*.*")), (std::vector<std::wstring>{L"Light.DXF", L"notes.txt"}));
    EXPECT_EQ(names(findFiles(block, L"NOTES.???")), (std::vector<std::wstring>{L"notes.txt"}));
    EXPECT_TRUE(findFiles(base_ + L"\\missing", L"*").empty());
    EXPECT_EQ(findFiles(block, L"*.txt").front(), base_ + L"/App/Block/notes.txt");
}

TEST(Wildcard, Cases)
{
    EXPECT_TRUE(matchesWildcard(L"a.dxf", L"*"));
    // As on Windows, *.* also takes names without a dot.
    EXPECT_TRUE(matchesWildcard(L"abc", L"*.*"));
    EXPECT_TRUE(matchesWildcard(L"设备1.SHX", L"*.shx"));
    EXPECT_TRUE(matchesWildcard(L"aXbXc", L"a*b*c"));
    // A question mark stands for one character, so a? cannot cover the three of abc.
    EXPECT_FALSE(matchesWildcard(L"abc", L"a?"));
    EXPECT_FALSE(matchesWildcard(L"a.dxf", L"*.dwg"));
}
