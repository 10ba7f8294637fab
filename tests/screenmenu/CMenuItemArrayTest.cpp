/*
 * Checks how a menu text becomes a tree of items whose keys hold two digits for each level, so a
 * child's key begins with its parent's. The table cases read a small file each and compare the
 * whole tree as text, one line per item. The other tests look at pictures and colours, at opening
 * and closing groups, at keys past 99, at a file that does not exist and at the menu in the
 * WCS_APP_DIR folder. Ids run from 2024 in file order across all levels, and ToggleExpand takes
 * such an id.
 */
#include "screenmenu/CMenuItemArray.h"

#include "ScreenMenuFixture.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/Image.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Each item as "key id type shown label|command|help", in tree order.
std::vector<std::string> Describe(const CMenuItemArray& menu)
{
    std::vector<std::string> lines;
    for (const auto& [key, item] : menu.GetItems())
        lines.push_back(cad::toUtf8(key) + " " + std::to_string(item.m_nId) + " t" + std::to_string(item.m_nType) +
                        " s" + std::to_string(item.m_bShown) + " " +
                        cad::toUtf8(item.m_strLabel + L"|" + item.m_strCommand + L"|" + item.m_strHelp));
    return lines;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The text is the file without the byte order mark, which WriteMenu adds.
struct MenuFileCase {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

// In the expected lines t0 is a plain command, t1 the head of a group or sub-menu, t2 the last
// line of a sub-menu and t3 a separator. Only top-level items start with s1. In the sub-menu case
// the head gets 0101, x gets 010101, the "<-" line still gets 010102, and the line after it
// returns to the outer level as 0102.
const MenuFileCase kMenuFileCases[] = {
    {"OrdinaryLinesAreTopLevelCommandsFrom2024",
     "[新建,_NEW,新建图纸,]\n[打开,_OPEN,,]\n",
     {"01 2024 t0 s1 新建|_NEW|新建图纸", "02 2025 t0 s1 打开|_OPEN|"}},
    {"LinesWithoutFourFieldsUseNoId",
     "[a,b,c]\n[a,b,c,d,e]\n[b,,,]\n",
     {"01 2024 t0 s1 b||"}},
    {"GroupHeaderTakesTheLinesBelowItClosed",
     "**[桥架,,桥架,]\n[绘制,_DrawBridge,绘制桥架,]\n[打断,_BreakBridge,,]\n**[设备,,,]\n",
     {"01 2024 t1 s1 桥架||桥架", "0101 2025 t0 s0 绘制|_DrawBridge|绘制桥架", "0102 2026 t0 s0 打断|_BreakBridge|",
      "02 2027 t0 s1 设备||"}},
    {"SubmenuRunsToItsLastLineWhichIsAddedToIt",
     "**[g,,,]\n[->-->>子菜单,,,]\n[x,_X,,]\n[<-<-末项,_Y,,]\n[after,_Z,,]\n",
     {"01 2024 t1 s1 g||", "0101 2025 t1 s0 子菜单||", "010101 2026 t0 s0 x|_X|", "010102 2027 t2 s0 末项|_Y|",
      "0102 2028 t0 s0 after|_Z|"}},
    {"LastLineAtTheTopLevelStaysThere",
     "[<-end,_E,,]\n[next,_N,,]\n",
     {"01 2024 t2 s1 end|_E|", "02 2025 t0 s1 next|_N|"}},
    {"SeparatorsByBracketsAndByLabel",
     "**[g,,,]\n[--]\n[Separator,_CMD,保留的帮助,]\n",
     {"01 2024 t1 s1 g||", "0101 2025 t3 s0 ||", "0102 2026 t3 s0 ||保留的帮助"}},
    {"CommentsAndBlankLinesAreSkipped",
     "*** heading\n// note\n\n   [a , _A , help a ,]  // trailing [b,_B,,]\nno brackets here\n",
     {"01 2024 t0 s1 a|_A|help a"}},
};

} // namespace

using CMenuItemArrayTest = ScreenMenuFixture;

class MenuFileLinesTest : public CMenuItemArrayTest, public ::testing::WithParamInterface<MenuFileCase> {};

TEST_P(MenuFileLinesTest, ReadsTheTree)
{
    CMenuItemArray menu;
    ASSERT_TRUE(menu.ReadMenuFile(WriteMenu(GetParam().text)));
    EXPECT_EQ(Describe(menu), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, MenuFileLinesTest, ::testing::ValuesIn(kMenuFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CMenuItemArrayTest, IconsComeFromTheMenuIconFolderAndGroupsTakeTheGroupIcon)
{
    // copy_file throws when the source is missing or the target exists; SetUp has just emptied the
    // folder, so only the source can fail here.
    std::filesystem::copy_file(m_source / "resources/OstrelWeakCurrentPlane_x64/icons/device.ico",
                               m_folder / "MenuIcon" / "Draw.ico");
    CMenuItemArray menu;
    ASSERT_TRUE(menu.ReadMenuFile(WriteMenu("[绘制,_Draw,help,Draw.ico]\n[缺,_M,,Missing.bmp]\n[无,_N,,]\n"
                                            "**[组,,,Draw.ico]\n[子,_C,,]\n")));
    // Held by value, so the references taken from it below stay valid to the end of the test,
    // whatever GetItems returns.
    const auto items = menu.GetItems();
    const CMenuItem& drawn = items.at(L"01");
    EXPECT_EQ(drawn.m_nImageType, CMenuItem::iconImage);
    ASSERT_NE(drawn.Picture(), nullptr);
    EXPECT_GT(drawn.Picture()->width(), 0);
    EXPECT_EQ(std::pair(drawn.m_ptIconX, drawn.m_ptIconY), std::pair(5, 5));
    EXPECT_EQ(drawn.m_crBack, cad::rgb(190, 190, 190));
    const CMenuItem& missing = items.at(L"02");
    // The type is set although no picture loads, so a caller must test Picture() for null and not
    // go by the type.
    EXPECT_EQ(missing.m_nImageType, CMenuItem::bitmapImage);
    EXPECT_EQ(missing.Picture(), nullptr) << "a file that does not load leaves no picture";
    EXPECT_EQ(std::pair(missing.m_ptIconX, missing.m_ptIconY), std::pair(5, 5));
    // Without a picture name the type stays 0 and the x place is 2 instead of 5.
    EXPECT_EQ(std::pair(items.at(L"03").m_ptIconX, items.at(L"03").m_nImageType), std::pair(2, 0));
    const CMenuItem& group = items.at(L"04");
    ASSERT_NE(group.Picture(), nullptr);
    EXPECT_EQ(group.Picture()->width(), 32) << "the closed-group icon replaces the file's";
    EXPECT_EQ(items.at(L"0401").m_crBack, cad::rgb(230, 230, 230));
}

TEST_F(CMenuItemArrayTest, OpeningAGroupShowsItsChildrenAndOnlyWhatIsOpenBelowThem)
{
    CMenuItemArray menu;
    // In file order g is 2024, sub 2025, x 2026, y 2027 and z 2028.
    ASSERT_TRUE(menu.ReadMenuFile(WriteMenu("**[g,,,]\n[->sub,,,]\n[x,_X,,]\n[<-y,_Y,,]\n[z,_Z,,]\n")));
    const auto shown = [&menu] {
        std::string keys;
        for (const auto& [key, item] : menu.GetItems())
            if (item.m_bShown)
                keys += cad::toUtf8(key) + " ";
        return keys;
    };
    EXPECT_EQ(shown(), "01 ");
    menu.ToggleExpand(2024);
    EXPECT_EQ(shown(), "01 0101 0102 ");
    menu.ToggleExpand(2025);
    EXPECT_EQ(shown(), "01 0101 010101 010102 0102 ");
    // Closing g hides everything below it but leaves sub marked as open, which the last check
    // relies on.
    menu.ToggleExpand(2024);
    EXPECT_EQ(shown(), "01 ");
    menu.ToggleExpand(2026);
    EXPECT_EQ(shown(), "01 ") << "a command item opens nothing";
    menu.ToggleExpand(2024);
    EXPECT_EQ(shown(), "01 0101 010101 010102 0102 ") << "the sub-menu stayed open";
}

TEST_F(CMenuItemArrayTest, KeysCountTwoDigitsAndTheHundredthEntryIsLost)
{
    EXPECT_EQ(CMenuItemArray::IncrementKey(L"0109"), L"0110");
    EXPECT_EQ(CMenuItemArray::IncrementKey(L"00"), L"01");
    EXPECT_EQ(CMenuItemArray::IncrementKey(L"99"), L"100");
    std::string text;
    for (int i = 1; i <= 101; ++i)
        text += "[e" + std::to_string(i) + ",_E,,]\n";
    CMenuItemArray menu;
    // The 101 lines give 100 items: the entry after 99 is stored under the three-digit key 100,
    // and that key still holds e100 after the last line.
    ASSERT_TRUE(menu.ReadMenuFile(WriteMenu(text)));
    const auto items = menu.GetItems();
    EXPECT_EQ(items.size(), 100u);
    EXPECT_EQ(menu.GetChildKeys(L"").size(), 99u);
    EXPECT_EQ(items.at(L"100").m_strLabel, L"e100");
    // Keys compare as text, so the children of 01 come before 02 however many there are; this is
    // what makes key order the same as tree order.
    EXPECT_LT(std::wstring(L"0110"), std::wstring(L"02"));
}

TEST_F(CMenuItemArrayTest, MissingFileIsToldAndLeavesTheTreeEmpty)
{
    CMenuItemArray menu;
    EXPECT_FALSE(menu.ReadMenuFile(cad::fromFsPath(m_folder / "none.mnu")));
    EXPECT_TRUE(menu.GetItems().empty());
    // The level colours do not depend on a file having been read.
    EXPECT_EQ(menu.GetLevelColours().size(), 49u);
    EXPECT_EQ(menu.GetLevelColours()[2], cad::rgb(255, 255, 255));
}

TEST_F(CMenuItemArrayTest, ShippedMenuReadsEveryArea)
{
    const char* app = std::getenv("WCS_APP_DIR");
    // Stops here when the variable is not set, since a path must not be built from a null pointer.
    ASSERT_NE(app, nullptr);
    CMenuItemArray menu;
    ASSERT_TRUE(menu.ReadMenuFile(cad::fromFsPath(std::filesystem::path(app) / "VrelMenu.mnu")));
    // Counts group heads at the top level, where a key has just two characters; sub-menu heads
    // further down have longer keys and are left out.
    int areas = 0;
    for (const auto& [key, item] : menu.GetItems())
        areas += key.size() == 2 && item.m_nType == CMenuItem::submenuHead ? 1 : 0;
    EXPECT_EQ(areas, 15);
}
