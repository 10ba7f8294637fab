#include "host/graphics/SupportPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace cad;

TEST(SupportPath, EnvironmentFoldersComeFirstAndNamesIgnoreCase)
{
    const auto dir = std::filesystem::temp_directory_path() / "wcs_support_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Mine.LIN") << "*X,x\nA,1,-1\n";
    ::setenv("CADHOST_SUPPORT", ("/nonexistent:" + dir.string()).c_str(), 1);

    const auto folders = supportFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), dir.wstring()) << "missing folders are left out";
    EXPECT_EQ(findSupportFile(L"mine.lin"), (dir / "Mine.LIN").wstring());
    EXPECT_EQ(findSupportFile(L"absent.lin"), L"");
    EXPECT_EQ(findSupportFile((dir / "mine.lin").wstring()), (dir / "Mine.LIN").wstring());

    ::unsetenv("CADHOST_SUPPORT");
    std::filesystem::remove_all(dir);
}

TEST(SupportPath, StagedSupportFolderHoldsStandInFonts)
{
    for (const wchar_t* font : {L"txt.shx", L"gbcbig.shx", L"hzdx.shx", L"hztxt.shx", L"simplex.shx", L"romans.shx"})
        EXPECT_FALSE(findSupportFile(font).empty());
}
