/*
 * Checks the spec and material-filter text rules of the tray dialog, which are static calls
 * needing no database, and then the category tree built from coded rows. For the tree, the fixture
 * copies the staged database, points the global path at the copy and swaps the categories for six
 * known rows, so ids and positions can be compared exactly. The global path is shared by whatever
 * opens the project database, so TearDown puts the old one back before deleting the copy.
 */
#include "plan/library/CDingECatalogDbUtil.h"
#include "plan/tray/CAddEditBridgeDlg.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include "host/platform/Path.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(CAddEditBridgeDlgRules, SpecForms)
{
    struct Case {
        const wchar_t* spec;
        bool valid;
    };
    // Two positive numbers around a single star are required. Blanks around the star and text
    // after the second number pass, but text before the first number does not.
    const Case cases[] = {{L"100*200", true},   {L"100 * 200", true},     {L"100*200mm", true},
                          {L"100*200  ", true}, {L"100*", false},         {L"*200", false},
                          {L"100*200*300", false}, {L"100x200", false},   {L"0*200", false},
                          {L"A100*200", false}, {L"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CAddEditBridgeDlg::IsSpecValid(c.spec), c.valid) << std::string(c.spec, c.spec + wcslen(c.spec));
}

TEST(CAddEditBridgeDlgRules, MaterialFilterTrimsInstallWords)
{
    // Leading characters are dropped one at a time rather than as a whole word, and trailing
    // blanks go too. Install words at the end stay, as the last case shows.
    EXPECT_EQ(CAddEditBridgeDlg::MaterialFilterOf(L"安装镀锌线槽"), L"镀锌线槽");
    EXPECT_EQ(CAddEditBridgeDlg::MaterialFilterOf(L"安装布线槽"), L"线槽"); // 布 is of 布放
    EXPECT_EQ(CAddEditBridgeDlg::MaterialFilterOf(L"安装"), L"");
    EXPECT_EQ(CAddEditBridgeDlg::MaterialFilterOf(L"敷设桥架  "), L"桥架");
    EXPECT_EQ(CAddEditBridgeDlg::MaterialFilterOf(L"线槽安装"), L"线槽安装");
}

// The pricing-norm categories of a copy of the staged project database,
// replaced by the test's own.
class CDingECatalogDbUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* app = std::getenv("WCS_APP_DIR");
        ASSERT_NE(app, nullptr);
        // The process id keeps test processes running side by side off each other's copy.
        m_path = std::filesystem::temp_directory_path() / ("dinge-catalog-" + std::to_string(::getpid()) + ".db");
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "WeakCurrent.db", m_path,
                                   std::filesystem::copy_options::overwrite_existing);
        m_previous = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(m_path);
        CSqliteDatabase database(g_strDatabasePath);
        ASSERT_TRUE(database.Open());
        // Each level adds three digits to the code, so 001002 belongs under 001. Code 003002 has
        // no 003 row above it.
        for (const wchar_t* sql :
             {L"Delete From DingECatalog",
              L"Insert Into DingECatalog (DingECatalogID, [Number], Name) Values (1, '001', '电缆'), "
              L"(2, '001001', '电力电缆'), (3, '001001001', '铜芯'), (4, '001002', '控制电缆'), (5, '002', '桥架'), "
              L"(6, '003002', '孤儿')"}) {
            CSqliteStatement statement(sql, &database);
            ASSERT_GE(statement.ExecuteNonQuery(), 0);
        }
    }
    void TearDown() override
    {
        g_strDatabasePath = m_previous;
        std::filesystem::remove(m_path);
    }
    std::filesystem::path m_path;
    std::wstring m_previous;
};

TEST_F(CDingECatalogDbUtilTest, TreeFollowsTheCodes)
{
    std::vector<CDingECatalog> catalogs;
    CDingECatalogDbUtil::GetAllCatalogs(catalogs);
    ASSERT_EQ(catalogs.size(), 6u);
    cad::TreeView tree;
    CDingECatalogDbUtil::FillCatalogTree(&tree);
    const cad::TreeItem root = tree.rootItem();
    EXPECT_EQ(tree.itemText(root), L"所有分类");
    // The root carries 0, the same value that GetSelectedCatalogId returns when nothing is
    // selected.
    EXPECT_EQ(tree.itemData(root), 0u);
    EXPECT_TRUE(tree.isExpanded(root));
    const auto top = tree.children(root);
    ASSERT_EQ(top.size(), 3u); // 电缆, 桥架 and the orphan on the top level
    EXPECT_EQ(tree.itemText(top[0]), L"电缆");
    EXPECT_EQ(tree.itemText(top[1]), L"桥架");
    const auto cables = tree.children(top[0]);
    ASSERT_EQ(cables.size(), 2u);
    EXPECT_EQ(tree.itemText(cables[1]), L"控制电缆");
    // Item data is the row id, not the code: 001001001 sits on the third level and carries 3.
    EXPECT_EQ(tree.itemData(tree.children(cables[0]).at(0)), 3u);

    EXPECT_EQ(CDingECatalogDbUtil::GetSelectedCatalogId(&tree), 0);
    tree.selectItem(cables[1]);
    EXPECT_EQ(CDingECatalogDbUtil::GetSelectedCatalogId(&tree), 4);
}
