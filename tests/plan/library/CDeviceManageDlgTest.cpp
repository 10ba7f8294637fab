/*
 * Adds and edits sub-categories, lists devices by kind and deletes devices together with their
 * symbol files. Two tests go through RunScript, which runs the dialog modally to its end; the grid
 * test creates the dialog without the modal loop and reads its controls directly. Expected
 * numbers, counts and ids are queried from the staged data beforehand, so most checks do not
 * depend on its exact content. Results are read back from the grid, the database or the disk.
 */
#include "plan/library/CDeviceManageDlg.h"

#include "LibraryTestSupport.h"

#include "plan/shell/PlanGlobals.h"

#include "host/platform/Path.h"
#include "host/ui/Grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The device library manager on a fresh copy of the staged database,
// answered by scripts.
class CDeviceManageDlgTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseStagedDatabaseCopy();
    }
    // The script is queued first because doModal returns only when the dialog closes. The cancel
    // added at the end closes it, so the actions must leave no inner dialog open.
    void RunScript(const std::wstring& actions)
    {
        answers(L"[dialog 255]\n" + actions + L"press cancel\n[end]\n");
        CDeviceManageDlg dialog;
        dialog.doModal();
    }
};

TEST_F(CDeviceManageDlgTest, SubCategoryProposesTheParentsLayerAndIsCheckedBeforeItIsStored)
{
    // Works out the number the new category should get. For a greatest child 001004 the last three
    // digits give 4, plus 1 makes 001005; with no child Coalesce supplies 0 and the result is
    // 001001.
    const std::string next = QueryCurrent("SELECT printf('001%03d', Coalesce(Max(CAST(substr(Number, 4) AS INTEGER)), 0) + 1) "
                                          "FROM DeviceCatalog WHERE length(Number) = 6 AND Number LIKE '001%'");
    // The add dialog refuses OK twice, first for the missing name and then for the blank layer,
    // and stays open with what was typed. After it closes, 430 edits the new category without
    // another tree step, so the addition must leave it selected. The last edit opens a top-level
    // category, whose parent box is empty.
    RunScript(L"press 374\n"
              L"[message] press ok\n" // the root cannot be a parent
              L"tree 472 select 所有分类/火灾自动报警系统\n"
              L"press 374\n"
              L"[dialog 278]\n"
              L"expect caption = 添加设备分类\n"
              L"expect 541 = 火灾自动报警系统\n"
              L"expect 464 = 弱电-FAS-\n"
              L"expect 367 = BAS\n" // the first of the sorted list, not the parent's
              L"press ok\n"
              L"[message] press ok\n"
              L"set 434 = 探测器  \n"
              L"set 464 =  \n"
              L"press ok\n"
              L"[message] press ok\n"
              L"set 464 = 弱电-FAS-探测器\n"
              L"select 367 = FAS\n"
              L"press ok\n"
              L"[end]\n"
              L"press 430\n"
              L"[dialog 278]\n"
              L"expect 541 = 火灾自动报警系统\n"
              L"expect 434 = 探测器\n"
              L"expect 367 = FAS\n"
              L"press cancel\n"
              L"[end]\n"
              L"tree 472 select 所有分类/火灾自动报警系统\n"
              L"press 430\n"
              L"[dialog 278]\n"
              L"expect 541 = \n"
              L"press cancel\n"
              L"[end]\n");
    EXPECT_TRUE(Logged(L"请选择父分类，不能选择\"所有分类\"项！"));
    EXPECT_TRUE(Logged(L"请输入分类名称."));
    EXPECT_TRUE(Logged(L"请输入分类对应的图层名称."));
    // The name was typed with two trailing blanks and must be stored without them; LIKE finds the
    // row either way, so a failure shows the stored text.
    EXPECT_EQ(QueryCurrent("SELECT Number || '|' || Name || '|' || LayerName || '|' || SubSystemID FROM DeviceCatalog "
                           "WHERE Name LIKE '探测器%'"),
              next + "|探测器|弱电-FAS-探测器|1");
    EXPECT_EQ(Failures(), 0);
}

TEST_F(CDeviceManageDlgTest, GridListsTheCategoryAndItsSubCategoriesByKind)
{
    CDeviceManageDlg dialog;
    ASSERT_TRUE(dialog.create());
    auto& grid = *dialog.controlAs<cad::Grid>(247);
    const int all = std::stoi(QueryCurrent("SELECT Count(*) FROM Device"));
    // Row 0 is the header, so the grid has one row more than there are devices. Nothing is
    // selected in the tree yet, and the whole library is listed.
    EXPECT_EQ(grid.rowCount(), all + 1);
    EXPECT_EQ(grid.itemText(0, 8), L"编号前缀");

    const int cabinets = std::stoi(QueryCurrent("SELECT Count(*) FROM Device WHERE IsTerminalDevice <> 'Y'"));
    // Without a device of this kind the colour loop below would pass without checking a row.
    ASSERT_GT(cabinets, 0);
    auto& filter = *dialog.controlAs<cad::ComboBox>(667);
    // Entry 2 lists the devices that are not terminal devices, which the grid shows in blue.
    filter.setCurSel(2);
    dialog.FillDeviceGrid();
    ASSERT_EQ(grid.rowCount(), cabinets + 1);
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.itemFgColor(row, 3), cad::rgb(0, 0, 255));
    dialog.destroy();
}

TEST_F(CDeviceManageDlgTest, DeletingDevicesRemovesTheirSymbolFiles)
{
    // The order by name has to match the grid's, because the script picks grid rows 1 and 2.
    // QueryCurrent joins the rows with a bar, so ids 3 and 17 arrive as "3|17" and are split
    // there.
    const std::string ids = QueryCurrent("SELECT DeviceID FROM Device ORDER BY Name LIMIT 2");
    const int first = std::stoi(ids.substr(0, ids.find('|')));
    const int second = std::stoi(ids.substr(ids.find('|') + 1));
    const std::filesystem::path folder = cad::fsPath(PlanApplicationFolder()) / "Block" / "Device";
    std::filesystem::create_directories(folder);
    const std::filesystem::path symbol = folder / (std::to_string(first) + ".dxf");
    std::ofstream(symbol) << "0\nEOF\n";
    // The second device has no symbol file: it goes all the same.
    RunScript(L"grid 247 select 1,1 2,1\n"
              L"press 373\n"
              L"[message] press no\n"
              L"press 373\n"
              L"[message] press yes\n");
    EXPECT_FALSE(std::filesystem::exists(symbol));
    EXPECT_EQ(QueryCurrent("SELECT Count(*) FROM Device WHERE DeviceID IN (" + std::to_string(first) + "," +
                           std::to_string(second) + ")"),
              "0");
    EXPECT_EQ(Failures(), 0);
}
