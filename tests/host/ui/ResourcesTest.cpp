/*
 * Checks how resource files become the templates and strings that dialogs, menus and boxes are
 * built from. Lookups go by id through the one Resources instance, and the tests add modules of
 * their own from JSON written to scratch folders. That instance outlives each test, so a test that
 * loads a module unloads it again, and the one that moves the resource folder puts it back.
 */
#include "UiTestFixture.h"

#include "host/ui/ComboBox.h"
#include "host/ui/DialogUnits.h"
#include "host/ui/Image.h"
#include "host/ui/ListBox.h"
#include "host/ui/ResourceScope.h"

#include <fstream>

using namespace cad;

class ResourcesTest : public UiTestFixture {};

TEST_F(ResourcesTest, DialogResourceKeepsItsControls)
{
    const DialogTemplate* t = Resources::instance().dialog(100);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, L"控件测试");
    EXPECT_EQ(t->fontName, L"宋体");
    EXPECT_EQ(t->fontSize, 9);
    ASSERT_GE(t->controls.size(), 20u);
    const ControlTemplate& grid = *std::find_if(t->controls.begin(), t->controls.end(),
                                                [](const ControlTemplate& c) { return c.id == 1020; });
    EXPECT_EQ(grid.kind, ControlKind::grid);
    EXPECT_EQ(grid.windowClass, L"MFCGridCtrl");
    EXPECT_EQ(grid.width, 380);
    // An id that no module has gives a null pointer, not an empty template.
    EXPECT_EQ(Resources::instance().dialog(4242), nullptr);
}

TEST_F(ResourcesTest, MenusStringsAndImages)
{
    const MenuTemplate* menu = Resources::instance().menu(200);
    ASSERT_NE(menu, nullptr);
    // Ends the test on a wrong count, as the lines below index items[0].
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_TRUE(menu->items[0].isPopup());
    EXPECT_TRUE(menu->items[0].items[1].grayed);
    EXPECT_TRUE(menu->items[0].items[2].separator);
    EXPECT_EQ(Resources::instance().string(500), L"测试字符串");
    EXPECT_FALSE(Resources::instance().string(4242).has_value());
    const auto bmp = Image::load(Resources::instance().imagePath(300));
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->pixel(0, 0), rgb(255, 0, 0));
}

TEST_F(ResourcesTest, ScopeSearchesItsModuleFirst)
{
    const auto file = uiScratch("OtherModule.rc.json");
    // Gives 501, which another module has too, so the text found tells which module was searched
    // first. 500 is left out, so finding it proves the search goes on.
    std::ofstream(file) << R"({"strings": {"501": "from other"}})";
    ASSERT_TRUE(Resources::instance().loadFile(L"OtherModule", file));
    EXPECT_EQ(Resources::instance().string(501), L"Hello");  // load order
    {
        // The scope holds until the end of the block; the lookup of 501 after it relies on the old
        // order being back.
        ResourceScope scope(L"OtherModule");
        EXPECT_EQ(Resources::instance().currentModule(), L"OtherModule");
        EXPECT_EQ(Resources::instance().string(501), L"from other");
        EXPECT_EQ(Resources::instance().string(500), L"测试字符串");  // falls back
    }
    EXPECT_EQ(Resources::instance().string(501), L"Hello");
    Resources::instance().unload(L"OtherModule");
}

TEST_F(ResourcesTest, BoxesStartWithTheItemsOfTheirResource)
{
    const auto file = uiScratch("ItemsModule.rc.json");
    // Three boxes for three rules: items in their given order, items given as b, a under the
    // sorted style, and no items at all.
    std::ofstream(file) << R"({"dialogs": [{"id": 700, "size": [100, 60], "controls": [
        {"kind": "combobox", "id": 10, "styles": ["droplist"], "items": ["箭头", "点", "无"], "rect": [0, 0, 50, 40]},
        {"kind": "listbox", "id": 11, "items": ["b", "a"], "styles": ["sorted"], "rect": [0, 0, 50, 40]},
        {"kind": "combobox", "id": 12, "rect": [0, 0, 50, 40]}]}]})";
    ASSERT_TRUE(Resources::instance().loadFile(L"ItemsModule", file));
    ResourceScope scope(L"ItemsModule");
    const DialogTemplate* t = Resources::instance().dialog(700);
    ASSERT_NE(t, nullptr);

    // A member box bound again starts from the resource's items.
    ComboBox marks;
    marks.addString(L"left over");
    // The text added before is dropped: 3 items are left, not 1 + 3 = 4.
    marks.applyTemplate(t->controls[0], {});
    ASSERT_EQ(marks.count(), 3);
    EXPECT_EQ(marks.itemText(0), L"箭头");
    EXPECT_EQ(marks.itemText(2), L"无");
    EXPECT_EQ(marks.curSel(), -1);

    ListBox sorted;
    sorted.applyTemplate(t->controls[1], {});
    ASSERT_EQ(sorted.count(), 2);
    // The resource gives b first, so the sorted style also orders items that come from a template.
    EXPECT_EQ(sorted.itemText(0), L"a");

    // Without items in the resource, what the code put in stays.
    ComboBox filled;
    filled.addString(L"kept");
    filled.applyTemplate(t->controls[2], {});
    EXPECT_EQ(filled.count(), 1);
    Resources::instance().unload(L"ItemsModule");
}

TEST_F(ResourcesTest, DamagedFilesAreRefused)
{
    const auto dir = uiScratch("bad");
    std::filesystem::create_directories(dir);
    // Each text fails for its own reason: no JSON, an unknown control kind, a size of one number,
    // a string id that is not wholly a number, and one menu id given twice.
    const std::pair<const char*, const char*> cases[] = {
        {"bad1.rc.json", "{ not json"},
        {"bad2.rc.json", R"({"dialogs": [{"id": 1, "size": [10, 10], "controls": [{"kind": "wheel", "rect": [0,0,1,1]}]}]})"},
        {"bad3.rc.json", R"({"dialogs": [{"id": 1, "size": [10]}]})"},
        {"bad4.rc.json", R"({"strings": {"12x": "a"}})"},
        {"bad5.rc.json", R"({"menus": [{"id": 3}, {"id": 3}]})"},
    };
    for (const auto& [name, text] : cases) {
        std::ofstream(dir / name) << text;
        EXPECT_FALSE(Resources::instance().loadFile(L"Bad", dir / name)) << name;
        // A refused file leaves no part of its module loaded, so the next case can use the same
        // name.
        EXPECT_FALSE(Resources::instance().isLoaded(L"Bad"));
    }
    EXPECT_FALSE(Resources::instance().load(L"NoSuchModule"));
}

// A module's resources may be split into parts beside its main file; the
// parts join the module, and an id given in two of them is refused.
TEST_F(ResourcesTest, ModuleResourcesInParts)
{
    const auto root = uiScratch("parts");
    const auto dir = root / "Parted";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Parted.rc.json") << R"({"strings": {"7001": "main"}})";
    std::ofstream(dir / "Parted.tray.rc.json") << R"({"dialogs": [{"id": 7002, "caption": "tray", "size": [10, 10]}]})";
    // Lies in the same folder, but its name does not begin with the module's, so 7003 must stay
    // unknown.
    std::ofstream(dir / "Other.rc.json") << R"({"strings": {"7003": "not ours"}})";
    const auto saved = Resources::instance().folder();
    Resources::instance().setFolder(root);
    ASSERT_TRUE(Resources::instance().load(L"Parted"));
    EXPECT_EQ(Resources::instance().string(7001).value_or(L""), L"main");
    ASSERT_NE(Resources::instance().dialog(7002), nullptr);
    EXPECT_EQ(Resources::instance().dialog(7002)->caption, L"tray");
    EXPECT_FALSE(Resources::instance().string(7003).has_value());
    Resources::instance().unload(L"Parted");

    // Parted was unloaded above, so 7002 clashes between its two parts and not with an earlier
    // load. The whole module is refused, its main file included.
    std::ofstream(dir / "Parted.twice.rc.json") << R"({"dialogs": [{"id": 7002, "size": [10, 10]}]})";
    EXPECT_FALSE(Resources::instance().load(L"Parted"));
    EXPECT_FALSE(Resources::instance().isLoaded(L"Parted"));
    Resources::instance().setFolder(saved);
}

TEST(DialogUnitsTest, ConvertsAtNinetySixDpi)
{
    const DialogUnits nine(9);
    // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels.
    EXPECT_EQ(nine.baseHeight(), 12);
    EXPECT_EQ(nine.baseWidth(), 6);
    // Across it is units * 6 / 4, down units * 12 / 8, halves rounded up: 7 gives 10.5, so 11; 139
    // gives 208.5, so 209; 184 gives 276. The rectangle holds right and bottom edges, hence the
    // sums.
    EXPECT_EQ(nine.toPixels(7, 184, 139, 8), (UiRect{11, 276, 11 + 209, 276 + 12}));
    const DialogUnits eight(8);
    EXPECT_EQ(eight.toPixelsX(4), 5);
    EXPECT_EQ(eight.toPixelsY(8), 11);
}
