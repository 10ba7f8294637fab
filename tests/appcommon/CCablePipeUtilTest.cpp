#include "appcommon/CCablePipeUtil.h"

#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// One test for the file: the suite's test cases run side by side.
TEST(CCablePipeUtilTest, TheConduitMaterialFile)
{
    const fs::path file = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "保护管材料.dat";
    EXPECT_EQ(cad::fsPath(CCablePipeUtil::GetPipeMaterialFilePath()), file);
    fs::remove(file);

    std::vector<std::wstring> materials{L"stale"};
    CCablePipeUtil::LoadPipeMaterials(materials);
    EXPECT_TRUE(materials.empty());

    // GBK lines with CR LF; an empty row becomes an empty line that the
    // next load skips.
    CCablePipeUtil::SavePipeMaterials({L"SC 普通碳素钢电线套管", L"", L"JDG"});
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "SC \xC6\xD5\xCD\xA8\xCC\xBC\xCB\xD8\xB8\xD6\xB5\xE7\xCF\xDF\xCC\xD7\xB9\xDC\r\n\r\nJDG\r\n");
    CCablePipeUtil::LoadPipeMaterials(materials);
    EXPECT_EQ(materials, (std::vector<std::wstring>{L"SC 普通碳素钢电线套管", L"JDG"}));

    // Saving replaces the file.
    CCablePipeUtil::SavePipeMaterials({L"KBG"});
    CCablePipeUtil::LoadPipeMaterials(materials);
    EXPECT_EQ(materials, (std::vector<std::wstring>{L"KBG"}));
    fs::remove(file);
}
