/*
 * Checks where support files are searched for: the folders named in CADHOST_SUPPORT, in their
 * order, and file names matched regardless of case. The fixture builds a small folder tree and
 * points the variable at it for each test, then puts the environment back.
 */
#include "host/platform/SupportPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

// Folder a comes before b and both hold shared.lin, so the folder of the file found tells which
// was searched first. Mixed.PAT is in b alone.
class SupportPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("support-" + std::to_string(::getpid()));
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        std::ofstream(root / "b" / "Mixed.PAT") << "*X\n";
        std::ofstream(root / "a" / "shared.lin") << "a";
        std::ofstream(root / "b" / "shared.lin") << "b";
        const char* old = std::getenv("CADHOST_SUPPORT");
        // Copied at once, because the setenv below may invalidate the pointer from getenv.
        saved = old ? old : "";
        // Kept apart from the text, so that a variable set to nothing is not confused with one
        // that was not set.
        hadVariable = old != nullptr;
        // Uses both separators, ':' and ';', and puts a folder that does not exist between the two
        // real ones.
        const std::string list = (root / "a").string() + ":" + (root / "missing").string() + ";" + (root / "b").string();
        ::setenv("CADHOST_SUPPORT", list.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadVariable)
            ::setenv("CADHOST_SUPPORT", saved.c_str(), 1);
        else
            ::unsetenv("CADHOST_SUPPORT");
        fs::remove_all(root);
    }

    fs::path root;
    std::string saved;
    bool hadVariable = false;
};

TEST_F(SupportPathTest, VariableFoldersComeFirstAndMissingOnesAreSkipped)
{
    const auto folders = cad::supportFolders();
    // At least two, as further folders may follow those of the variable.
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[0], fs::weakly_canonical(root / "a"));
    EXPECT_EQ(folders[1], fs::weakly_canonical(root / "b"));
    for (const fs::path& f : folders)
        EXPECT_TRUE(fs::is_directory(f)) << f;
}

TEST_F(SupportPathTest, FindsFilesInOrderAndIgnoringCase)
{
    EXPECT_EQ(cad::findSupportFile(L"shared.lin").parent_path(), fs::weakly_canonical(root / "a"));
    // The answer carries the name as it is on the disk, not as it was asked for.
    EXPECT_EQ(cad::findSupportFile(L"mixed.pat").filename(), "Mixed.PAT");
    EXPECT_TRUE(cad::findSupportFile(L"absent.pat").empty());
    EXPECT_TRUE(cad::findSupportFile(L"").empty());
}

TEST_F(SupportPathTest, SourceTreeSupportFolderHoldsThePatternFile)
{
    ::unsetenv("CADHOST_SUPPORT");
    if (!std::getenv("WCS_SOURCE_DIR"))
        GTEST_SKIP() << "run through ctest";
    EXPECT_FALSE(cad::findSupportFile(L"acad.pat").empty());
}
